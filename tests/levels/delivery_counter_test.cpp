#include <gtest/gtest.h>

#include "levels/delivery_counter.h"
#include "levels/rope_delivery_zones.h"
#include "platform/ui/graphics.h"
#include "support/scene_fixture.h"

// The chain's counter reads "Delivered n/3" as zones take their loads, and is shown only while
// its level plays.
TEST(DeliveryCounter, CountsTheZonesThatTookALoadWhileItsLevelIsActive) {
    SceneFixture f;
    f.addScene("S", R"({"objects": [
      {"name": "Label", "active": false, "components": [{"type": "Text"}]},
      {"name": "Level", "active": false, "children": [
        {"name": "Zone1", "components": [{"type": "DropArea1", "DropPoint2": "Level/Zone2", "Droppoint3": "Level/Zone3"}]},
        {"name": "Zone2", "components": [{"type": "DropArea2", "Droppoint3": "Level/Zone3"}]},
        {"name": "Zone3", "components": [{"type": "DropPoint3"}]},
        {"name": "Counter", "components": [{"type": "DeliveryCounter", "zones": ["Level/Zone1", "Level/Zone2", "Level/Zone3"],
          "label": "Label"}]}]}]})");
    f.load("S");
    f.step();
    EXPECT_FALSE(f.find("Label")->activeSelf());
    f.find("Level")->SetActive(true);
    f.step();
    auto* text = f.find("Label")->GetComponent<cw::Text>();
    EXPECT_TRUE(f.find("Label")->activeSelf());
    EXPECT_EQ(text->text, "Delivered 0/3");
    f.find("Level/Zone1")->GetComponent<RopeDeliveryZone>()->deliveries = 1;
    f.step();
    EXPECT_EQ(text->text, "Delivered 1/3");
    // A zone that takes a second load still counts once.
    f.find("Level/Zone1")->GetComponent<RopeDeliveryZone>()->deliveries = 2;
    f.find("Level/Zone3")->GetComponent<RopeDeliveryZone>()->deliveries = 1;
    f.step();
    EXPECT_EQ(text->text, "Delivered 2/3");
    f.find("Level")->SetActive(false);
    EXPECT_FALSE(f.find("Label")->activeSelf());
}
