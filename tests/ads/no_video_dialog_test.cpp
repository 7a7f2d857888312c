/*
 * Loads a dialog whose button sits two levels below its root, calls the click handler and checks
 * that the root goes while a separate object stays.
 */
#include <gtest/gtest.h>

#include "ads/no_video_alert_dialog_manager.h"
#include "ads/plugin_references_script.h"
#include "support/scene_fixture.h"

TEST(NoVideoDialog, ItsButtonClosesTheWholeDialogFromANestedObject) {
    SceneFixture f;
    f.addScene("S", R"({"objects": [
      {"name": "Dialog", "children": [{"name": "Panel", "children": [
        {"name": "Ok", "components": [{"type": "NoVideoAlertDialogManager"}]}]}]},
      {"name": "Refs", "components": [{"type": "PluginReferencesScript"}]}]})");
    f.load("S");
    ASSERT_NE(PluginReferencesScript::Instance, nullptr);
    EXPECT_FALSE(PluginReferencesScript::Instance->threshholdTime);
    f.find("Dialog/Panel/Ok")->GetComponent<NoVideoAlertDialogManager>()->okButtonClicked();
    // One frame runs before the lookup, so a removal that waits for the frame's end still counts.
    f.step();
    EXPECT_EQ(f.find("Dialog"), nullptr);
    EXPECT_NE(f.find("Refs"), nullptr);
}
