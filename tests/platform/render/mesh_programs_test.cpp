#include "platform/render/mesh_programs.h"

#include <gtest/gtest.h>

#include "platform/render/gl_context.h"

namespace cw::render {
namespace {

// Variants are built when a frame first needs them, so one that does not compile would only
// show as some part of some level drawn plainly. Every combination is built here.
TEST(MeshPrograms, EveryCombinationOfFeaturesBuilds) {
    CW_REQUIRE_GL();
    MeshPrograms programs;
    std::string error;
    ASSERT_TRUE(programs.Init(&error)) << error;
    for (unsigned features = 0; features < (1u << kMeshFeatureCount); ++features) {
        SCOPED_TRACE(features);
        error.clear();
        const Program& program = programs.Use(features, &error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_TRUE(program.valid());
    }
}

// Features that do not apply together are dropped, so equal pictures share one program.
TEST(MeshPrograms, FeaturesThatDoNotApplyAreDropped) {
    struct Case {
        unsigned asked, built;
    } const cases[] = {
        {kMeshUnlit | kMeshShadowed | kMeshSoftShadows | kMeshDetailed | kMeshTextured,
         kMeshUnlit | kMeshTextured},
        {kMeshUnlit | kMeshAdditive, kMeshUnlit | kMeshAdditive},
        {kMeshAdditive | kMeshTextured, kMeshTextured},  // a lit part is never added
        {kMeshSoftShadows, 0},                           // nothing to soften without shadows
        {kMeshShadowed | kMeshSoftShadows | kMeshDetailed,
         kMeshShadowed | kMeshSoftShadows | kMeshDetailed},
    };
    for (const Case& c : cases) EXPECT_EQ(MeshPrograms::Normalised(c.asked), c.built) << c.asked;
}

}  // namespace
}  // namespace cw::render
