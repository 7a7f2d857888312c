#pragma once

// Engine-internal: the renderer's mesh shader variants.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "platform/render/shaders.h"

namespace cw::render {

// What one draw of the mesh shader needs. A feature a draw lacks is compiled out of the program
// it uses rather than skipped by a branch: a software rasteriser runs both sides of every branch,
// even one on a uniform, so an untextured part would still pay for texture fetches.
enum MeshFeature : unsigned {
    kMeshTextured = 1u << 0,
    kMeshDetailed = 1u << 1,     // a detail texture over the surface (lit parts only)
    kMeshShadowed = 1u << 2,     // reads the shadow map (lit parts only)
    kMeshUnlit = 1u << 3,        // display colour times texture, fogged
    kMeshAdditive = 1u << 4,     // an unlit glow added onto the scene: fades out instead of fogging
    kMeshSoftShadows = 1u << 5,  // shadow edges filtered over 3x3 texels instead of 2x2
};
inline constexpr unsigned kMeshFeatureCount = 6;

// The uniforms every variant shares, set once a frame (or pass) and handed to each variant as it
// is first made current.
struct MeshUniforms {
    glm::mat4 viewProj{1.0f};
    glm::vec3 lightDir{0.0f, -1.0f, 0.0f};
    glm::vec3 lightColor{1.0f};
    glm::vec3 ambient{0.0f};
    glm::vec3 groundAmbient{0.0f};
    float exposure = 1.0f;
    glm::vec3 eye{0.0f};
    glm::vec3 fogColor{0.0f};
    glm::vec2 fogRange{0.0f, 1.0f};
    glm::mat4 lightViewProj{1.0f};
    float shadowNormalOffset = 0.0f;
    glm::vec2 shadowTexel{0.0f};  // one texel of the shadow map
    glm::vec2 shadowFade{0.0f};   // view distances where shadows start and finish fading out
};

// The mesh shader's variants, built on first use. Samplers: surface texture on unit 0, shadow map
// on unit 1, detail texture on unit 2.
class MeshPrograms {
public:
    // Builds the plain lit variant, so a shader that does not compile stops start-up with the
    // driver's log instead of drawing nothing later.
    bool Init(std::string* error);
    // The variant for `features` made current with the latest uniforms. Features that do not
    // apply together are dropped first (an unlit part reads no shadow). A variant the driver
    // refuses falls back to the plain one, once reported through *error.
    Program& Use(unsigned features, std::string* error = nullptr);
    void SetUniforms(const MeshUniforms& uniforms);
    const MeshUniforms& uniforms() const { return uniforms_; }
    static unsigned Normalised(unsigned features);

private:
    struct Variant {
        Program program;
        bool tried = false;
        std::uint64_t uniformsSet = 0;  // the uniforms_ generation last given to it
    };
    std::array<Variant, 1u << kMeshFeatureCount> variants_;
    MeshUniforms uniforms_;
    std::uint64_t generation_ = 1;
};

}  // namespace cw::render
