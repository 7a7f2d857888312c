#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace models {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// Triangles wound counter-clockwise seen from outside.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    bool empty() const { return indices.empty(); }
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
};

// Flat-shaded shapes in a part's own frame. Colours are vertex colours; `uvScale` sets how
// many texture repeats a metre of surface gets (textured parts only).
void AddBox(Mesh& m, glm::vec3 center, glm::vec3 size, glm::vec4 color, float uvScale = 1.0f);
// A cylinder between two points; `segments` sides, smooth-shaded round, flat caps.
void AddCylinder(Mesh& m, glm::vec3 a, glm::vec3 b, float radius, glm::vec4 color,
                 int segments = 12, bool caps = true);
// A square bar of side `thickness` from a to b (lattice members, ties, rails), open at its ends.
void AddBar(Mesh& m, glm::vec3 a, glm::vec3 b, float thickness, glm::vec4 color);
// A ring-shaped solid between two radii along the X axis, centred on the origin (tyres, rims).
void AddTube(Mesh& m, float inner, float outer, float width, glm::vec4 color, int segments = 20);
// A truncated cone along Y from y0 (radius r0) to y1 (radius r1).
void AddCone(Mesh& m, float y0, float r0, float y1, float r1, glm::vec4 color, int segments = 16);

// Darkens vertex colours where little of the sky is seen: rays over each vertex's hemisphere
// against `occluders` (in the same frame) and a ground plane at `groundY`. Deterministic.
void BakeAmbientOcclusion(Mesh& m, const std::vector<const Mesh*>& occluders, float groundY,
                          float reach = 1.5f, float strength = 0.5f);

glm::mat4 Pose(glm::vec3 t, glm::quat r = glm::quat(1, 0, 0, 0), glm::vec3 s = glm::vec3(1.0f));
glm::quat Euler(float xDeg, float yDeg, float zDeg);  // Z, then X, then Y as the engine composes

}  // namespace models
