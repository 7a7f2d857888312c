#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "support/scene_fixture.h"

using namespace cw;

// Keys and pad buttons work the screen through UI commands: "back" clicks the reachable back
// button, "submit" the focused one, "next"/"previous" walk the focus.
namespace {

// A play panel with a pause button, and a dialog (hidden at first) whose dimmed backdrop covers
// it, with a risky YES, a safe NO and a second back button on a hidden sub-panel.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
      {"name": "btnPause", "components": [
        {"type": "RectTransform", "anchoredPosition": [800, 400], "sizeDelta": [100, 100]},
        {"type": "Image"}, {"type": "Button", "command": "back"}]}]},
    {"name": "Dialog", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}],
     "children": [
      {"name": "btnYes", "components": [
        {"type": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [300, 100]},
        {"type": "Image"}, {"type": "Button"}]},
      {"name": "btnNo", "components": [
        {"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [300, 100]},
        {"type": "Image"}, {"type": "Button", "command": "back", "defaultFocus": true}]},
      {"name": "More", "active": false, "children": [
        {"name": "btnClose", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [300, 100]},
          {"type": "Image"}, {"type": "Button", "command": "back", "defaultFocus": true}]}]}]}
  ]}
]})";

struct UiCommands : ::testing::Test {
    SceneFixture f;
    std::vector<std::string> clicks;
    void SetUp() override {
        f.addScene("S", kScene);
        f.load("S");
        for (const char* path : {"Canvas/Play/btnPause", "Canvas/Dialog/btnYes",
                                 "Canvas/Dialog/btnNo", "Canvas/Dialog/More/btnClose"})
            f.find(path)->GetComponent<Button>()->onClick.AddListener(
                [this, path] { clicks.push_back(path); });
        f.step();
    }
    UiSystem& ui() { return f.world.GetSystem<UiSystem>(); }
    std::string focused() {
        GameObject* o = ui().Focused();
        return o ? o->path() : "";
    }
};

}  // namespace

TEST_F(UiCommands, BackClicksOnlyTheBackButtonThatCanBeReached) {
    // In play: no focus, so Enter and the arrows are left to the machines; back pauses.
    EXPECT_EQ(focused(), "");
    EXPECT_FALSE(ui().Command("submit"));
    EXPECT_FALSE(ui().Command("next"));
    EXPECT_TRUE(ui().Command("back"));
    EXPECT_EQ(clicks, std::vector<std::string>{"Canvas/Play/btnPause"});

    // The dialog covers the pause button: back is the dialog's NO, never the hidden close.
    f.find("Canvas/Dialog")->SetActive(true);
    clicks.clear();
    EXPECT_TRUE(ui().Command("back"));
    EXPECT_EQ(clicks, std::vector<std::string>{"Canvas/Dialog/btnNo"});
    EXPECT_FALSE(ui().Command("unknown"));
}

TEST_F(UiCommands, SubmitClicksTheSafeDefaultUntilTheFocusIsMoved) {
    f.find("Canvas/Dialog")->SetActive(true);
    EXPECT_EQ(focused(), "Canvas/Dialog/btnNo");
    EXPECT_TRUE(ui().Command("submit"));
    EXPECT_EQ(clicks, std::vector<std::string>{"Canvas/Dialog/btnNo"});

    // Reading order is YES, NO: previous from NO is YES, and the walk wraps round.
    EXPECT_TRUE(ui().Command("previous"));
    EXPECT_EQ(focused(), "Canvas/Dialog/btnYes");
    EXPECT_TRUE(ui().Command("next"));
    EXPECT_TRUE(ui().Command("next"));
    EXPECT_EQ(focused(), "Canvas/Dialog/btnYes");

    // A focus that can no longer be reached falls back to the panel's default: the first one
    // laid out that is shown.
    f.find("Canvas/Dialog/More")->SetActive(true);
    f.find("Canvas/Dialog/btnYes")->SetActive(false);
    EXPECT_EQ(focused(), "Canvas/Dialog/btnNo");
    f.find("Canvas/Dialog/btnNo")->SetActive(false);
    EXPECT_EQ(focused(), "Canvas/Dialog/More/btnClose");
}
