#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string_view>

// How the renderer turns light into pixels. Colours arrive as display (sRGB) values, are lit in
// linear space, and a filmic curve maps the lit result (which may pass 1) back into the display
// range, so bright sun on pale paint rolls off smoothly instead of clipping to flat white.
// The mesh shader carries the same formulas (kColorSpaceGlsl); a test checks both against one
// table of values.
namespace cw::render {

// The sRGB transfer curves (IEC 61966-2-1), per channel.
inline float SrgbToLinear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float LinearToSrgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// The filmic curve fitted to the ACES reference rendering (Narkowicz 2015): a gentle toe, a
// near-linear middle and a shoulder that reaches 1 only at infinity.
inline float ToneMapFilmic(float x) {
    x = std::max(x, 0.0f);
    return std::clamp((x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f), 0.0f, 1.0f);
}

// Linear scene light to the display value written to the frame.
inline float LightToDisplay(float linear, float exposure) {
    return LinearToSrgb(ToneMapFilmic(linear * exposure));
}
inline glm::vec3 LightToDisplay(glm::vec3 linear, float exposure) {
    return {LightToDisplay(linear.x, exposure), LightToDisplay(linear.y, exposure),
            LightToDisplay(linear.z, exposure)};
}

// The same functions for shaders, the sRGB curves as fits rather than powers: a software
// rasteriser works out a power as a logarithm and an exponential for every channel of every
// pixel, where square roots and products are single instructions. To display: within 0.06/255
// of the exact curve; to linear: within 0.8 % (0.9/255 back and forth).
inline constexpr std::string_view kColorSpaceGlsl = R"(
vec3 srgbToLinear(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 curve = ((0.36562731 * c + 0.61801746) * c + 0.02250068) * c + 0.00120808;
    return mix(c / 12.92, curve, step(vec3(0.04045), c));
}
vec3 linearToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 r2 = sqrt(c);
    vec3 r4 = sqrt(r2);
    vec3 r8 = sqrt(r4);
    vec3 curve = 0.55455959 * r2 + 0.89984850 * r4 - 0.48860840 * r8 + 0.03440451;
    return mix(c * 12.92, curve, step(vec3(0.0031308), c));
}
vec3 toneMapFilmic(vec3 x) {
    x = max(x, vec3(0.0));
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
)";

}  // namespace cw::render
