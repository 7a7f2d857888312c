#include "platform/render/resolution_governor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace cw::render {
namespace {

constexpr int kWidth = 1280, kHeight = 720;  // within the default pixel budget
constexpr double kTarget = 1.0 / 30.0;

// Feeds `frames` frames of `seconds` each and returns every scale handed back.
std::vector<float> Feed(ResolutionGovernor& g, int frames, double seconds, float setting = 1.0f,
                        int width = kWidth, int height = kHeight) {
    std::vector<float> scales;
    for (int i = 0; i < frames; ++i) scales.push_back(g.Update(seconds, width, height, setting));
    return scales;
}

int Changes(const std::vector<float>& scales) {
    int changes = 0;
    for (std::size_t i = 1; i < scales.size(); ++i) changes += scales[i] != scales[i - 1] ? 1 : 0;
    return changes;
}

TEST(ResolutionGovernor, LowersWhileFramesRunOverBudgetDownToTheFloor) {
    ResolutionGovernor g;
    EXPECT_FLOAT_EQ(g.Update(kTarget * 0.5, kWidth, kHeight, 1.0f), 1.0f);
    // A few slow frames are not yet a trend.
    const std::vector<float> first = Feed(g, 5, kTarget * 1.5);
    EXPECT_FLOAT_EQ(first.back(), 1.0f);
    const std::vector<float> slow = Feed(g, 40, kTarget * 1.5);
    EXPECT_LT(slow.back(), 1.0f);
    // Each change is one step, never a jump.
    for (std::size_t i = 1; i < slow.size(); ++i)
        EXPECT_LE(slow[i - 1] - slow[i], ResolutionGovernorConfig{}.stepDown + 1e-6f);
    Feed(g, 400, kTarget * 3.0);
    EXPECT_FLOAT_EQ(g.scale(), ResolutionGovernorConfig{}.minScale);
}

TEST(ResolutionGovernor, RaisesWhenThereIsRoomButSlowerThanItLowers) {
    ResolutionGovernor g;
    Feed(g, 400, kTarget * 3.0);
    ASSERT_FLOAT_EQ(g.scale(), 0.5f);
    const std::vector<float> fast = Feed(g, 100, kTarget * 0.4);
    EXPECT_GT(fast.back(), 0.5f);
    EXPECT_LT(fast.back(), 0.7f);  // one or two small steps in 100 frames, not straight back up
    Feed(g, 2000, kTarget * 0.4);
    EXPECT_FLOAT_EQ(g.scale(), 1.0f);
}

TEST(ResolutionGovernor, HoldsItsScaleForFramesAroundTheThreshold) {
    const double around[] = {kTarget * 0.95, kTarget * 1.05};
    const struct {
        const char* name;
        double low, high;
    } cases[] = {
        {"just under and just over the target", around[0], around[1]},
        {"between room and the target", kTarget * 0.75, kTarget * 0.95},
        {"steady just over, steady under by turns", kTarget * 1.02, kTarget * 0.9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResolutionGovernor g;
        Feed(g, 400, kTarget * 3.0);
        Feed(g, 150, kTarget * 0.4);  // settles somewhere in the middle
        const float start = g.scale();
        std::vector<float> scales;
        for (int i = 0; i < 1000; ++i)
            scales.push_back(g.Update(i % 2 == 0 ? c.low : c.high, kWidth, kHeight, 1.0f));
        // Alternating frames average out under the target: at most one step, never back and forth.
        EXPECT_LE(Changes(scales), 1) << "from " << start << " to " << scales.back();
    }
}

TEST(ResolutionGovernor, AStallDoesNotLowerTheScale) {
    ResolutionGovernor g;
    Feed(g, 30, kTarget * 0.5);
    Feed(g, 1, 2.0);  // a scene loading
    const std::vector<float> after = Feed(g, 30, kTarget * 0.5);
    EXPECT_EQ(Changes(after), 0);
    EXPECT_FLOAT_EQ(after.back(), 1.0f);
}

TEST(ResolutionGovernor, NeverExceedsThePlayersSetting) {
    const struct {
        float setting, floor;  // the floor gives way to a setting below it
    } cases[] = {{0.8f, 0.5f}, {0.3f, 0.3f}, {1.0f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        ResolutionGovernor g;
        for (float s : Feed(g, 2000, kTarget * 0.2, c.setting)) EXPECT_LE(s, c.setting);
        EXPECT_FLOAT_EQ(g.scale(), c.setting);
        Feed(g, 400, kTarget * 3.0, c.setting);
        EXPECT_FLOAT_EQ(g.scale(), c.floor);
    }
    // Lowering the setting while at full scale takes effect on the next frame.
    ResolutionGovernor g;
    Feed(g, 10, kTarget * 0.2, 1.0f);
    EXPECT_FLOAT_EQ(g.Update(kTarget * 0.2, kWidth, kHeight, 0.6f), 0.6f);
}

TEST(ResolutionGovernor, PixelBudgetCapsAPhonesDrawable) {
    // 2532 x 1170 at ratio 3 is 2.96 million pixels; the budget is a 1080p desktop's.
    const float cap = ResolutionGovernor::BudgetScale(1920.0 * 1080.0, 2532, 1170);
    EXPECT_NEAR(cap, std::sqrt(1920.0 * 1080.0 / (2532.0 * 1170.0)), 1e-6);
    EXPECT_LE(2532.0 * cap * 1170.0 * cap, 1920.0 * 1080.0 * 1.0001);
    EXPECT_FLOAT_EQ(ResolutionGovernor::BudgetScale(1920.0 * 1080.0, 1920, 1080), 1.0f);
    EXPECT_FLOAT_EQ(ResolutionGovernor::BudgetScale(1920.0 * 1080.0, 844, 390), 1.0f);

    ResolutionGovernor g;
    const std::vector<float> fast = Feed(g, 2000, kTarget * 0.2, 1.0f, 2532, 1170);
    for (float s : fast) EXPECT_LE(s, cap);
    EXPECT_FLOAT_EQ(fast.back(), cap);
    // The player's setting below the budget's cap is the lower limit of the two.
    EXPECT_FLOAT_EQ(g.Update(kTarget * 0.2, 2532, 1170, 0.5f), 0.5f);
}

TEST(ResolutionGovernor, IgnoresTimesAndSizesThatSayNothing) {
    ResolutionGovernor g;
    Feed(g, 400, kTarget * 3.0);
    const float held = g.scale();
    EXPECT_FLOAT_EQ(g.Update(kTarget * 0.2, 0, 0, 1.0f), held);  // a minimised window
    for (double t : {-1.0, std::nan(""), HUGE_VAL}) {
        EXPECT_FLOAT_EQ(g.Update(t, kWidth, kHeight, 1.0f), held);
        EXPECT_TRUE(std::isfinite(g.smoothedFrameSeconds()));
    }
    EXPECT_FLOAT_EQ(g.Update(kTarget, kWidth, kHeight, std::nanf("")), held);
}

}  // namespace
}  // namespace cw::render
