#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/phone_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/stack_layout.h"
#include "platform/ui/ui_system.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {

// A 1920 x 1080 canvas: a full-screen panel with a button in its top-left corner, and a label
// that moves and narrows on phones, stacked by a layout that owns its height.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "StackLayout", "items": ["Canvas/Panel/Label"], "center": 100}],
     "children": [
      {"name": "Corner", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [100, -100], "sizeDelta": [120, 120]},
        {"type": "Image"}, {"type": "Button"}]},
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchoredPosition": [30, 0], "sizeDelta": [1400, 80]},
        {"type": "PhoneLayout", "phoneLandscape": {"size": [900, 120]},
         "portrait": {"position": [0, 0], "size": [700, 160]}},
        {"type": "Text"}]}]}]}
]})";

struct PhoneLayoutTest : ::testing::Test {
    SceneFixture f;
    void SetUp() override {
        f.addScene("S", kScene);
        f.load("S");
        f.step();
    }
    UiSystem& ui() { return f.world.GetSystem<UiSystem>(); }
    RectTransform& rect(const char* path) { return *f.find(path)->GetComponent<RectTransform>(); }
    void show(Vec2 pixels, float ratio, ScreenInsets insets = {}) {
        ui().SetScreenSize(pixels);
        ui().SetPixelsPerPoint(ratio);
        ui().SetSafeInsets(insets);
        f.step();
    }
};

}  // namespace

TEST_F(PhoneLayoutTest, TheShapeComesFromTheSizeInPointsNotInPixels) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Vec2 pixels;
        float ratio;
        ScreenShape shape;
    } cases[] = {
        {{1920, 1080}, 1, ScreenShape::Landscape},
        {{1280, 720}, 1, ScreenShape::Landscape},
        {{2532, 1170}, 3, ScreenShape::PhoneLandscape},  // 844 x 390 points
        {{2532, 1170}, 1, ScreenShape::Landscape},       // the same pixels on a monitor
        {{844, 390}, 1, ScreenShape::PhoneLandscape},
        {{1170, 2532}, 3, ScreenShape::Portrait},
        {{800, 1280}, 1, ScreenShape::Portrait},  // an upright tablet
        {{844, 390}, 0, ScreenShape::PhoneLandscape},
        {{2532, 1170}, kNaN, ScreenShape::Landscape},  // an unreadable ratio counts as one
    };
    for (const auto& c : cases) {
        ui().SetScreenSize(c.pixels);
        ui().SetPixelsPerPoint(c.ratio);
        EXPECT_EQ(ui().Shape(), c.shape) << c.pixels.x << "x" << c.pixels.y << " at " << c.ratio;
    }
}

TEST_F(PhoneLayoutTest, CanvasesLayOutInsideTheInsetsAtTheWholeScreensScale) {
    show({1920, 1080}, 1, {90, 30, 60, 45});
    const Rect safe = ui().SafeRect();
    EXPECT_FLOAT_EQ(safe.x, 90);
    EXPECT_FLOAT_EQ(safe.y, 30);
    EXPECT_FLOAT_EQ(safe.width, 1920 - 150);
    EXPECT_FLOAT_EQ(safe.height, 1080 - 75);
    // The stretched panel is the safe area; the corner button keeps its size and its distance
    // from the safe area's corner.
    const Rect panel = ui().ScreenRect(*f.find("Canvas/Panel"));
    EXPECT_FLOAT_EQ(panel.x, safe.x);
    EXPECT_FLOAT_EQ(panel.y, safe.y);
    EXPECT_FLOAT_EQ(panel.width, safe.width);
    EXPECT_FLOAT_EQ(panel.height, safe.height);
    const Rect corner = ui().ScreenRect(*f.find("Canvas/Panel/Corner"));
    EXPECT_FLOAT_EQ(corner.x, 90 + 40);
    EXPECT_FLOAT_EQ(corner.y, 30 + 40);
    EXPECT_FLOAT_EQ(corner.width, 120);
    EXPECT_TRUE(ui().Reachable(*f.find("Canvas/Panel/Corner")));

    // Negative, infinite and unreadable insets are no insets.
    show({1920, 1080}, 1, {-20, std::nanf(""), std::numeric_limits<float>::infinity(), -1});
    const Rect whole = ui().SafeRect();
    EXPECT_FLOAT_EQ(whole.x, 0);
    EXPECT_FLOAT_EQ(whole.y, 0);
    EXPECT_FLOAT_EQ(whole.width, 1920);
    EXPECT_FLOAT_EQ(whole.height, 1080);
    EXPECT_FLOAT_EQ(ui().ScreenRect(*f.find("Canvas/Panel/Corner")).x, 40);
}

TEST_F(PhoneLayoutTest, AnElementTakesThePlacementForHowThePhoneIsHeldAndGetsItsOwnBack) {
    RectTransform& label = rect("Canvas/Panel/Label");
    const auto expectPlaced = [&](const std::string& what, Vec2 position, Vec2 size) {
        EXPECT_EQ(label.anchoredPosition, position) << what;
        EXPECT_EQ(label.sizeDelta, size) << what;
    };
    // The stack owns the height; a placement without a position leaves it to the stack.
    expectPlaced("on a monitor", {30, 100}, {1400, 80});
    show({2532, 1170}, 3);
    expectPlaced("sideways", {30, 100}, {900, 120});
    show({1170, 2532}, 3);
    EXPECT_EQ(label.sizeDelta, Vec2(700, 160)) << "upright";
    EXPECT_EQ(label.anchoredPosition.x, 0) << "upright";
    show({2532, 1170}, 3);
    expectPlaced("sideways again", {30, 100}, {900, 120});
    show({1920, 1080}, 1);
    expectPlaced("back on a monitor", {30, 100}, {1400, 80});
}

TEST(PhoneLayoutLoad, APlacementWithAnUnknownKeyOrABadValueIsAnErrorThatSaysWhere) {
    const struct {
        const char* placement;
        const char* expected;
    } cases[] = {
        {R"({"position": [0, 0], "scale": 2})", "/phoneLandscape/scale: unknown key 'scale'"},
        {R"({"size": "wide"})", "/phoneLandscape/size: expected"},
        {R"([0, 0])", "/phoneLandscape: expected {"},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        f.addScene(
            "Bad",
            std::string(
                R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "A", "components": [{"type": "RectTransform"}, {"type": "PhoneLayout", "phoneLandscape": )") +
                c.placement + "}]}]}]}");
        try {
            f.load("Bad");
            ADD_FAILURE() << "loaded " << c.placement;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}
