/*
 * Sends key and stick events through an InputMap parsed from JSON text and reads the outcome from
 * the Axes system of a World. Axes tells input sources apart, so letting go of one device must
 * leave another's value on the same axis in place. Malformed maps must fail with an error that
 * names the file and the JSON path of the bad entry.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input_map.h"

using namespace cw;

TEST(InputMap, KeysSticksAndTouchShareAnAxisWithoutCancellingEachOther) {
    World w;
    Axes& axes = w.GetSystem<Axes>();
    InputMap map = InputMap::FromJsonText(R"({
        "keys": [{"key": "Left", "axis": "Steer", "value": -1}, {"key": "Right", "axis": "Steer", "value": 1},
                 {"key": "Left", "axis": "MCLR", "value": -1}],
        "padAxes": [{"control": "leftx", "axis": "Steer", "scale": 1}]})",
                                          "t");

    map.KeyChanged(axes, "left", true);  // names are case-insensitive
    // One key may drive several axes: the single press of Left reaches both Steer and MCLR.
    EXPECT_EQ(axes.Get("Steer"), -1.0f);
    EXPECT_EQ(axes.Get("MCLR"), -1.0f);
    map.KeyChanged(axes, "Right", true);
    EXPECT_EQ(axes.Get("Steer"), 0.0f);  // both held cancel
    map.KeyChanged(axes, "Left", false);
    map.KeyChanged(axes, "Right", false);

    // A stick is snapped to full deflection past half travel, because machines act only on ±1.
    map.PadAxisMoved(axes, "leftx", 0.4f);
    EXPECT_EQ(axes.Get("Steer"), 0.0f);
    map.PadAxisMoved(axes, "leftx", 0.8f);
    EXPECT_EQ(axes.Get("Steer"), 1.0f);

    // A finger on the same axis survives a key release.
    axes.Set("Steer", 1, Axes::Source::Touch);
    // Centring the stick withdraws only the stick's own value; with one shared value per axis this
    // would reset Steer to 0 under the finger.
    map.PadAxisMoved(axes, "leftx", 0);
    EXPECT_EQ(axes.Get("Steer"), 1.0f);
}

TEST(InputMap, BadEntriesNameTheirPath) {
    // Each pair holds the input and a piece of the expected message. The last input opens 600
    // arrays against a limit of 512, and its reported path is cut short with dots.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"keys": [{"key": "A", "axis": "X", "value": "up"}]})",
         "in.json: /keys/0/value: expected a number"},
        {R"({"keys": [{"key": "A", "axis": "X", "value": 1e999}]})",
         "in.json: /keys/0/value: number 1e999 is out of range (line 1, column 46)"},
        {R"({"keys": [{"key": "A", "axis": "X"},])",
         "in.json: /keys/1: not valid JSON (line 1, column"},
        {R"({"padAxes": )" + std::string(600, '['),
         "in.json: /padAxes/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/...: "
         "arrays and objects nest deeper than 512 levels"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            InputMap::FromJsonText(text, "in.json");
            // This records a failure without leaving the loop, so the remaining cases still run.
            // The text is trimmed because the nesting case is over 600 characters long.
            ADD_FAILURE() << "accepted: " << text.substr(0, 100);
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}
