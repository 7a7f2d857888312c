#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/graphics/mesh_renderer.h"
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

// Where the box's colour shows: its pixel count and the mean column.
struct Coverage {
    int pixels = 0;
    float column = 0;
};

Coverage BoxColourIn(const render::ImageRGBA& image) {
    Coverage c;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            if (std::abs(p.x - 51) <= 2 && std::abs(p.y - 153) <= 2 && std::abs(p.z - 230) <= 2) {
                ++c.pixels;
                c.column += static_cast<float>(x);
            }
        }
    if (c.pixels > 0) c.column /= static_cast<float>(c.pixels);
    return c;
}

// The bridge keeps each part's pose from frame to frame while nothing changes; a parent that
// moves, a new size, or the part's object taken out and put back must each still show.
TEST(MeshDraw, APartShowsWhereItsObjectAndFieldsPutItEachFrame) {
    CW_REQUIRE_GL();
    SceneFixture f;
    f.addScene("S", R"({"objects": [
        {"name": "Eye", "position": [0, 3, -8], "rotation": [20, 0, 0], "components": [{"type": "Camera"}]},
        {"name": "Rig", "children": [
            {"name": "Guide", "components": [{"type": "MeshRenderer", "mesh": "box",
                "color": [0.2, 0.6, 0.9], "unlit": true}]}]}]})");
    f.load("S");
    f.step();
    std::string error;
    auto renderer = render::Renderer::Create({.msaaSamples = 0}, &error);
    ASSERT_NE(renderer, nullptr) << error;
    SceneRenderer scene(*renderer, f.data.path());
    const auto draw = [&] {
        scene.Draw(f.world, kW, kH);
        return BoxColourIn(renderer->ReadPixelsRGBA());
    };
    const Coverage first = draw();
    ASSERT_GT(first.pixels, 100);
    EXPECT_EQ(draw().pixels, first.pixels);

    GameObject* rig = f.world.Find("Rig");
    rig->transform()->setLocalPosition({1.5f, 0, 0});
    const Coverage moved = draw();
    EXPECT_GT(std::abs(moved.column - first.column), 20.0f) << "the part stayed with its parent";

    auto* box = f.world.Find("Rig/Guide")->GetComponent<MeshRenderer>();
    box->size = Vec3(2.0f);
    EXPECT_GT(draw().pixels, moved.pixels * 3) << "the part kept its old size";

    GameObject* guide = f.world.Find("Rig/Guide");
    guide->SetActive(false);
    EXPECT_EQ(draw().pixels, 0);
    rig->transform()->setLocalPosition({0, 0, 0});
    guide->SetActive(true);
    EXPECT_NEAR(draw().column, first.column, 2.0f) << "the part came back where it was";
}
