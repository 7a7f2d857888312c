#pragma once

// Engine-internal: one of the renderer's batches.

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/render/gl_objects.h"

namespace cw::render {

// A particle as the renderer draws it: a soft round sprite facing the camera.
struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.1f;  // diameter in metres
    glm::vec4 color{1.0f};
};

// Camera-facing sprites drawn in one instanced call, blended, after the opaque world.
class ParticleBatch {
public:
    ParticleBatch() = default;
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    void Clear() { instances_.clear(); }
    void Add(std::span<const Particle> particles);
    void Add(std::span<const glm::vec3> positions, float size, glm::vec4 color);
    void Draw();  // with the particle program bound by the caller

    int count() const { return static_cast<int>(instances_.size()); }

private:
    struct Instance {
        glm::vec4 positionSize;
        glm::vec4 color;
    };
    std::vector<Instance> instances_;
    VertexBuffers quad_;  // the sprite's corners
    std::uint32_t instanceVbo_ = 0;
};

}  // namespace cw::render
