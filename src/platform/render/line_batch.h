#pragma once

// Engine-internal: one of the renderer's batches.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/gl_objects.h"

namespace cw::render {

class Program;

// World-space line segments (ropes, cables, debug lines) drawn as quads a fixed number of
// pixels wide.
class LineBatch {
public:
    LineBatch() = default;
    ~LineBatch();
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    void Clear() { segments_.clear(); }
    void Add(glm::vec3 a, glm::vec3 b, glm::vec4 color, float widthPx);
    // Segments behind the camera are cut at its plane first, so a rope passing the camera does
    // not smear across the screen.
    void Draw(Program& program, const glm::mat4& viewProj, glm::vec3 eye, glm::vec2 fogRange,
              int width, int height);

    int count() const { return static_cast<int>(segments_.size()); }

private:
    struct Segment {
        glm::vec3 a, b;
        glm::vec4 color;
        float width;
    };
    struct LineVertex {
        glm::vec4 a;
        glm::vec4 b;
        glm::vec3 end;  // which end, side, width
        glm::vec4 color;
        float fog;
    };

    std::vector<Segment> segments_;
    std::vector<LineVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    VertexBuffers buffers_;
};

}  // namespace cw::render
