#include <gtest/gtest.h>

#include "platform/input/axes.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {
// Two canvases with a full-screen-centred button each; the overlay's sorting order decides.
const char* kScene = R"({"objects": [
  {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
    {"name": "Cover", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 200]},
      {"type": "CanvasGroup", "alpha": 1},
      {"type": "Image"}, {"type": "Button"}]}]},
  {"name": "Under", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
    {"name": "Btn", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 200]},
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Gas", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-100, 100], "sizeDelta": [150, 150]},
      {"type": "Image"}, {"type": "AxisHoldButton", "axis": "Vertical", "value": 1}]}]}
]})";

struct UiFixture : ::testing::Test {
    SceneFixture f;
    int underClicks = 0, topClicks = 0;
    void SetUp() override {
        f.addScene("S", kScene);
        f.load("S");
        f.find("Under/Btn")->GetComponent<Button>()->onClick.AddListener([this] { ++underClicks; });
        f.find("Top/Cover")->GetComponent<Button>()->onClick.AddListener([this] { ++topClicks; });
        f.step();
    }
    UiSystem& ui() { return f.world.GetSystem<UiSystem>(); }
    void clickAt(Vec2 p) {
        ui().PointerDown({1, p});
        ui().PointerUp({1, p});
    }
};
}  // namespace

TEST_F(UiFixture, HigherSortingOrderTakesTheClick) {
    clickAt({960, 540});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(underClicks, 0);
    // A transparent canvas group lets pointers through to what lies below.
    f.find("Top/Cover")->GetComponent<CanvasGroup>()->alpha = 0;
    clickAt({960, 540});
    EXPECT_EQ(underClicks, 1);
    // Outside both: nothing, and the press is reported as not taken, so it may turn a view.
    EXPECT_FALSE(ui().PointerDown({2, {10, 10}}));
    EXPECT_TRUE(ui().PointerDown({3, {960, 540}}));
    ui().PointerUp({3, {10, 10}});  // let go elsewhere: no click
    clickAt({10, 10});
    EXPECT_EQ(topClicks + underClicks, 2);
}

TEST_F(UiFixture, ScreenRectsScaleFromTheReferenceResolution) {
    ui().SetScreenSize({960, 540});
    const Rect r = ui().ScreenRect(*f.find("Under/Btn"));
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 100);
    EXPECT_FLOAT_EQ(r.x, 380);
    EXPECT_FLOAT_EQ(r.y, 220);
    // Anchored to the bottom-right corner: y grows downwards on screen.
    const Rect gas = ui().ScreenRect(*f.find("Under/Gas"));
    EXPECT_FLOAT_EQ(gas.center().x, 960 - 50);
    EXPECT_FLOAT_EQ(gas.center().y, 540 - 50);
}

TEST_F(UiFixture, HoldButtonWritesItsAxisWhilePressed) {
    GameObject* gas = f.find("Under/Gas");
    EXPECT_TRUE(ui().PressObject(*gas, 3));
    EXPECT_EQ(TouchInput::GetAxis("Vertical"), 1.0f);
    EXPECT_TRUE(ui().ReleaseObject(*gas, 3));
    EXPECT_EQ(TouchInput::GetAxis("Vertical"), 0.0f);
    // Hiding the control under a held finger releases its axis.
    ui().PressObject(*gas, 3);
    gas->SetActive(false);
    EXPECT_EQ(TouchInput::GetAxis("Vertical"), 0.0f);
}

TEST_F(UiFixture, ScriptedClickOnACoveredButtonMisses) {
    EXPECT_FALSE(ui().ClickObject(*f.find("Under/Btn")));
    EXPECT_EQ(underClicks, 0);
    EXPECT_TRUE(ui().ClickObject(*f.find("Top/Cover")));
    EXPECT_EQ(topClicks, 1);
}

TEST_F(UiFixture, CanvasScaleIsTheSameForTextAndRectsAtAnyAspect) {
    for (Vec2 screen : {Vec2(1920, 1080), Vec2(1024, 768), Vec2(2340, 1080)}) {
        ui().SetScreenSize(screen);
        const GameObject& btn = *f.find("Under/Btn");
        // A 400-unit-wide button is 400 × the canvas scale pixels wide; text uses that scale too.
        EXPECT_FLOAT_EQ(ui().ScreenRect(btn).width, 400 * ui().CanvasScale(btn)) << screen.x;
    }
    EXPECT_FLOAT_EQ(ui().CanvasScale(*f.world.CreateObject("loose")), 1.0f);
}
