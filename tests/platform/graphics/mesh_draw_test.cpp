#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/graphics/scene_renderer.h"
#include "platform/render/gl_context.h"
#include "support/scene_fixture.h"

// Primitive parts through the scene bridge.
namespace {

using namespace cw;

constexpr int kW = 320, kH = 180;

// How many pixels show the display colour (51, 153, 230) when a box of that colour stands in
// the sun, drawn lit or unlit.
int PixelsOfTheBoxColour(bool unlit) {
    SceneFixture f;
    f.addScene("S", R"({"objects": [
        {"name": "Eye", "position": [3, 4, -5], "rotation": [30, -30, 0], "components": [{"type": "Camera"}]},
        {"name": "Sun", "rotation": [50, 40, 0], "components": [{"type": "Light"}]},
        {"name": "Guide", "components": [{"type": "MeshRenderer", "mesh": "box",
            "size": [2, 2, 2], "color": [0.2, 0.6, 0.9], "unlit": )" +
                        std::string(unlit ? "true" : "false") + "}]}]}");
    f.load("S");
    f.step();
    std::string error;
    auto renderer = render::Renderer::Create({.msaaSamples = 0}, &error);
    EXPECT_NE(renderer, nullptr) << error;
    if (renderer == nullptr) return -1;
    SceneRenderer scene(*renderer, f.data.path());
    scene.Draw(f.world, kW, kH);
    const render::ImageRGBA image = renderer->ReadPixelsRGBA();
    int matching = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            if (std::abs(p.x - 51) <= 2 && std::abs(p.y - 153) <= 2 && std::abs(p.z - 230) <= 2)
                ++matching;
        }
    return matching;
}

// An unlit part shows its own colour on every face, whatever the sun does; a lit one does not.
TEST(MeshDraw, AnUnlitPartKeepsItsColourOnEveryFace) {
    CW_REQUIRE_GL();
    const int unlit = PixelsOfTheBoxColour(true);
    const int lit = PixelsOfTheBoxColour(false);
    EXPECT_GT(unlit, 2000) << "lit: " << lit;
    EXPECT_LT(lit, unlit / 10);
}

}  // namespace
