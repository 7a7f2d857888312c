#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/input/axes.h"

namespace cw {

// Maps keyboard keys and game-controller controls onto the named axes, from data/input.json:
//   {"keys": [{"key": "Left", "axis": "Horizontal", "value": -1}, ...],
//    "padButtons": [{"button": "a", "axis": "Gas", "value": 1}, ...],
//    "padAxes": [{"control": "leftx", "axis": "Horizontal", "scale": 1}, ...]}
//    "uiKeys": [{"key": "Escape", "command": "back"}, ...],
//    "uiPadButtons": [{"button": "b", "command": "back"}, ...]}
// Key names are SDL key names ("Left", "A", "Space"); pad names are SDL game-controller names.
// A stick is snapped to -1, 0 or +1 past half travel, because the machines act only on full
// deflection. A UI command ("back", "submit", "next", "previous") goes to the screen's buttons
// instead of an axis.
class InputMap {
public:
    // Throws std::runtime_error naming the file and the JSON path of a bad entry.
    static InputMap FromFile(const std::string& path);
    static InputMap FromJsonText(const std::string& text, const std::string& label);

    void KeyChanged(Axes& axes, const std::string& keyName, bool down);
    void PadButtonChanged(Axes& axes, const std::string& button, bool down);
    // `value` in [-1, 1].
    void PadAxisMoved(Axes& axes, const std::string& control, float value);

    // The UI command of a key or pad button, or "" when it has none.
    std::string CommandForKey(const std::string& keyName) const;
    std::string CommandForPadButton(const std::string& button) const;

    // What feeds `axis` toward `sign` (-1 or +1), as written in the file, in file order: keys and
    // pad buttons whose value has that sign, and pad sticks with the direction of travel ("lefty"
    // with scale -1 feeds +1 when pushed up, which SDL reports as negative).
    struct StickDirection {
        std::string control;
        float travel = 1;  // sign of the raw stick value that feeds the axis toward `sign`
    };
    std::vector<std::string> KeysFor(const std::string& axis, float sign) const;
    std::vector<std::string> PadButtonsFor(const std::string& axis, float sign) const;
    std::vector<StickDirection> PadSticksFor(const std::string& axis, float sign) const;
    // Key and pad-button names bound to a UI command, as written.
    std::vector<std::string> KeysForCommand(const std::string& command) const;
    std::vector<std::string> PadButtonsForCommand(const std::string& command) const;

private:
    struct Binding {
        std::string input;  // lower case, for matching
        std::string name;   // as written, for showing
        std::string axis;
        float value = 1;  // keys and buttons: value while held; sticks: scale
        bool held = false;
        float current = 0;
    };
    static InputMap fromJson(const nlohmann::json& doc, const std::string& label);
    // Writes the source's sum over every binding of `axis` in the given lists.
    void recompute(Axes& axes, Axes::Source source, const std::string& axis,
                   std::initializer_list<const std::vector<Binding>*> lists);

    std::vector<Binding> keys_;
    std::vector<Binding> padButtons_;
    std::vector<Binding> padAxes_;
    struct CommandBinding {
        std::string input;  // lower case
        std::string name;   // as written
        std::string command;
    };
    std::vector<CommandBinding> uiKeys_;
    std::vector<CommandBinding> uiPadButtons_;
};

}  // namespace cw
