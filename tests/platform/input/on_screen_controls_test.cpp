#include <gtest/gtest.h>

#include "platform/input/axes.h"
#include "platform/input/axis_stick.h"
#include "platform/ui/ui_system.h"
#include "support/scene_fixture.h"

using namespace cw;

// A 200×200 stick and a 400-wide steering control, centred at known screen points.
TEST(OnScreenControls, StickSnapsEachAxisAndSteeringStaysContinuous) {
    SceneFixture f;
    f.addScene("S",
               R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Stick", "components": [
            {"type": "RectTransform", "anchoredPosition": [-500, 0], "sizeDelta": [200, 200]},
            {"type": "Image"}, {"type": "AxisStick", "horizontalAxis": "MCLR", "verticalAxis": "MCUD"}]},
        {"name": "Wheel", "components": [
            {"type": "RectTransform", "anchoredPosition": [500, 0], "sizeDelta": [400, 100]},
            {"type": "Image"}, {"type": "SteeringControl", "axis": "Steer"}]}]}]})");
    f.load("S");
    f.step();
    UiSystem& ui = f.world.GetSystem<UiSystem>();
    const Vec2 stick{460, 540}, wheel{1460, 540};

    struct Case {
        Vec2 offset;  // screen pixels from the centre, y down
        float h, v;
    };
    const Case cases[] = {{{90, -90}, 1, 1}, {{20, 0}, 0, 0}, {{-90, 10}, -1, 0}, {{0, 95}, 0, -1}};
    ui.PointerDown({1, stick});
    for (const auto& c : cases) {
        ui.PointerMove({1, stick + c.offset});
        EXPECT_EQ(TouchInput::GetAxis("MCLR"), c.h) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(TouchInput::GetAxis("MCUD"), c.v) << c.offset.x << "," << c.offset.y;
    }
    // A second finger steers at the same time.
    ui.PointerDown({2, wheel + Vec2(100, 0)});
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Steer"), 0.5f);
    ui.PointerUp({1, stick});
    EXPECT_EQ(TouchInput::GetAxis("MCUD"), 0.0f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Steer"), 0.5f);
    ui.PointerUp({2, wheel});
    EXPECT_EQ(TouchInput::GetAxis("Steer"), 0.0f);
}

// Steering by rolling a thumb from one arrow onto the other: while both are held the newer one
// steers, and lifting either leaves the one still held in charge.
TEST(OnScreenControls, ReleasingOneOfTwoHeldArrowsLeavesTheOtherSteering) {
    SceneFixture f;
    f.addScene("S",
               R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Left", "components": [
            {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [150, 150]},
            {"type": "Image"}, {"type": "AxisHoldButton", "axis": "Steer", "value": -1}]},
        {"name": "Right", "components": [
            {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [150, 150]},
            {"type": "Image"}, {"type": "AxisHoldButton", "axis": "Steer", "value": 1}]}]}]})");
    f.load("S");
    f.step();
    UiSystem& ui = f.world.GetSystem<UiSystem>();
    GameObject& left = *f.find("Canvas/Left");
    GameObject& right = *f.find("Canvas/Right");
    for (const bool liftFirstPressed : {true, false}) {
        SCOPED_TRACE(liftFirstPressed ? "left lifted first" : "right lifted first");
        ASSERT_TRUE(ui.PressObject(left, 0));
        EXPECT_EQ(TouchInput::GetAxis("Steer"), -1.0f);
        ASSERT_TRUE(ui.PressObject(right, 1));
        EXPECT_EQ(TouchInput::GetAxis("Steer"), 1.0f);
        ASSERT_TRUE(liftFirstPressed ? ui.ReleaseObject(left, 0) : ui.ReleaseObject(right, 1));
        EXPECT_EQ(TouchInput::GetAxis("Steer"), liftFirstPressed ? 1.0f : -1.0f);
        ASSERT_TRUE(liftFirstPressed ? ui.ReleaseObject(right, 1) : ui.ReleaseObject(left, 0));
        EXPECT_EQ(TouchInput::GetAxis("Steer"), 0.0f);
    }
}
