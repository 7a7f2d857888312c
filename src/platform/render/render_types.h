#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace cw::render {

// Screen rectangle in pixels, origin at the top-left corner, y growing downwards.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool operator==(const Rect&) const = default;
};

// Where text sits inside its rectangle (rows: upper, middle, lower; columns: left, centre, right).
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A texture owned by the Renderer that made it. Ids are never reused, so a handle kept after
// ReleaseTexture() simply draws as untextured instead of showing another image.
struct TextureHandle {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;

    bool valid() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};

// 8-bit RGBA pixels, rows top to bottom.
struct ImageRGBA {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    // Pixel at (x, y) from the top-left corner; the caller keeps (x, y) inside the image.
    glm::u8vec4 At(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace cw::render
