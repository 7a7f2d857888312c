#include "platform/render/meshes.h"

#include "platform/render/gl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/constants.hpp>

namespace cw::render {
namespace {

constexpr float kPi = glm::pi<float>();

std::uint32_t Base(const MeshData& m) { return static_cast<std::uint32_t>(m.vertices.size()); }

// Corners given counter-clockwise as seen from the side the normal points to.
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    const std::uint32_t i = Base(m);
    m.vertices.push_back({a, n, {0, 1}});
    m.vertices.push_back({b, n, {1, 1}});
    m.vertices.push_back({c, n, {1, 0}});
    m.vertices.push_back({d, n, {0, 0}});
    m.indices.insert(m.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void AddTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n) {
    const std::uint32_t i = Base(m);
    m.vertices.push_back({a, n, {0, 1}});
    m.vertices.push_back({b, n, {1, 1}});
    m.vertices.push_back({c, n, {0, 0}});
    m.indices.insert(m.indices.end(), {i, i + 1, i + 2});
}

// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(MeshData& m, float y, float radius, float facing, int segments) {
    const glm::vec3 n(0, facing, 0);
    const std::uint32_t centre = Base(m);
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float t = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float x = std::cos(t), z = std::sin(t);
        m.vertices.push_back({{radius * x, y, radius * z}, n, {0.5f + 0.5f * x, 0.5f - 0.5f * z}});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = centre + 1 + s, b = a + 1;
        // Going round +X -> +Z turns clockwise seen from above.
        if (facing > 0) {
            m.indices.insert(m.indices.end(), {centre, b, a});
        } else {
            m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
}

// Joins rows of `columns + 1` vertices (row 0 on top) into a band of quads, skipping the
// triangles that collapse at a pole. Columns must run round +X -> +Z, which seen from outside
// is right to left, so (upper c, upper c+1, lower c+1) is counter-clockwise.
void StitchRows(MeshData& m, std::uint32_t first, int rows, int columns) {
    const std::uint32_t stride = static_cast<std::uint32_t>(columns) + 1;
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t a = first + r * stride + c;  // upper row
            const std::uint32_t b = a + 1;
            const std::uint32_t d = a + stride;  // lower row
            const std::uint32_t e = d + 1;
            const bool upperPole =
                glm::length(m.vertices[a].position - m.vertices[b].position) < 1e-6f;
            const bool lowerPole =
                glm::length(m.vertices[d].position - m.vertices[e].position) < 1e-6f;
            if (!upperPole) m.indices.insert(m.indices.end(), {a, b, e});
            if (!lowerPole) m.indices.insert(m.indices.end(), {a, e, d});
        }
    }
}

}  // namespace

MeshData MakeBox() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    AddQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    return m;
}

MeshData MakeCylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    const float r = 0.5f, h = 0.5f;
    const std::uint32_t first = Base(m);
    for (float y : {h, -h}) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float t = 2.0f * kPi * u;
            const glm::vec3 n(std::cos(t), 0, std::sin(t));
            m.vertices.push_back({{r * n.x, y, r * n.z}, n, {u, y > 0 ? 0.0f : 1.0f}});
        }
    }
    StitchRows(m, first, 2, segments);
    AddDisc(m, h, r, 1.0f, segments);
    AddDisc(m, -h, r, -1.0f, segments);
    return m;
}

MeshData MakeSphere(int segments, int rings) {
    return MakeCapsule(0.5f, 1.0f, segments, std::max(rings / 2, 1));
}

MeshData MakeCapsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    radius = std::max(radius, 1e-4f);
    height = std::max(height, 2.0f * radius);
    const float centre = 0.5f * height - radius;  // hemisphere centres at +/- centre
    MeshData m;
    const std::uint32_t first = Base(m);
    int rows = 0;
    for (int half = 0; half < 2; ++half) {
        // A sphere (centre 0) needs its equator once; a capsule repeats it as the cylinder.
        const int start = (half == 1 && centre <= 0.0f) ? 1 : 0;
        for (int i = start; i <= rings; ++i) {
            const float phi =
                0.5f * kPi *
                (static_cast<float>(half) + static_cast<float>(i) / static_cast<float>(rings));
            const float yOffset = half == 0 ? centre : -centre;
            for (int s = 0; s <= segments; ++s) {
                const float u = static_cast<float>(s) / static_cast<float>(segments);
                const float t = 2.0f * kPi * u;
                const glm::vec3 n(std::sin(phi) * std::cos(t), std::cos(phi),
                                  std::sin(phi) * std::sin(t));
                const glm::vec3 p = radius * n + glm::vec3(0, yOffset, 0);
                m.vertices.push_back({p, n, {u, 0.5f - p.y / height}});
            }
            ++rows;
        }
    }
    StitchRows(m, first, rows, segments);
    return m;
}

MeshData MakePlane() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}, {0, 1, 0});
    AddQuad(m, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, -1, 0});
    return m;
}

MeshData MakeWedge() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, -h}, {-h, h, -h},
            glm::normalize(glm::vec3(0, 1, 1)));
    AddTriangle(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {1, 0, 0});
    AddTriangle(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, -h}, {-1, 0, 0});
    return m;
}

MeshData MakePrimitive(Primitive p) {
    switch (p) {
        case Primitive::Box: return MakeBox();
        case Primitive::Cylinder: return MakeCylinder();
        case Primitive::Sphere: return MakeSphere();
        case Primitive::Capsule: return MakeCapsule(0.5f, 2.0f);
        case Primitive::Plane: return MakePlane();
        case Primitive::Wedge: return MakeWedge();
    }
    return MakeBox();
}

BoundingSphere WorldBounds(const GpuMesh& mesh, const glm::mat4& model) {
    const glm::vec3 centre =
        glm::vec3(model * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1));
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    return {centre, glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f * scale};
}

GpuMesh UploadMesh(const MeshData& data) {
    GpuMesh mesh;
    if (data.vertices.empty() || data.indices.empty()) return mesh;
    mesh.boundsMin = mesh.boundsMax = data.vertices.front().position;
    for (const Vertex& v : data.vertices) {
        mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
        mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
    }
    mesh.buffers = MakeVertexBuffers(/*indexed=*/true);
    Upload(BufferKind::Vertex, mesh.buffers.vbo, data.vertices, Usage::Static);
    Upload(BufferKind::Index, mesh.buffers.ebo, data.indices, Usage::Static);
    const Attribute attributes[] = {
        {0, 3, offsetof(Vertex, position)},
        {1, 3, offsetof(Vertex, normal)},
        {2, 2, offsetof(Vertex, uv)},
        {13, 4, offsetof(Vertex, color)},
    };
    BindAttributes(mesh.buffers.vbo, sizeof(Vertex), attributes);
    glBindVertexArray(0);
    mesh.indexCount = static_cast<int>(data.indices.size());
    return mesh;
}

void DestroyMesh(GpuMesh& mesh) {
    DestroyVertexBuffers(mesh.buffers);
    mesh = GpuMesh{};
}

}  // namespace cw::render
