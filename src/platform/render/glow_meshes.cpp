#include "platform/render/glow_meshes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace cw::render {
namespace {

// Points round the footprint's edge, counter-clockwise seen from above, the first repeated last.
std::vector<glm::vec2> Outline(bool round, int segments) {
    std::vector<glm::vec2> points;
    if (round) {
        for (int s = 0; s <= segments; ++s) {
            const float t =
                -2.0f * glm::pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            points.push_back({0.5f * std::cos(t), 0.5f * std::sin(t)});
        }
    } else {
        points = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    }
    return points;
}

void Ring(MeshData& m, const std::vector<glm::vec2>& outline, float inner, float outer, float y0,
          float y1, float alpha0, float alpha1, glm::vec3 normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 p = outline[i];
        const float u = static_cast<float>(i) / static_cast<float>(outline.size() - 1);
        m.vertices.push_back({{p.x * inner, y0, p.y * inner}, normal, {u, 0}, {1, 1, 1, alpha0}});
        m.vertices.push_back({{p.x * outer, y1, p.y * outer}, normal, {u, 1}, {1, 1, 1, alpha1}});
    }
    for (std::uint32_t i = 0; i + 1 < outline.size(); ++i) {
        const std::uint32_t a = base + 2 * i, b = a + 1, c = a + 2, d = a + 3;
        m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
    }
}

}  // namespace

MeshData MakeGlowWall(bool round, int segments) {
    MeshData m;
    const std::vector<glm::vec2> outline = Outline(round, segments);
    // Two bands, so the fade is bright near the ground and long and soft above it.
    Ring(m, outline, 1.0f, 1.0f, 0.0f, 0.25f, 1.0f, 0.45f, {0, 1, 0});
    Ring(m, outline, 1.0f, 1.0f, 0.25f, 1.0f, 0.45f, 0.0f, {0, 1, 0});
    return m;
}

MeshData MakeGlowFloor(bool round, int segments) {
    MeshData m;
    const std::vector<glm::vec2> outline = Outline(round, segments);
    const glm::vec3 up(0, 1, 0);
    Ring(m, outline, 0.0f, 0.8f, 0.0f, 0.0f, 0.12f, 0.3f, up);
    Ring(m, outline, 0.8f, 0.9f, 0.0f, 0.0f, 0.3f, 1.0f, up);
    Ring(m, outline, 0.9f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, up);
    return m;
}

}  // namespace cw::render
