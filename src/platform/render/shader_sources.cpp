#include "platform/render/shader_sources.h"

// Attribute locations here match the vertex layouts in meshes.cpp, mesh_batch.cpp,
// line_batch.cpp, particle_batch.cpp and ui_batch.cpp.
namespace cw::render::shader_sources {

// The mesh shader. Colours arrive as display colours. Lit parts are lit in linear light (sun,
// hemisphere ambient from sky above and ground below, highlight, emission), exposed and passed
// through the filmic curve; unlit parts keep their display colour exactly. Fog is mixed in
// display space so distant parts fade into the sky's horizon exactly; additive glows fade out
// instead, since adding fog would brighten what lies behind them.
//
// The light is worked out per corner: the parts are low-poly with flat faces, across which a
// sun's light does not change, and a software rasteriser's cost is per pixel. Each pixel then
// only scales the corner's light by its texture, detail and shadow before the curve.
// TEXTURED, DETAILED, SHADOWED, UNLIT and ADDITIVE select the variant (mesh_programs.h).
//
// Per instance: model and normal matrices, colour, material, emission and flags, so a frame's
// parts of one shape are one draw call.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;  // uv scale x, uv scale y, unlit, detail repeats per metre
layout(location = 12) in vec4 iMaterial;  // metallic, roughness, unused, unused
layout(location = 13) in vec4 aColor;
layout(location = 14) in vec4 iEmission;  // linear emitted light, unused

uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;

out vec3 vFromEye;  // world position less the eye's, for the fog's distance
out vec4 vColor;    // unlit: display colour; lit: emitted linear light; and alpha
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef DETAILED
out vec2 vDetailUv;
#endif
#ifndef UNLIT
// Both scaled by the surface's texture and detail: light from the sky and the ground, which no
// shadow dims, and the sun's light on the surface and its highlight, which the shadow dims.
out vec3 vBare;
out vec3 vDirect;
#endif
#ifdef SHADOWED
out vec3 vShadowCoord;  // in the shadow map, 0..1
#endif

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vFromEye = world.xyz - uEye;
    gl_Position = uViewProj * world;
    vec4 color = iColor * aColor;
#ifdef TEXTURED
    vUv = aUv * iParams.xy;
#endif
#ifdef DETAILED
    vDetailUv = world.xz * iParams.w;
#endif
#ifdef UNLIT
    vColor = color;
#else
    vec3 albedo = srgbToLinear(color.rgb);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    vec3 v = normalize(-vFromEye);
    vec3 h = normalize(l + v);
    // Roughness sets the highlight's exponent (2/r^4 - 2) and how much of it survives;
    // metal tints its highlight with the base colour and has little diffuse light.
    float metallic = clamp(iMaterial.x, 0.0, 1.0);
    float r2 = max(iMaterial.y * iMaterial.y, 0.02);
    float shininess = 2.0 / (r2 * r2) - 2.0;
    float strength = clamp((shininess + 2.0) / 50.0, 0.05, 1.0);
    vec3 specColor = mix(vec3(0.2), albedo, metallic) * strength;
    float specular = pow(max(dot(n, h), 0.0), shininess) * step(0.0, ndl);
    vec3 ambient = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
    vec3 diffuse = albedo * (1.0 - 0.6 * metallic);
    vBare = diffuse * ambient;
    vDirect = uLightColor * (diffuse * ndl + specColor * specular * ndl);
    vColor = vec4(iEmission.rgb, color.a);
#ifdef SHADOWED
    vec4 ls = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    vShadowCoord = ls.xyz / ls.w * 0.5 + 0.5;
#endif
#endif
}
)";

const std::string_view kMeshFragment = R"(
in vec3 vFromEye;
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
#endif
#ifdef DETAILED
in vec2 vDetailUv;
#endif
#ifndef UNLIT
in vec3 vDirect;
in vec3 vBare;
#endif
#ifdef SHADOWED
in vec3 vShadowCoord;
#endif

uniform sampler2D uTexture;
uniform sampler2D uDetail;
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec2 uShadowFade;  // view distances where shadows start and finish fading out
uniform float uExposure;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

layout(location = 0) out vec4 fragColor;

void main() {
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
#else
    vec4 texel = vec4(1.0);
#endif
    float dist = length(vFromEye);
    float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
#ifdef UNLIT
    vec4 base = vColor * texel;
#ifdef ADDITIVE
    fragColor = vec4(base.rgb, base.a * (1.0 - 0.6 * fog));
#else
    fragColor = vec4(mix(base.rgb, uFogColor, fog), base.a);
#endif
#else
    vec3 surface = srgbToLinear(texel.rgb);
#ifdef DETAILED
    // Fine grain and a broad patchiness across the ground, both averaging to 1, so tiles of
    // the surface texture do not repeat visibly.
    float grain = texture(uDetail, vDetailUv).r;
    float patchiness = texture(uDetail, vDetailUv * 0.071 + vec2(0.37, 0.61)).g;
    surface *= (0.5 + grain) * (0.7 + 0.6 * patchiness);
#endif
#ifdef SHADOWED
    // A bilinear comparison (2x2 texels), or four of them one texel apart for soft shadows.
    // Everything closer than the shadow distance is inside the map by construction; the last
    // part of that distance fades to unshadowed so the shadow's reach does not end in a visible
    // line.
    vec3 s = vShadowCoord;
#ifdef SOFT_SHADOWS
    vec2 t = uShadowTexel;
    float lit = texture(uShadowMap, vec3(s.xy + vec2(-t.x, -t.y), s.z));
    lit += texture(uShadowMap, vec3(s.xy + vec2(t.x, -t.y), s.z));
    lit += texture(uShadowMap, vec3(s.xy + vec2(-t.x, t.y), s.z));
    lit += texture(uShadowMap, vec3(s.xy + vec2(t.x, t.y), s.z));
    lit *= 0.25;
#else
    float lit = texture(uShadowMap, s);
#endif
    vec3 outside3 = step(vec3(1.0), s) + step(s, vec3(0.0));
    float outside = max(smoothstep(uShadowFade.x, uShadowFade.y, dist),
                        min(outside3.x + outside3.y + outside3.z, 1.0));
    float shadow = mix(lit, 1.0, outside);
#else
    float shadow = 1.0;
#endif
    vec3 light = surface * (vBare + vDirect * shadow) + vColor.rgb;
    vec3 display = linearToSrgb(toneMapFilmic(light * uExposure));
    fragColor = vec4(mix(display, uFogColor, fog), vColor.a * texel.a);
#endif
}
)";

const std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;

uniform mat4 uLightViewProj;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uLightViewProj * (model * vec4(aPosition, 1.0));
}
)";

const std::string_view kDepthFragment = R"(
void main() {}
)";

// One triangle covering the screen; no vertex data. The view ray is worked out at its corners:
// with every corner at w = 1 it interpolates linearly, and a ray to the far plane is linear in
// screen position, so each pixel gets its own ray exactly without two matrix products. Drawn
// after the opaque world at the far plane, so only pixels nothing covers are shaded; the sun's
// sharp disc is drawn apart (kSunVertex), over the few pixels it reaches, so the rest of the
// sky pays only for the gradient and the broad glow.
const std::string_view kSkyVertex = R"(
uniform mat4 uInvViewProj;

out vec3 vRay;

void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const std::string_view kSkyFragment = R"(
in vec3 vRay;

uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;

layout(location = 0) out vec4 fragColor;

void main() {
    vec3 dir = vRay * inversesqrt(dot(vRay, vRay));
    float up = dir.y;
    vec3 sky = mix(uHorizon, uZenith, sqrt(clamp(up, 0.0, 1.0)));
    vec3 below = mix(uHorizon, uHorizon * 0.8, clamp(-up * 4.0, 0.0, 1.0));
    vec3 c = up >= 0.0 ? sky : below;
    // The glow (sun^16) by squaring: a software rasteriser's pow is a logarithm and an
    // exponential for every pixel of the sky.
    float sun = max(dot(dir, uSunDir), 0.0) * step(0.0, uSunDir.y);
    float s2 = sun * sun;
    float s4 = s2 * s2;
    float s8 = s4 * s4;
    fragColor = vec4(min(c + uSunColor * (s8 * s8 * 0.12), vec3(1.0)), 1.0);
}
)";

// The sun's disc, added onto the sky: a square of directions round the sun, each corner a point
// at infinity, so only the few pixels near the sun pay for its sharp falloff.
const std::string_view kSunVertex = R"(
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunAxisU;  // perpendicular to the sun and each other, as long as the disc's reach
uniform vec3 uSunAxisV;

out vec3 vRay;

void main() {
    int corner = gl_VertexID;
    float u = (corner == 1 || corner == 2 || corner == 4) ? 1.0 : -1.0;
    float v = (corner == 2 || corner == 4 || corner == 5) ? 1.0 : -1.0;
    vRay = uSunDir + u * uSunAxisU + v * uSunAxisV;
    vec4 clip = uViewProj * vec4(vRay, 0.0);
    gl_Position = clip.xyww;
}
)";

const std::string_view kSunFragment = R"(
in vec3 vRay;

uniform vec3 uSunDir;
uniform vec3 uSunColor;

layout(location = 0) out vec4 fragColor;

void main() {
    float sun = max(dot(normalize(vRay), uSunDir), 0.0);
    // sun^896 by squaring: a software rasteriser's pow is a logarithm and an exponential.
    float s2 = sun * sun;
    float s4 = s2 * s2;
    float s8 = s4 * s4;
    float s16 = s8 * s8;
    float s32 = s16 * s16;
    float s64 = s32 * s32;
    float s128 = s64 * s64;
    float s256 = s128 * s128;
    float s512 = s256 * s256;
    fragColor = vec4(uSunColor * (s512 * s256 * s128 * 0.9), 1.0);
}
)";

// Ropes: each segment is a screen-facing quad `width` pixels wide, built from the clip-space
// positions of both ends (GL line widths above one pixel are not portable).
const std::string_view kLineVertex = R"(
layout(location = 0) in vec4 aA;
layout(location = 1) in vec4 aB;
layout(location = 2) in vec3 aEnd;  // 0 = end A / 1 = end B, side (-1 or +1), width in pixels
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aFog;

uniform vec2 uViewport;

out vec4 vColor;
out float vFog;

void main() {
    vec4 self = aEnd.x < 0.5 ? aA : aB;
    vec2 half_ = uViewport * 0.5;
    vec2 sa = aA.xy / aA.w * half_;
    vec2 sb = aB.xy / aB.w * half_;
    vec2 d = sb - sa;
    float len = length(d);
    d = len > 0.0001 ? d / len : vec2(1.0, 0.0);
    vec2 offset = vec2(-d.y, d.x) * aEnd.y * aEnd.z * 0.5 / half_;
    gl_Position = self + vec4(offset * self.w, 0.0, 0.0);
    vColor = aColor;
    vFog = aFog;
}
)";

const std::string_view kLineFragment = R"(
in vec4 vColor;
in float vFog;

uniform vec3 uFogColor;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a);
}
)";

const std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;

uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uEye;
uniform vec2 uFogRange;

out vec2 vCorner;
out vec4 vColor;
out float vFog;

void main() {
    vec3 world = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPositionSize.w;
    float dist = length(world - uEye);
    vFog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    vCorner = aCorner;
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const std::string_view kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vFog;

uniform vec3 uFogColor;

layout(location = 0) out vec4 fragColor;

void main() {
    float a = vColor.a * (1.0 - smoothstep(0.3, 0.5, length(vCorner)));
    if (a < 0.004) discard;
    fragColor = vec4(mix(vColor.rgb, uFogColor, vFog), a);
}
)";

const std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;

uniform vec2 uViewport;

out vec2 vUv;
out vec4 vColor;
out float vMode;

void main() {
    vec2 ndc = vec2(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0);
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Mode 0: colour times texture. Mode 1: text from the signed-distance glyph atlas, edge
// sharpened to about one screen pixel whatever the size. Mode 2: the same letters on a dark rim
// three atlas pixels wide (distance 0.25; the atlas runs from 0.5 at the edge to 0 six pixels
// out), a little over 1/16 em.
const std::string_view kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;

uniform sampler2D uTexture;

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 t = texture(uTexture, vUv);
    float w = max(fwidth(t.r) * 0.7, 0.0001);
    float coverage = smoothstep(0.5 - w, 0.5 + w, t.r);
    if (vMode > 1.5) {
        float rim = smoothstep(0.25 - w, 0.25 + w, t.r);
        float a = coverage + (1.0 - coverage) * rim * 0.85;
        vec3 rgb = mix(vec3(0.02), vColor.rgb, coverage / max(a, 0.0001));
        fragColor = vec4(rgb, vColor.a * a);
    } else if (vMode > 0.5) {
        fragColor = vec4(vColor.rgb, vColor.a * coverage);
    } else {
        fragColor = vColor * t;
    }
}
)";

// The finished frame onto the screen, pixel for pixel: one triangle covering it, no vertex data.
// A program of our own rather than a framebuffer blit, since the driver's blit shader is built
// anew in every process and costs the first frame tens of milliseconds on a software rasteriser.
const std::string_view kPresentVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const std::string_view kPresentFragment = R"(
uniform sampler2D uFrame;

layout(location = 0) out vec4 fragColor;

void main() { fragColor = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0); }
)";

}  // namespace cw::render::shader_sources
