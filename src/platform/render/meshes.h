#pragma once

// Engine-internal: the renderer's GPU meshes (models reach game code through model.h).

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/gl_objects.h"

namespace cw::render {

// The shapes the renderer draws without any model data. Each is centred on the origin and one
// unit across, so a part's size is its model matrix's scale:
//   Box       1 x 1 x 1.
//   Cylinder  diameter 1, height 1, axis along Y.
//   Sphere    diameter 1.
//   Capsule   diameter 1, height 2 along Y (a capsule one unit tall would be a sphere); for other
//             proportions build one with MakeCapsule and Renderer::CreateMesh, since scaling
//             would flatten the caps.
//   Plane     1 x 1 in XZ, facing +Y and -Y (visible from both sides).
//   Wedge     a ramp in the unit box: full bottom face, full back face at z = -0.5, and a slope
//             from the top back edge down to the bottom front edge (facing +Z and up).
enum class Primitive { Box, Cylinder, Sphere, Capsule, Plane, Wedge };
inline constexpr int kPrimitiveCount = 6;

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color{1.0f};  // multiplies the draw's colour (models bake shading into it)
};

// Triangles wound counter-clockwise seen from outside.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData MakeBox();
MeshData MakeCylinder(int segments = 24);
MeshData MakeSphere(int segments = 24, int rings = 16);
// Total height `height` (at least 2 * radius) along Y.
MeshData MakeCapsule(float radius, float height, int segments = 24, int rings = 8);
MeshData MakePlane();
MeshData MakeWedge();
MeshData MakePrimitive(Primitive p);

// A mesh uploaded to the GPU (vertex array with its buffers). Needs a current GL context.
struct GpuMesh {
    VertexBuffers buffers;
    int indexCount = 0;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// A sphere round a mesh's bounds, placed by `model` (for culling and distances).
struct BoundingSphere {
    glm::vec3 centre;
    float radius;
};
BoundingSphere WorldBounds(const GpuMesh& mesh, const glm::mat4& model);

GpuMesh UploadMesh(const MeshData& data);
void DestroyMesh(GpuMesh& mesh);

}  // namespace cw::render
