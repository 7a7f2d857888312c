#pragma once

// Engine-internal: the renderer's shadow pass.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace cw::render {

// Where the sun's shadow map sits this frame.
struct ShadowFit {
    glm::mat4 viewProj{1.0f};  // world -> light clip space ([-1, 1] on every axis)
    float texelWorld = 0.0f;   // metres covered by one shadow-map texel
};

// Fits an orthographic light projection around the part of the camera's view closer than
// `distance` (metres along the view direction). The fit is a sphere around that slice, so its
// size does not change as the camera turns, and its centre is snapped to whole texels, so shadow
// edges do not crawl while the camera moves. `casterReach` extends the box towards the light so
// tall parts outside the view (a crane's jib) still cast into it. `lightDir` is the direction
// the light travels.
ShadowFit FitDirectionalShadow(const glm::mat4& view, const glm::mat4& proj, glm::vec3 lightDir,
                               float distance, int mapSize, float casterReach = 150.0f);

// A square depth texture with hardware comparison (sampler2DShadow), and its framebuffer.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Create(int size, std::string* error = nullptr);
    // Binds the map's framebuffer and clears its depth.
    void Begin() const;
    std::uint32_t texture() const { return texture_; }
    int size() const { return size_; }
    bool valid() const { return fbo_ != 0; }

private:
    void destroy();

    int size_ = 0;
    std::uint32_t fbo_ = 0;
    std::uint32_t texture_ = 0;
};

}  // namespace cw::render
