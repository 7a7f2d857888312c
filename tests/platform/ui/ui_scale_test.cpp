#include <gtest/gtest.h>

#include "platform/input/on_screen_controls.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fit_in_parent.h"
#include "platform/ui/ui_system.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {

// A 1920 x 1080 canvas: a scaled group with a label, a wide bar and text that fit themselves in,
// and a panel of on-screen controls in the bottom corners, the forks' hold trigger over the gas.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "OnScreenControls"}], "children": [
    {"name": "Group", "scale": [2, 2, 1], "components": [
      {"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [200, 100]}],
     "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchoredPosition": [50, 0], "sizeDelta": [40, 20]},
        {"type": "Text"}]}]},
    {"name": "Bar", "components": [
      {"type": "RectTransform", "sizeDelta": [1600, 200]}, {"type": "FitInParent", "margin": 40}]},
    {"name": "Words", "components": [
      {"type": "RectTransform", "sizeDelta": [1600, 200]},
      {"type": "FitInParent", "margin": 40, "rewrap": true}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
      {"name": "Left", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [130, 130], "sizeDelta": [150, 150]},
        {"type": "Image"}, {"type": "AxisHoldButton", "axis": "Steer", "value": -1}]},
      {"name": "Right", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [310, 130], "sizeDelta": [150, 150]},
        {"type": "Image"}, {"type": "AxisHoldButton", "axis": "Steer", "value": 1}]},
      {"name": "Recover", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [130, -130], "sizeDelta": [150, 150]},
        {"type": "Image"}, {"type": "Button"}]},
      {"name": "Gas", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-130, 150], "sizeDelta": [150, 150]},
        {"type": "Image"}, {"type": "AxisHoldButton", "axis": "GasBrake"}]},
      {"name": "Forks", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-130, 330], "sizeDelta": [150, 150]},
        {"type": "Image"}, {"type": "PointerEventTrigger"}]}]},
    {"name": "Pause", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-100, -100], "sizeDelta": [120, 120]},
      {"type": "Image"}, {"type": "Button"}]}]}
]})";

struct UiScale : ::testing::Test {
    SceneFixture f;
    void SetUp() override {
        f.addScene("S", kScene);
        f.load("S");
        f.step();
    }
    UiSystem& ui() { return f.world.GetSystem<UiSystem>(); }
    Rect rect(const char* path) { return ui().ScreenRect(*f.find(path)); }
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

}  // namespace

TEST_F(UiScale, AScaleGrowsAnElementAndWhatIsInItAboutItsPivotTextIncluded) {
    // The group's pivot sits at (1060, 540) on screen; doubled, it spans 400 x 200 around it.
    ExpectRect(rect("Canvas/Group"), 860, 440, 400, 200);
    // The label, 50 right of the group's centre, is twice as far and twice as large.
    ExpectRect(rect("Canvas/Group/Label"), 1060 + 100 - 40, 540 - 20, 80, 40);
    EXPECT_FLOAT_EQ(ui().CanvasScale(*f.find("Canvas/Group/Label")), 2.0f);
}

TEST_F(UiScale, WideElementsFitANarrowScreenByShrinkingOrByRewrapping) {
    // A portrait 800 x 1280 screen is 1138 canvas units wide.
    ui().SetScreenSize({800, 1280});
    f.step();
    const float canvasWidth =
        800 / f.find("Canvas")->GetComponent<Canvas>()->ScaleFactor({800, 1280});
    const float s = f.find("Canvas")->GetComponent<Canvas>()->ScaleFactor({800, 1280});
    const Rect bar = rect("Canvas/Bar"), words = rect("Canvas/Words");
    EXPECT_NEAR(bar.width / s, canvasWidth - 80, 0.1f);
    EXPECT_NEAR(bar.height / s, 200 * (canvasWidth - 80) / 1600, 0.1f) << "shrinks evenly";
    EXPECT_NEAR(words.width / s, canvasWidth - 80, 0.1f);
    EXPECT_NEAR(words.height / s, 200, 0.1f) << "keeps its height for the extra lines";
    // Back on a wide screen both take their authored size again.
    ui().SetScreenSize({1920, 1080});
    f.step();
    EXPECT_NEAR(rect("Canvas/Bar").width, 1600, 0.01f);
    EXPECT_NEAR(rect("Canvas/Words").width, 1600, 0.01f);
}

TEST_F(UiScale, ControlsFollowSizeOpacityAndHandednessAtOnceWithoutCompounding) {
    PlayerSettings& settings = PlayerSettings::Current();
    settings.Set(Setting::ControlSize, 125);
    settings.Set(Setting::ControlOpacity, 50);
    f.step();  // the next frame shows it
    // Grown from the corner: the distance from the edges grows with the size.
    ExpectRect(rect("Canvas/Panel/Left"), 162.5f - 93.75f, 1080 - 162.5f - 93.75f, 187.5f, 187.5f);
    EXPECT_FLOAT_EQ(ui().GroupAlpha(*f.find("Canvas/Panel/Left")), 0.5f);
    // A hold button that calls operations (the stacker's forks) is a control like the others.
    ExpectRect(rect("Canvas/Panel/Forks"), 1920 - 162.5f - 93.75f, 1080 - 412.5f - 93.75f, 187.5f,
               187.5f);
    EXPECT_FLOAT_EQ(ui().GroupAlpha(*f.find("Canvas/Panel/Forks")), 0.5f);
    // The recover button sits beside the hold buttons and goes with them; the pause button
    // is no on-screen control.
    EXPECT_NEAR(rect("Canvas/Panel/Recover").width, 187.5f, 0.01f);
    ExpectRect(rect("Canvas/Pause"), 1920 - 160, 40, 120, 120);
    EXPECT_FLOAT_EQ(ui().GroupAlpha(*f.find("Canvas/Pause")), 1.0f);

    settings.Set(Setting::LeftHanded, 1);
    f.step();
    f.step();
    // Sides swapped, each group in its own order: steering on the right with its left arrow
    // still on the left, gas on the left, all at the same heights; recover keeps its corner.
    ExpectRect(rect("Canvas/Panel/Left"), 1920 - 387.5f - 93.75f, 1080 - 162.5f - 93.75f, 187.5f,
               187.5f);
    ExpectRect(rect("Canvas/Panel/Right"), 1920 - 162.5f - 93.75f, 1080 - 162.5f - 93.75f, 187.5f,
               187.5f);
    ExpectRect(rect("Canvas/Panel/Gas"), 162.5f - 93.75f, 1080 - 187.5f - 93.75f, 187.5f, 187.5f);
    ExpectRect(rect("Canvas/Panel/Forks"), 162.5f - 93.75f, 1080 - 412.5f - 93.75f, 187.5f, 187.5f);
    EXPECT_LT(rect("Canvas/Panel/Recover").x, 960);

    settings.Set(Setting::ControlSize, 100);
    settings.Set(Setting::ControlOpacity, 100);
    settings.Set(Setting::LeftHanded, 0);
    f.step();
    ExpectRect(rect("Canvas/Panel/Left"), 55, 1080 - 205, 150, 150);
    EXPECT_FLOAT_EQ(ui().GroupAlpha(*f.find("Canvas/Panel/Left")), 1.0f);
}
