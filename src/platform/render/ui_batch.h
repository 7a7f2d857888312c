#pragma once

// Engine-internal: one of the renderer's batches.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/gl_objects.h"

namespace cw::render {

class Program;

// Screen-space quads collected in submission order and drawn with as few calls as texture
// changes allow. Later quads paint over earlier ones.
class UiBatch {
public:
    enum class Mode { Image = 0, Text = 1, OutlinedText = 2 };

    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    void Clear();
    // Corners clockwise on screen from the top-left; uvRect = (u0, v0, u1, v1) with the image's
    // top-left at (0, 0). `texture` is a GL texture name.
    void Add(const std::array<glm::vec2, 4>& corners, glm::vec4 uvRect, glm::vec4 color,
             std::uint32_t texture, Mode mode);
    // Draws everything with `program` bound by the caller; blending is the caller's too.
    void Draw(Program& program, int width, int height);

    int quadCount() const { return static_cast<int>(vertices_.size() / 4); }
    int drawCalls() const { return static_cast<int>(runs_.size()); }

private:
    struct UiVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        float mode;
    };
    struct Run {
        std::uint32_t texture;
        int firstQuad;
        int quads;
    };

    void ensureBuffers();

    std::vector<UiVertex> vertices_;
    std::vector<Run> runs_;
    VertexBuffers buffers_;
    int indexQuads_ = 0;  // quads the index buffer covers
};

}  // namespace cw::render
