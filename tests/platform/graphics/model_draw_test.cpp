#include <gtest/gtest.h>

#include <filesystem>

#include "platform/graphics/camera.h"
#include "platform/graphics/scene_renderer.h"
#include "platform/render/gl_context.h"
#include "support/scene_fixture.h"

// A model drawn through the scene bridge: the fixture's red box (vertex colour grey) below a
// checkered arm (white and blue texels), seen from the front with the sun behind the camera.
namespace {

using namespace cw;

constexpr int kW = 320, kH = 180;

glm::ivec2 pixel(const Camera& camera, Vec3 p) {
    const glm::vec4 c =
        camera.ProjectionMatrix(float(kW) / kH) * camera.ViewMatrix() * glm::vec4(p, 1.0f);
    const Vec3 ndc = Vec3(c) / c.w;
    return {static_cast<int>((ndc.x + 1) * 0.5f * kW), static_cast<int>((1 - ndc.y) * 0.5f * kH)};
}

}  // namespace

TEST(ModelDraw, BaseColourVertexColourAndTextureReachTheScreen) {
    CW_REQUIRE_GL();
    SceneFixture f;
    std::filesystem::create_directories(f.data.file("models"));
    std::filesystem::copy_file(std::string(CW_TEST_DATA_DIR) + "/models/hierarchy.glb",
                               f.data.file("models/hierarchy.glb"));
    f.addScene("S", R"({"objects": [
        {"name": "Eye", "position": [1, 1, -4], "components": [{"type": "Camera"}]},
        {"name": "Sun", "rotation": [40, 0, 0], "components": [{"type": "Light"}]},
        {"model": {"file": "models/hierarchy.glb"}},
        {"name": "Lost", "components": [{"type": "ModelRenderer", "model": "models/hierarchy.glb", "node": "Rig/Leg"}]}
    ]})");
    f.load("S");
    f.step();
    std::string error;
    auto renderer = render::Renderer::Create({}, &error);
    ASSERT_NE(renderer, nullptr) << error;
    SceneRenderer scene(*renderer, f.data.path());
    scene.Draw(f.world, kW, kH);
    scene.Draw(f.world, kW, kH);
    const render::ImageRGBA image = renderer->ReadPixelsRGBA();
    const Camera& camera = *f.find("Eye")->GetComponent<Camera>();

    // Red base colour times the grey vertex colour: a dim red.
    const glm::ivec2 box = pixel(camera, {1, 0, -0.5f});
    const glm::u8vec4 red = image.At(box.x, box.y);
    EXPECT_GT(red.r, 2 * red.g) << int(red.r) << "," << int(red.g) << "," << int(red.b);
    EXPECT_GT(red.r, 2 * red.b);
    EXPECT_LT(red.r, 200);  // the vertex colour halves it

    // The arm's front face shows both texels of its checker.
    bool blue = false, white = false;
    for (float x = 0.8f; x <= 1.2f; x += 0.02f)
        for (float y = 1.6f; y <= 2.4f; y += 0.04f) {
            const glm::ivec2 p = pixel(camera, {x, y, -0.25f});
            const glm::u8vec4 c = image.At(p.x, p.y);
            blue = blue || (c.b > c.r + 60 && c.b > c.g + 60);
            white = white || (c.r > 150 && c.g > 150 && c.b > 150);
        }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(white);

    // A renderer pointing at a node the file lacks draws nothing and says so once.
    EXPECT_EQ(f.log.count("Model not drawn: models/hierarchy.glb has no node 'Rig/Leg'"), 1);
}
