/*
 * Checks how UiScaler turns a screen size into one scale factor and the canvas that UI is laid out
 * on. The scale blends the width and height ratios to a reference size, the canvas is the screen
 * divided by it, and ToScreen and ToCanvas convert between the two.
 */
#include "platform/render/ui_scaler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cw::render {
namespace {

struct ScaleCase {
    const char* name;
    glm::vec2 screen;
    float match;
    float scale;
};

class UiScalerScale : public ::testing::TestWithParam<ScaleCase> {};

// The expected scale is (w / 1920)^(1 - match) * (h / 1080)^match: match 0 follows the width, 1
// the height. Values outside 0..1 are clamped, so 7 acts as 1. In portrait the two ratios are
// reciprocal and cancel to 1.
TEST_P(UiScalerScale, BlendsWidthAndHeightRatiosInLogSpace) {
    const ScaleCase& c = GetParam();
    const UiScaler scaler(c.screen, UiScaler::kReference, c.match);
    EXPECT_NEAR(scaler.scale(), c.scale, 1e-4f);
    EXPECT_NEAR(scaler.canvasSize().x, c.screen.x / c.scale, 0.05f);
    EXPECT_NEAR(scaler.canvasSize().y, c.screen.y / c.scale, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UiScalerScale,
    ::testing::Values(ScaleCase{"reference", {1920, 1080}, 0.5f, 1.0f},
                      ScaleCase{"uhd", {3840, 2160}, 0.5f, 2.0f},
                      ScaleCase{"hd720", {1280, 720}, 0.5f, 2.0f / 3.0f},
                      // 4:3: sqrt((1024/1920) * (768/1080))
                      ScaleCase{"tablet", {1024, 768}, 0.5f, 0.615840f},
                      // 20:9 phone: sqrt(1.25 * 1)
                      ScaleCase{"widePhone", {2400, 1080}, 0.5f, 1.118034f},
                      ScaleCase{"matchWidth", {1024, 768}, 0.0f, 1024.0f / 1920.0f},
                      ScaleCase{"matchHeight", {1024, 768}, 1.0f, 768.0f / 1080.0f},
                      ScaleCase{"matchClampedHigh", {1024, 768}, 7.0f, 768.0f / 1080.0f},
                      ScaleCase{"portrait", {1080, 1920}, 0.5f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiScaler, WidePhoneCanvasGrowsSidewaysAndKeepsAspect) {
    const UiScaler scaler({2400, 1080});
    // The scale of about 1.118 gives a canvas of roughly 2147 x 966.
    EXPECT_GT(scaler.canvasSize().x, 1920.0f);
    EXPECT_LT(scaler.canvasSize().y, 1080.0f);
    EXPECT_NEAR(scaler.canvasSize().x / scaler.canvasSize().y, 2400.0f / 1080.0f, 1e-4f);
}

TEST(UiScaler, ScreenAndCanvasPointsRoundTrip) {
    const UiScaler scaler({1366, 768});
    const glm::vec2 canvas{960.0f, 540.0f};
    const glm::vec2 screen = scaler.ToScreen(canvas);
    EXPECT_NEAR(scaler.ToCanvas(screen).x, canvas.x, 1e-3f);
    EXPECT_NEAR(scaler.ToCanvas(screen).y, canvas.y, 1e-3f);
    const Rect r = scaler.ToScreen(Rect{100, 50, 200, 80});
    // Position and size are both multiplied by the scale, with no offset: at about 0.711, x = 100
    // lands near 71.
    EXPECT_NEAR(r.x, 100 * scaler.scale(), 1e-3f);
    EXPECT_NEAR(r.w, 200 * scaler.scale(), 1e-3f);
    EXPECT_NEAR(scaler.ToScreenLength(40.0f), 40.0f * scaler.scale(), 1e-4f);
}

TEST(UiScaler, DegenerateSizesStayFinite) {
    for (glm::vec2 screen : {glm::vec2(0, 0), glm::vec2(-5, 100), glm::vec2(100, 0)}) {
        // Zero or negative sizes have no usable logarithm and the match is NaN, yet the scale must
        // stay above 0 because the canvas size is divided by it.
        const UiScaler scaler(screen, glm::vec2(0, 0), std::nanf(""));
        EXPECT_TRUE(std::isfinite(scaler.scale())) << screen.x << "x" << screen.y;
        EXPECT_GT(scaler.scale(), 0.0f);
        EXPECT_TRUE(std::isfinite(scaler.canvasSize().x));
    }
}

}  // namespace
}  // namespace cw::render
