#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "machines/pallet_stacker/pallet_stacker.h"
#include "platform/core/transform.h"
#include "platform/input/axes.h"
#include "platform/ui/ui_system.h"
#include "support/scene_fixture.h"

namespace {

constexpr double kStep = 0.02;      // one physics step a frame
constexpr float kForkStep = 0.04f;  // moveSpeed 2 over one physics step

// A jack whose forks start at local y 0.5 under a turned chassis (so "up" is the forks' own
// axis, not the world's), with its two hold buttons bound on a canvas and axis limits 0..1.5.
const char* kScene = R"({"objects": [
  {"name": "Jack", "rotation": [0, 40, 0], "components": [
    {"type": "PalletJack", "lifter": "Jack/Forks", "minHand": 0, "maxHand": 1.5}],
   "children": [{"name": "Forks", "position": [0, 0.5, 0]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Up", "components": [
      {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [150, 150]},
      {"type": "Image"},
      {"type": "PointerEventTrigger",
       "onPointerDown": [{"target": "Jack", "component": "PalletJack", "op": "UpPointerDown"}],
       "onPointerUp": [{"target": "Jack", "component": "PalletJack", "op": "UpPointerUp"}]}]},
    {"name": "Down", "components": [
      {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [150, 150]},
      {"type": "Image"},
      {"type": "PointerEventTrigger",
       "onPointerDown": [{"target": "Jack", "component": "PalletJack", "op": "DownPointerDown"}],
       "onPointerUp": [{"target": "Jack", "component": "PalletJack", "op": "DownPointerUp"}]}]}]}
]})";

class Jack : public ::testing::Test {
protected:
    void SetUp() override {
        f.addScene("S", kScene);
        f.load("S");
        forks = f.find("Jack/Forks")->transform();
        jack = f.find("Jack")->GetComponent<PalletJack>();
        f.step(1, kStep);
    }
    cw::UiSystem& ui() { return f.world.GetSystem<cw::UiSystem>(); }
    // One finger per button, so both can be held at once.
    static int finger(const char* button) { return std::string(button) == "Canvas/Up" ? 1 : 2; }
    void press(const char* button) {
        ASSERT_TRUE(ui().PressObject(*f.find(button), finger(button)));
    }
    void release(const char* button) { ui().ReleaseObject(*f.find(button), finger(button)); }
    void run(int steps, float axis = 0) {
        cw::TouchInput::SetAxis("PalletHand", axis);
        f.step(steps, kStep);
    }
    float y() const { return forks->localPosition().y; }

    SceneFixture f;
    cw::Transform* forks = nullptr;
    PalletJack* jack = nullptr;
};

TEST_F(Jack, ButtonsAndAxisEachStopAtTheirOwnLimits) {
    struct Case {
        const char* button;  // held, or null for the axis alone
        float axis;
        float limit;
        float direction;
    };
    const Case cases[] = {{"Canvas/Up", 0, PalletJack::kButtonTop, 1},
                          {"Canvas/Down", 0, PalletJack::kButtonBottom, -1},
                          {nullptr, 1, 1.5f, 1},
                          {nullptr, -1, 0, -1},
                          {"Canvas/Up", 0, PalletJack::kButtonTop, 1}};
    for (const Case& c : cases) {
        if (c.button) press(c.button);
        run(200, c.axis);
        if (c.button) release(c.button);
        const char* what = c.button ? c.button : "axis";
        // Reached, and passed by less than one step.
        EXPECT_GE(c.direction * (y() - c.limit), -1e-4f) << what;
        EXPECT_LT(std::abs(y() - c.limit), kForkStep + 1e-4f) << what;
        EXPECT_NEAR(forks->localPosition().x, 0, 1e-4) << "along the forks' own up axis";
        EXPECT_NEAR(forks->localPosition().z, 0, 1e-4) << "along the forks' own up axis";
    }
    EXPECT_FALSE(jack->moveUp);
    EXPECT_FALSE(jack->moveDown);
}

TEST_F(Jack, ButtonHeldAtItsStopEndsTheStepSoTheAxisCannotMoveTheForks) {
    forks->setLocalPosition({0, PalletJack::kButtonTop, 0});
    press("Canvas/Up");
    run(20, -1);
    EXPECT_FLOAT_EQ(y(), PalletJack::kButtonTop);
    release("Canvas/Up");
    run(1, -1);
    EXPECT_NEAR(y(), PalletJack::kButtonTop - kForkStep, 1e-5);

    forks->setLocalPosition({0, PalletJack::kButtonBottom, 0});
    press("Canvas/Down");
    run(20, 1);
    EXPECT_FLOAT_EQ(y(), PalletJack::kButtonBottom);
}

TEST_F(Jack, AxisShortOfFullDoesNothingAndAButtonWithTheAxisMovesTwiceAsFast) {
    run(10, 0.5f);
    EXPECT_FLOAT_EQ(y(), 0.5f);
    EXPECT_EQ(jack->StateHand, 0);
    press("Canvas/Up");
    run(1, 1);
    EXPECT_NEAR(y(), 0.5f + 2 * kForkStep, 1e-5);
    // The up and down buttons together cancel; the axis still moves.
    press("Canvas/Down");
    run(1, 0);
    EXPECT_NEAR(y(), 0.5f + 2 * kForkStep, 1e-5);
}

TEST_F(Jack, HidingTheButtonsUnderAHeldFingerStopsTheForks) {
    press("Canvas/Up");
    run(1);
    f.find("Canvas")->SetActive(false);
    const float stopped = y();
    run(5);
    EXPECT_FLOAT_EQ(y(), stopped);
    EXPECT_FALSE(jack->moveUp);
}

TEST_F(Jack, HeldButtonLogsTheForksWorldHeight) {
    press("Canvas/Up");
    run(1);
    EXPECT_TRUE(f.log.contains("Lifter y: 0.5")) << "logged before the step moves them";
}

}  // namespace
