/*
 * Loads a canvas with three stacked items from JSON, hides them one by one and reads each item's
 * anchored position after a step. The layout is applied during the step, so every change of
 * visibility is followed by one before the checks.
 */
#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "platform/ui/stack_layout.h"
#include "support/scene_fixture.h"

using namespace cw;

// A stack of buttons closes up round its centre when one is hidden.
TEST(StackLayout, ShownItemsStackRoundTheCentreWithoutGaps) {
    SceneFixture f;
    f.addScene("S",
               R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform"},
        {"type": "StackLayout", "items": ["Canvas/Panel/A", "Canvas/Panel/B", "Canvas/Panel/C"], "center": -20, "step": 160}],
       "children": [{"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [5, 900]}]},
                    {"name": "B", "components": [{"type": "RectTransform"}]},
                    {"name": "C", "components": [{"type": "RectTransform"}]}]}]}]})");
    f.load("S");
    auto y = [&](const char* name) {
        return f.find(std::string("Canvas/Panel/") + name)
            ->GetComponent<RectTransform>()
            ->anchoredPosition.y;
    };
    f.step();
    // Three items span 2 × 160, so the first sits at −20 + 160 = 140 and the others follow 160
    // lower each.
    EXPECT_FLOAT_EQ(y("A"), 140);
    EXPECT_FLOAT_EQ(y("B"), -20);
    EXPECT_FLOAT_EQ(y("C"), -180);
    EXPECT_FLOAT_EQ(f.find("Canvas/Panel/A")->GetComponent<RectTransform>()->anchoredPosition.x,
                    5);  // x is kept

    f.find("Canvas/Panel/A")->SetActive(false);
    f.step();
    // Two items span 160: −20 + 80 = 60, then −100.
    EXPECT_FLOAT_EQ(y("B"), 60);
    EXPECT_FLOAT_EQ(y("C"), -100);
    f.find("Canvas/Panel/C")->SetActive(false);
    f.step();
    EXPECT_FLOAT_EQ(y("B"), -20);
}
