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

// The same functions for shaders.
inline constexpr std::string_view kColorSpaceGlsl = R"(
vec3 srgbToLinear(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
vec3 linearToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
vec3 toneMapFilmic(vec3 x) {
    x = max(x, vec3(0.0));
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
)";

}  // namespace cw::render
