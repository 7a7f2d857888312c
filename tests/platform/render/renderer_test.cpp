#include "platform/render/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "platform/render/gl_context.h"
#include "platform/render/screenshot.h"
#include "support/temp_dir.h"

namespace cw::render {
namespace {

constexpr int kW = 320;
constexpr int kH = 180;

struct Camera {
    glm::mat4 view, proj;
    glm::vec3 eye;

    // Pixel (top-left origin) where a world point lands.
    glm::ivec2 pixel(glm::vec3 p, int w = kW, int h = kH) const {
        const glm::vec4 c = proj * view * glm::vec4(p, 1.0f);
        const glm::vec3 ndc = glm::vec3(c) / c.w;
        return {static_cast<int>((ndc.x + 1.0f) * 0.5f * w),
                static_cast<int>((1.0f - ndc.y) * 0.5f * h)};
    }
};

Camera LookAt(glm::vec3 eye, glm::vec3 target, float aspect = 16.0f / 9.0f) {
    return {glm::lookAt(eye, target, glm::vec3(0, 1, 0)),
            glm::perspective(glm::radians(50.0f), aspect, 0.1f, 500.0f), eye};
}

glm::mat4 Place(glm::vec3 position, glm::vec3 scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

int Luma(glm::u8vec4 p) { return (p.x * 3 + p.y * 6 + p.z) / 10; }

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        CW_REQUIRE_GL();
        make(RendererConfig{});
    }

    void make(const RendererConfig& config) {
        renderer.reset();
        std::string error;
        renderer = Renderer::Create(config, &error);
        ASSERT_NE(renderer, nullptr) << error;
    }

    void begin(const Camera& camera, int w = kW, int h = kH) {
        renderer->BeginFrame(w, h);
        renderer->SetCamera(camera.view, camera.proj, camera.eye);
    }

    // The sun from -X over a unit box standing at the origin on `ground`.
    void drawBoxInTheSun(const glm::mat4& ground) {
        renderer->SetLight(glm::normalize(glm::vec3(1, -1, 0)), {1, 1, 1}, {0.3f, 0.3f, 0.3f});
        renderer->DrawMesh(Primitive::Plane, ground, {0.8f, 0.8f, 0.8f, 1});
        renderer->DrawMesh(Primitive::Box, Place({0, 0.5f, 0}, {1, 1, 1}), {0.8f, 0.2f, 0.2f, 1});
    }

    // The luma of the ground just beside that box: in its shadow, and on its sunlit side.
    static std::pair<int, int> ShadedAndLit(const ImageRGBA& image, const Camera& camera) {
        const glm::ivec2 shaded = camera.pixel({1.1f, 0, 0});
        const glm::ivec2 lit = camera.pixel({-1.1f, 0, 0});
        return {Luma(image.At(shaded.x, shaded.y)), Luma(image.At(lit.x, lit.y))};
    }

    std::unique_ptr<Renderer> renderer;
};

// --- the construction-site frame --------------------------------------------------------

class SceneFrame : public RendererTest, public ::testing::WithParamInterface<RendererConfig> {
protected:
    void SetUp() override {
        CW_REQUIRE_GL();
        make(GetParam());
    }
};

TEST_P(SceneFrame, ShowsLitBoxUiRectAndText) {
    const Camera camera = LookAt({4, 3, -6}, {0, 0.5f, 0});
    begin(camera);
    renderer->SetLight(glm::normalize(glm::vec3(-0.4f, -1.0f, 0.3f)), {1.0f, 0.95f, 0.85f},
                       {0.35f, 0.38f, 0.42f});
    renderer->SetFog({0.75f, 0.82f, 0.9f}, 60.0f, 300.0f);
    renderer->SetSkyColor({0.3f, 0.55f, 0.85f});
    renderer->DrawMesh(Primitive::Plane, Place({0, 0, 0}, {60, 1, 60}), {0.45f, 0.47f, 0.4f, 1});
    renderer->DrawMesh(Primitive::Box, Place({0, 0.5f, 0}, {1, 1, 1}), {0.95f, 0.75f, 0.1f, 1});
    const Rect red{16, 16, 64, 40};
    renderer->DrawRect(red, {1, 0, 0, 1});
    const Rect panel{110, 120, 200, 44};
    renderer->DrawRect(panel, {0.08f, 0.08f, 0.1f, 1});
    renderer->DrawText("Cranework", panel, 24.0f, {1, 1, 1, 1}, TextAlign::MiddleCenter);
    renderer->EndFrame();

    TempDir tmp;
    const std::string path = tmp.file("scene.png");
    std::string error;
    ASSERT_TRUE(renderer->SavePng(path, &error)) << error;
    const auto image = LoadImageFile(path, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, kW);
    ASSERT_EQ(image->height, kH);

    // The red rect, rows counted from the top.
    for (int y = static_cast<int>(red.y) + 1; y < red.y + red.h - 1; ++y) {
        for (int x = static_cast<int>(red.x) + 1; x < red.x + red.w - 1; ++x) {
            const glm::u8vec4 p = image->At(x, y);
            ASSERT_TRUE(p.x >= 250 && p.y <= 5 && p.z <= 5)
                << x << "," << y << " = " << int(p.x) << " " << int(p.y) << " " << int(p.z);
        }
    }
    // Text: bright pixels on the dark panel, within the middle of the panel only.
    int bright = 0, strayBright = 0;
    for (int y = static_cast<int>(panel.y); y < panel.y + panel.h; ++y) {
        for (int x = static_cast<int>(panel.x); x < panel.x + panel.w; ++x) {
            if (Luma(image->At(x, y)) > 200) {
                ++bright;
                if (x < panel.x + 30 || x > panel.x + panel.w - 30) ++strayBright;
            }
        }
    }
    EXPECT_GT(bright, 150);
    EXPECT_EQ(strayBright, 0);

    // The box is lit yellow, the sky above the horizon is blue, and the frame is not flat.
    const glm::ivec2 boxPx = camera.pixel({0, 0.6f, 0});
    const glm::u8vec4 box = image->At(boxPx.x, boxPx.y);
    EXPECT_GT(box.x, 120);
    EXPECT_GT(box.y, 80);
    EXPECT_LT(box.z, box.x / 2);
    const glm::u8vec4 sky = image->At(kW - 10, 3);
    EXPECT_GT(sky.z, sky.x);
    std::set<std::uint32_t> colours;
    for (int i = 0; i < kW * kH; i += 7) {
        const std::uint8_t* p = &image->pixels[static_cast<std::size_t>(i) * 4];
        colours.insert(p[0] | p[1] << 8 | p[2] << 16);
    }
    EXPECT_GT(colours.size(), 50u);
    EXPECT_EQ(renderer->stats().meshes, 2);
}

INSTANTIATE_TEST_SUITE_P(Configs, SceneFrame,
                         ::testing::Values(RendererConfig{},
                                           RendererConfig{.msaaSamples = 0, .shadowMapSize = 0}),
                         [](const auto& info) {
                             return info.param.msaaSamples > 0 ? std::string("Multisampled")
                                                               : std::string("Plain");
                         });

// Drawn straight into the window, a frame is the same picture as the one kept as an image and
// copied there: every pass, at full and at reduced resolution scale, with and without a UI over
// all of it. A software rasteriser blends into the window's pixel format with its own rounding,
// so a blended pixel may differ by a step or two.
TEST_F(RendererTest, FrameDrawnIntoTheWindowIsTheKeptFrame) {
    const auto draw = [&](bool keepFrame, float resolutionScale, bool covered) {
        make({.msaaSamples = 0, .keepFrame = keepFrame});
        renderer->SetResolutionScale(resolutionScale);
        const Camera camera = LookAt({4, 3, -6}, {0, 0.5f, 0});
        begin(camera);
        renderer->SetLight(glm::normalize(glm::vec3(-0.4f, -1.0f, 0.3f)), {1, 0.95f, 0.85f},
                           {0.35f, 0.38f, 0.42f});
        renderer->DrawMesh(Primitive::Plane, Place({0, 0, 0}, {60, 1, 60}),
                           {0.45f, 0.47f, 0.4f, 1});
        renderer->DrawMesh(Primitive::Box, Place({0, 0.5f, 0}, {1, 1, 1}), {0.95f, 0.75f, 0.1f, 1});
        renderer->DrawMesh(Primitive::Box, Place({1.5f, 0.5f, 0}, {1, 1, 1}), {0, 0, 1, 0.5f});
        renderer->DrawMesh(MeshDraw{.primitive = Primitive::Cylinder,
                                    .model = Place({-1.5f, 1, 0}, {0.5f, 2, 0.5f}),
                                    .color = {1, 0.3f, 0, 0.8f},
                                    .unlit = true,
                                    .additive = true});
        renderer->DrawLine({-3, 2, 0}, {3, 2, 0}, {1, 0, 1, 1}, 3.0f);
        const glm::vec3 dust[] = {{-1, 1, -1}};
        renderer->DrawPoints(dust, 0.5f, {0.1f, 0.9f, 0.1f, 1});
        if (covered) renderer->DrawRect({0, 0, kW, kH}, {0.1f, 0.1f, 0.12f, 1});
        renderer->DrawRect({16, 16, 64, 40}, {1, 1, 1, 0.5f});
        renderer->DrawText("Cranework", {110, 120, 200, 44}, 24.0f, {1, 1, 1, 1},
                           TextAlign::MiddleCenter);
        renderer->EndFrame();
        EXPECT_EQ(renderer->frameSize(), glm::ivec2(kW, kH));
        return renderer->ReadPixelsRGBA();
    };
    for (const float scale : {1.0f, 0.5f}) {
        for (const bool covered : {false, true}) {
            SCOPED_TRACE(std::to_string(scale) + (covered ? " covered" : " open"));
            const ImageRGBA kept = draw(true, scale, covered);
            const ImageRGBA straight = draw(false, scale, covered);
            ASSERT_EQ(straight.width, kept.width);
            ASSERT_EQ(straight.height, kept.height);
            int largest = 0;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    const glm::ivec4 d =
                        glm::abs(glm::ivec4(straight.At(x, y)) - glm::ivec4(kept.At(x, y)));
                    largest = std::max({largest, d.x, d.y, d.z, d.w});
                }
            }
            EXPECT_LE(largest, 2);
        }
    }
}

// --- lighting ---------------------------------------------------------------------------

TEST_F(RendererTest, ShadowFallsOnTheSideAwayFromTheSun) {
    for (const bool soft : {true, false}) {
        SCOPED_TRACE(soft ? "soft shadows" : "hard shadows");
        make(RendererConfig{.softShadows = soft});
        const Camera camera = LookAt({0, 9, -4}, {0, 0, 0});
        begin(camera);
        drawBoxInTheSun(Place({0, 0, 0}, {30, 1, 30}));
        renderer->EndFrame();
        const ImageRGBA image = renderer->ReadPixelsRGBA();
        const auto [s, l] = ShadedAndLit(image, camera);
        EXPECT_LT(s, l * 3 / 4) << "shadow " << s << " lit " << l;
    }
}

// Parts wholly beyond the shadow distance skip the shadow lookup; one that begins within it
// takes shadows however far away its centre lies.
TEST_F(RendererTest, ShadowFallsOnAPartReachingFarBeyondTheShadowDistance) {
    const Camera camera = LookAt({0, 9, -4}, {0, 0, 0});
    begin(camera);
    renderer->SetShadowDistance(30.0f);
    drawBoxInTheSun(Place({0, 0, 190}, {30, 1, 400}));  // a strip 400 m long, its centre 190 m on
    renderer->EndFrame();
    const auto [shaded, lit] = ShadedAndLit(renderer->ReadPixelsRGBA(), camera);
    EXPECT_LT(shaded, lit * 3 / 4);
}

// The player's quality settings take effect from the next frame: no shadow map means no
// shadow, and a 3D view drawn at half resolution still fills the frame under a UI drawn sharp.
TEST_F(RendererTest, QualityChangesBetweenFramesWithoutANewRenderer) {
    const Camera camera = LookAt({0, 9, -4}, {0, 0, 0});
    const Rect red{40, 40, 41, 21};  // odd sizes: a half-size UI would smear its edges
    const auto frame = [&] {
        begin(camera);
        drawBoxInTheSun(Place({0, 0, 0}, {30, 1, 30}));
        renderer->DrawRect(red, {1, 0, 0, 1});
        renderer->EndFrame();
        const ImageRGBA image = renderer->ReadPixelsRGBA();
        const auto [shaded, lit] = ShadedAndLit(image, camera);
        return std::pair{image, shaded * 4 < lit * 3};
    };
    ASSERT_TRUE(frame().second) << "shadowed with the default map";
    ASSERT_TRUE(renderer->SetShadowMapSize(0));
    EXPECT_EQ(renderer->shadowMapSize(), 0);
    EXPECT_FALSE(frame().second) << "no map, no shadow";
    EXPECT_EQ(renderer->stats().shadowCasters, 0);
    ASSERT_TRUE(renderer->SetShadowMapSize(4096));
    EXPECT_EQ(renderer->shadowMapSize(), 4096);
    EXPECT_TRUE(frame().second) << "a new map casts again";

    renderer->SetResolutionScale(0.5f);
    const auto [image, shadowed] = frame();
    EXPECT_TRUE(shadowed);
    ASSERT_EQ(image.width, kW);
    ASSERT_EQ(image.height, kH);
    EXPECT_EQ(renderer->frameSize(), glm::ivec2(kW, kH));
    for (int x = 40; x < 81; ++x) {
        EXPECT_EQ(image.At(x, 40), glm::u8vec4(255, 0, 0, 255)) << x;
        EXPECT_EQ(image.At(x, 60), glm::u8vec4(255, 0, 0, 255)) << x;
        EXPECT_NE(image.At(x, 61), glm::u8vec4(255, 0, 0, 255)) << x;
    }
}

// A limited renderer (a software rasteriser's) makes no map larger than its limit, whichever
// size it starts with or is asked for, and still casts with the smaller map.
TEST_F(RendererTest, ShadowMapSizeStaysWithinTheLimit) {
    make(RendererConfig{.shadowMapSize = 2048, .shadowMapLimit = 1024});
    EXPECT_EQ(renderer->shadowMapSize(), 1024);
    for (const auto& [asked, made] : {std::pair{4096, 1024}, {512, 512}, {0, 0}, {2048, 1024}}) {
        ASSERT_TRUE(renderer->SetShadowMapSize(asked));
        EXPECT_EQ(renderer->shadowMapSize(), made) << asked;
    }
    // A short reach keeps the smaller map's texels fine enough for the shadow to reach the probe.
    renderer->SetShadowDistance(20.0f);
    const Camera camera = LookAt({0, 9, -4}, {0, 0, 0});
    begin(camera);
    drawBoxInTheSun(Place({0, 0, 0}, {30, 1, 30}));
    renderer->EndFrame();
    const auto [shaded, lit] = ShadedAndLit(renderer->ReadPixelsRGBA(), camera);
    EXPECT_LT(shaded, lit * 3 / 4);
}

TEST_F(RendererTest, FarPartsFadeIntoTheFog) {
    const Camera camera = LookAt({0, 1, 0}, {0, 1, 10});
    const glm::vec3 fog{0.7f, 0.8f, 0.9f};
    begin(camera);
    renderer->SetFog(fog, 10.0f, 100.0f);
    renderer->DrawMesh(Primitive::Box, Place({-3, 1, 8}, {2, 2, 2}), {0, 0, 0, 1});
    renderer->DrawMesh(Primitive::Box, Place({30, 1, 200}, {40, 40, 2}), {0, 0, 0, 1});
    renderer->EndFrame();
    const ImageRGBA image = renderer->ReadPixelsRGBA();
    const glm::ivec2 nearPx = camera.pixel({-3, 1, 7});
    const glm::ivec2 farPx = camera.pixel({30, 1, 199});
    EXPECT_LT(Luma(image.At(nearPx.x, nearPx.y)), 40);
    const glm::u8vec4 far = image.At(farPx.x, farPx.y);
    EXPECT_NEAR(far.x, fog.x * 255, 3);
    EXPECT_NEAR(far.z, fog.z * 255, 3);
}

// Meshes wholly out of view are left out of the pass that draws the picture (not of the shadow
// pass: an unseen box still shades what is seen); one whose centre is out of view but whose
// length reaches into it is drawn. A caster beyond the shadows' reach is left out of theirs.
TEST_F(RendererTest, MeshesOutOfViewAreLeftOutButStillCastShadows) {
    const Camera camera = LookAt({0, 2, -8}, {0, 2, 0});
    begin(camera);
    renderer->DrawMesh(Primitive::Box, Place({0, 0.5f, 0}, {1, 1, 1}), {0.8f, 0.2f, 0.2f, 1});
    renderer->DrawMesh(Primitive::Box, Place({0, 0.5f, -30}, {1, 1, 1}), {0.8f, 0.2f, 0.2f, 1});
    renderer->DrawMesh(Primitive::Box, Place({60, 0.5f, 0}, {1, 1, 1}), {0.8f, 0.2f, 0.2f, 1});
    renderer->DrawMesh(Primitive::Box, Place({28, 1, 10}, {60, 2, 1}), {0.1f, 0.2f, 0.9f, 1});
    renderer->DrawMesh(Primitive::Box, Place({0, 0.5f, 400}, {1, 1, 1}), {0.8f, 0.2f, 0.2f, 1});
    renderer->EndFrame();
    EXPECT_EQ(renderer->stats().meshes, 3);
    EXPECT_EQ(renderer->stats().shadowCasters, 4);
    const ImageRGBA image = renderer->ReadPixelsRGBA();
    const glm::ivec2 wall = camera.pixel({-1, 1.5f, 9.5f});
    const glm::u8vec4 p = image.At(wall.x, wall.y);
    EXPECT_GT(p.z, p.x + 40) << "the long wall reaching into view is drawn";
}

// --- world extras -----------------------------------------------------------------------

TEST_F(RendererTest, LinesAndParticlesShowWhereTheyAre) {
    const Camera camera = LookAt({0, 2, -8}, {0, 2, 0});
    begin(camera);
    renderer->DrawLine({-20, 3, 0}, {20, 3, 0}, {1, 0, 1, 1}, 4.0f);
    // A rope that runs past the camera is cut at the camera, not drawn through it.
    renderer->DrawLine({2, 1, -20}, {2, 1, 5}, {0, 1, 1, 1}, 3.0f);
    const glm::vec3 dust[] = {{-2, 1, 0}};
    renderer->DrawPoints(dust, 1.0f, {0.1f, 0.9f, 0.1f, 1});
    renderer->EndFrame();
    const ImageRGBA image = renderer->ReadPixelsRGBA();
    const glm::ivec2 onLine = camera.pixel({0, 3, 0});
    const glm::u8vec4 line = image.At(onLine.x, onLine.y);
    EXPECT_TRUE(line.x > 200 && line.y < 60 && line.z > 200);
    const glm::ivec2 onDust = camera.pixel({-2, 1, 0});
    const glm::u8vec4 particle = image.At(onDust.x, onDust.y);
    EXPECT_TRUE(particle.y > 180 && particle.x < 80);
    const glm::ivec2 onRope = camera.pixel({2, 1, 0});
    const glm::u8vec4 rope = image.At(onRope.x, onRope.y);
    EXPECT_TRUE(rope.y > 200 && rope.z > 200 && rope.x < 60);
    EXPECT_EQ(renderer->stats().lines, 2);
    EXPECT_EQ(renderer->stats().particles, 1);
}

TEST_F(RendererTest, TranslucentPartsAndRectsBlendOverWhatIsBehind) {
    const Camera camera = LookAt({0, 0, -5}, {0, 0, 0});
    begin(camera);
    renderer->SetLight({0, 0, 1}, {0, 0, 0}, {1, 1, 1});
    renderer->DrawMesh(MeshDraw{.primitive = Primitive::Box,
                                .model = Place({0, 0, 2}, {20, 20, 1}),
                                .color = {0, 0, 1, 1},
                                .unlit = true});
    renderer->DrawMesh(MeshDraw{.primitive = Primitive::Box,
                                .model = Place({0, 0, 0}, {1, 1, 1}),
                                .color = {1, 0, 0, 0.5f},
                                .unlit = true});
    renderer->DrawRect({0, 0, 40, 40}, {0, 0, 1, 1});
    renderer->DrawRect({0, 0, 40, 40}, {1, 1, 1, 0.5f});
    renderer->EndFrame();
    const ImageRGBA image = renderer->ReadPixelsRGBA();
    const glm::u8vec4 zone = image.At(kW / 2, kH / 2);
    EXPECT_NEAR(zone.x, 128, 8);
    EXPECT_NEAR(zone.z, 128, 8);
    const glm::u8vec4 rect = image.At(20, 20);
    EXPECT_NEAR(rect.x, 128, 3);
    EXPECT_NEAR(rect.z, 255, 3);
    EXPECT_EQ(rect.w, 255);  // the frame stays opaque
}

ImageRGBA Quadrants() {
    return {2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
}

// A plain opaque quad over every pixel leaves nothing of the 3D view to see, so the view is not
// drawn; any quad that might let some of it through leaves it drawn.
TEST_F(RendererTest, UiOverTheWholeFrameHidesTheViewOnlyWhenNothingShowsThrough) {
    struct Case {
        const char* what;
        Rect rect;
        float alpha;
        bool image;
        float resolutionScale;
        bool hides;
    };
    const float w = kW, h = kH;
    const Case cases[] = {
        {"the whole frame", {0, 0, w, h}, 1, false, 1, true},
        {"past every edge", {-5, -5, w + 10, h + 10}, 1, false, 1, true},
        {"over a view drawn smaller", {0, 0, w, h}, 1, false, 0.5f, true},
        {"a pixel short", {0, 0, w - 1, h}, 1, false, 1, false},
        {"almost opaque", {0, 0, w, h}, 0.99f, false, 1, false},
        {"an image", {0, 0, w, h}, 1, true, 1, false},
    };
    const TextureHandle image = renderer->CreateTexture(Quadrants(), {.nearest = true});
    const glm::vec4 cover(0.2f, 0.4f, 0.6f, 1.0f);
    const glm::u8vec4 coverPx(51, 102, 153, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->SetResolutionScale(c.resolutionScale);
        begin(LookAt({0, 2, -5}, {0, 0, 0}));
        renderer->DrawMesh(Primitive::Box, Place({0, 0, 0}, {1, 1, 1}), {1, 0.8f, 0, 1});
        renderer->DrawRect(c.rect, {cover.x, cover.y, cover.z, c.alpha},
                           c.image ? image : TextureHandle{});
        renderer->EndFrame();
        EXPECT_EQ(renderer->stats().meshes, c.hides ? 0 : 1);
        const ImageRGBA frame = renderer->ReadPixelsRGBA();
        ASSERT_EQ(frame.width, kW);
        if (c.hides) {
            int others = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) others += frame.At(x, y) != coverPx;
            EXPECT_EQ(others, 0);
        }
    }
    // The view of the next frame without the cover is drawn again.
    renderer->SetResolutionScale(1);
    begin(LookAt({0, 2, -5}, {0, 0, 0}));
    renderer->DrawMesh(Primitive::Box, Place({0, 0, 0}, {1, 1, 1}), {1, 0.8f, 0, 1});
    renderer->EndFrame();
    EXPECT_EQ(renderer->stats().meshes, 1);
}

// --- textures ---------------------------------------------------------------------------

TEST_F(RendererTest, TexturedRectsSampleTheImageTheRightWayUp) {
    const TextureHandle tex = renderer->CreateTexture(Quadrants(), {.nearest = true});
    ASSERT_TRUE(tex.valid());
    EXPECT_EQ(tex.width, 2);
    renderer->BeginFrame(kW, kH);
    renderer->DrawRect({0, 0, 100, 100}, {1, 1, 1, 1}, tex);
    renderer->DrawRect({100, 0, 100, 100}, {1, 1, 1, 1}, tex, {1, 0, 0, 1});  // mirrored
    renderer->EndFrame();
    ImageRGBA image = renderer->ReadPixelsRGBA();
    EXPECT_EQ(image.At(25, 25), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.At(75, 25), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(image.At(25, 75), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(image.At(75, 75), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(image.At(125, 25), glm::u8vec4(0, 255, 0, 255));

    // A released handle draws plain colour, never some later texture.
    renderer->ReleaseTexture(tex);
    const TextureHandle other = renderer->CreateTexture(Quadrants(), {.nearest = true});
    EXPECT_NE(other.id, tex.id);
    renderer->BeginFrame(kW, kH);
    renderer->DrawRect({0, 0, 100, 100}, {0.5f, 0.5f, 0.5f, 1}, tex);
    renderer->EndFrame();
    image = renderer->ReadPixelsRGBA();
    EXPECT_NEAR(image.At(25, 25).x, 128, 1);
    EXPECT_NEAR(image.At(25, 25).y, 128, 1);
}

TEST_F(RendererTest, TexturesComeFromDownloadedBytesOrFiles) {
    std::string error;
    const TextureHandle fromBytes =
        renderer->LoadTextureFromMemory(EncodePng(Quadrants()), {}, &error);
    EXPECT_TRUE(fromBytes.valid()) << error;
    const std::uint8_t html[] = {'<', 'h', 't', 'm', 'l', '>'};
    EXPECT_FALSE(renderer->LoadTextureFromMemory(html, {}, &error).valid());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(renderer->LoadTexture("/nonexistent/logo.png", {}, &error).valid());
    TempDir tmp;
    const std::string path = tmp.file("texture.png");
    ASSERT_TRUE(SavePng(Quadrants(), path));
    const TextureHandle fromFile = renderer->LoadTexture(path, {.repeat = true}, &error);
    EXPECT_TRUE(fromFile.valid()) << error;
    EXPECT_EQ(renderer->textureCount(), 2u);
    renderer->ReleaseTexture(fromBytes);
    renderer->ReleaseTexture(fromBytes);
    EXPECT_EQ(renderer->textureCount(), 1u);
    std::filesystem::remove(path);
}

// --- frames -----------------------------------------------------------------------------

TEST_F(RendererTest, MinimisedFrameKeepsTheLastImage) {
    renderer->BeginFrame(200, 100);
    renderer->DrawRect({0, 0, 200, 100}, {0, 1, 0, 1});
    renderer->EndFrame();
    renderer->BeginFrame(0, 0);
    renderer->DrawRect({0, 0, 200, 100}, {1, 0, 0, 1});
    renderer->EndFrame();
    const ImageRGBA image = renderer->ReadPixelsRGBA();
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 100);
    EXPECT_EQ(image.At(100, 50), glm::u8vec4(0, 255, 0, 255));
}

// A profiler splits frames by these names; a minimised frame draws nothing, so reports none.
TEST_F(RendererTest, PassObserverHearsEachPassOfAFrameInOrder) {
    std::vector<std::string> passes;
    renderer->SetPassObserver([&](std::string_view pass) { passes.emplace_back(pass); });
    begin(LookAt({0, 3, -6}, {0, 0, 0}));
    renderer->DrawMesh(Primitive::Box, glm::mat4(1.0f), {0.8f, 0.5f, 0.2f, 1});
    renderer->EndFrame();
    EXPECT_EQ(passes, (std::vector<std::string>{"prepare", "shadows", "opaque", "sky", "blended",
                                                "ui", "present"}));
    passes.clear();
    renderer->BeginFrame(0, 0);
    renderer->EndFrame();
    EXPECT_TRUE(passes.empty());
}

TEST_F(RendererTest, CustomMeshesDrawAndBadOnesAreRefused) {
    MeshData bad = MakeBox();
    bad.indices.push_back(static_cast<std::uint32_t>(bad.vertices.size()));
    EXPECT_FALSE(renderer->CreateMesh(bad).valid());
    EXPECT_FALSE(renderer->CreateMesh(MeshData{}).valid());

    const MeshHandle rod = renderer->CreateMesh(MakeCapsule(0.2f, 3.0f));
    ASSERT_TRUE(rod.valid());
    const Camera camera = LookAt({0, 0, -6}, {0, 0, 0});
    begin(camera);
    renderer->DrawMesh(MeshDraw{.mesh = rod, .color = {1, 1, 0, 1}, .unlit = true});
    renderer->ReleaseMesh(rod);  // mid-frame: still drawn, freed at the end
    renderer->EndFrame();
    const ImageRGBA image = renderer->ReadPixelsRGBA();
    const glm::ivec2 top = camera.pixel({0, 1.3f, 0});
    EXPECT_EQ(image.At(top.x, top.y), glm::u8vec4(255, 255, 0, 255));
    const glm::ivec2 side = camera.pixel({0.5f, 0, 0});
    EXPECT_NE(image.At(side.x, side.y), glm::u8vec4(255, 255, 0, 255));
}

TEST(RendererContext, CreatingWithoutAContextIsAnErrorNotACrash) {
    CW_REQUIRE_GL();
    Window* window = testing::SharedWindow();
    ASSERT_EQ(SDL_GL_MakeCurrent(window->handle(), nullptr), 0);
    std::string error;
    auto renderer = Renderer::Create({}, &error);
    ASSERT_TRUE(window->MakeCurrent());
    EXPECT_EQ(renderer, nullptr);
    EXPECT_NE(error.find("context"), std::string::npos) << error;
}

TEST_F(RendererTest, MissingFontIsReportedAtCreation) {
    std::string error;
    EXPECT_EQ(Renderer::Create({.fontPath = "/nonexistent/font.ttf"}, &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    // No font at all is allowed: text calls then draw nothing.
    auto textless = Renderer::Create({.fontPath = ""}, &error);
    ASSERT_NE(textless, nullptr) << error;
    EXPECT_EQ(textless->MeasureText("Level 1", 20.0f), glm::vec2(0, 0));
}

}  // namespace
}  // namespace cw::render
