/*
 * Checks generated meshes by geometry instead of comparing vertex lists, so tessellation may
 * change without breaking the tests. One parameterised test runs each listed primitive through the
 * same rules: unit normals, exact bounds, valid indices, no degenerate triangles, and winding that
 * agrees with the normals. Closed shapes are also compared with their exact volume. The remaining
 * tests cover what is particular to the plane, the wedge and the capsule.
 */
#include "platform/render/meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace cw::render {
namespace {

constexpr float kPi = glm::pi<float>();

// Signed volume by the divergence theorem: positive only for closed meshes wound
// counter-clockwise seen from outside, which is what back-face culling relies on.
float SignedVolume(const MeshData& m) {
    double v = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position;
        const glm::vec3 b = m.vertices[m.indices[i + 1]].position;
        const glm::vec3 c = m.vertices[m.indices[i + 2]].position;
        // Each triangle forms a tetrahedron with the origin, with signed volume a · (b × c) / 6.
        // The parts lying outside the surface cancel out, so the sum is the enclosed volume.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

struct PrimitiveCase {
    const char* name;
    Primitive primitive;
    glm::vec3 halfExtent;
    float volume;  // < 0: open surface, not checked
};

class PrimitiveShape : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveShape, IsWellFormedCentredAndFillsItsBox) {
    const PrimitiveCase& c = GetParam();
    const MeshData m = MakePrimitive(c.primitive);
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], -c.halfExtent[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], c.halfExtent[axis], 1e-4f) << "axis " << axis;
    }
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        // These must end the test on failure, since the indices are used to read vertices right
        // below.
        ASSERT_LT(m.indices[i], m.vertices.size());
        ASSERT_LT(m.indices[i + 1], m.vertices.size());
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& d = m.vertices[m.indices[i + 2]];
        // The cross product's length is twice the triangle's area, so it is zero when corners
        // coincide or lie on one line.
        const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << i / 3;
        // The winding agrees with the shading normals: the lit side is the front side.
        EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
    }
    if (c.volume > 0) {
        EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * 0.04f);  // facets cut a little off
    }
}

// Volumes are those of the ideal shapes: the cylinder is π · 0.5² · 1, and the capsule, 2 units
// tall, is that same cylinder plus a sphere of π/6. The wedge is half the box. The plane encloses
// nothing, so its -1 skips the volume check.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveShape,
    ::testing::Values(
        PrimitiveCase{"box", Primitive::Box, {0.5f, 0.5f, 0.5f}, 1.0f},
        PrimitiveCase{"cylinder", Primitive::Cylinder, {0.5f, 0.5f, 0.5f}, kPi * 0.25f},
        PrimitiveCase{"sphere", Primitive::Sphere, {0.5f, 0.5f, 0.5f}, kPi / 6.0f},
        PrimitiveCase{"capsule", Primitive::Capsule, {0.5f, 1.0f, 0.5f}, kPi * 0.25f + kPi / 6.0f},
        PrimitiveCase{"plane", Primitive::Plane, {0.5f, 0.0f, 0.5f}, -1.0f},
        PrimitiveCase{"wedge", Primitive::Wedge, {0.5f, 0.5f, 0.5f}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Meshes, PlaneFacesBothWays) {
    // A vertex has a single normal, so a plane lit from both sides needs separate vertices for
    // each.
    const MeshData m = MakePlane();
    int up = 0, down = 0;
    for (const Vertex& v : m.vertices) {
        if (v.normal.y > 0.99f) ++up;
        if (v.normal.y < -0.99f) ++down;
    }
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
}

TEST(Meshes, WedgeSlopeFacesForwardAndUp) {
    const MeshData m = MakeWedge();
    bool found = false;
    for (const Vertex& v : m.vertices) {
        // Picks out the slope, whose normal points between +Y and +Z; an upright or level face has
        // one of the two at zero.
        if (v.normal.y > 0.5f && v.normal.z > 0.5f) found = true;
        EXPECT_FALSE(v.normal.y > 0.99f) << "a wedge has no flat top";
    }
    EXPECT_TRUE(found);
}

TEST(Meshes, CapsuleKeepsRoundCapsAtAnyProportion) {
    const MeshData m = MakeCapsule(0.3f, 2.0f);
    for (const Vertex& v : m.vertices) {
        EXPECT_LE(std::abs(v.position.y), 1.0f + 1e-4f);
        // Every point of a capsule lies exactly one radius from its axis segment.
        const float y = std::clamp(v.position.y, -0.7f, 0.7f);
        // The axis segment ends at 0.7, half the height of 2 less the radius of 0.3.
        EXPECT_NEAR(glm::length(v.position - glm::vec3(0, y, 0)), 0.3f, 1e-4f);
    }
    // A cylinder of length 1.4 holds about 0.396 and the two caps together 0.113, about 0.509 in
    // all.
    EXPECT_NEAR(SignedVolume(m), kPi * 0.09f * 1.4f + 4.0f / 3.0f * kPi * 0.027f, 0.02f);
}

TEST(Meshes, CapsuleShorterThanItsWidthBecomesASphere) {
    // A height of 0.2 is less than the two radii, so no straight part is left and the surface must
    // lie 0.5 from the centre everywhere.
    const MeshData m = MakeCapsule(0.5f, 0.2f);
    for (const Vertex& v : m.vertices) EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace cw::render
