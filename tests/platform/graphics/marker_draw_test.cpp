#include <gtest/gtest.h>

#include "platform/graphics/marker_renderer.h"
#include "platform/graphics/scene_renderer.h"
#include "platform/render/gl_context.h"
#include "support/scene_fixture.h"

// Glowing markers through the scene bridge: drawn as additive glows while their renderer is
// enabled on an active object, gone as soon as either is switched off, and a beacon adds its beam.
namespace {

using namespace cw;

constexpr int kW = 320, kH = 180;

TEST(MarkerDraw, GlowsWhileEnabledAndVanishesWithItsRendererOrObject) {
    CW_REQUIRE_GL();
    SceneFixture f;
    f.addScene("S", R"({"objects": [
        {"name": "Eye", "position": [0, 6, -12], "rotation": [25, 0, 0], "components": [{"type": "Camera"}]},
        {"name": "Sun", "rotation": [50, 0, 0], "components": [{"type": "Light"}]},
        {"name": "Zone", "components": [{"type": "MarkerRenderer", "mesh": "cylinder",
            "size": [3, 0.1, 3], "color": [0.1, 0.9, 0.2]}]},
        {"name": "Target", "position": [5, 0, 4], "components": [{"type": "MarkerRenderer",
            "mesh": "box", "size": [4, 0.1, 6], "color": [1, 0.8, 0.1], "beacon": true}]}
    ]})");
    f.load("S");
    f.step();
    std::string error;
    auto renderer = render::Renderer::Create({.msaaSamples = 0}, &error);
    ASSERT_NE(renderer, nullptr) << error;
    SceneRenderer scene(*renderer, f.data.path());
    // Floor and curtain each; the beacon's beam, and its lamp in the first half of each second.
    scene.Draw(f.world, kW, kH);
    EXPECT_EQ(renderer->stats().glows, 2 + 4);
    const render::ImageRGBA lit = renderer->ReadPixelsRGBA();

    f.find("Target")->GetComponent<MarkerRenderer>()->setEnabled(false);
    scene.Draw(f.world, kW, kH);
    EXPECT_EQ(renderer->stats().glows, 2);
    f.find("Zone")->SetActive(false);
    scene.Draw(f.world, kW, kH);
    EXPECT_EQ(renderer->stats().glows, 0);
    EXPECT_EQ(renderer->stats().shadowCasters, 0);  // glows cast no shadow
    const render::ImageRGBA dark = renderer->ReadPixelsRGBA();

    // Where the green zone's rim was, the ground is now plain: the glow added its green there.
    int greener = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const glm::u8vec4 a = lit.At(x, y), b = dark.At(x, y);
            if (a.y > b.y + 40 && a.y > a.x + 20) ++greener;
        }
    EXPECT_GT(greener, 100);
}

}  // namespace
