#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/input/axes.h"

namespace cw {

// Maps keyboard keys and game-controller controls onto the named axes, from data/input.json:
//   {"keys": [{"key": "Left", "axis": "Horizontal", "value": -1}, ...],
//    "padButtons": [{"button": "a", "axis": "Gas", "value": 1}, ...],
//    "padAxes": [{"control": "leftx", "axis": "Horizontal", "scale": 1}, ...]}
// Key names are SDL key names ("Left", "A", "Space"); pad names are SDL game-controller names.
// A stick is snapped to -1, 0 or +1 past half travel, because the machines act only on full
// deflection.
class InputMap {
public:
    // Throws std::runtime_error naming the file and the JSON path of a bad entry.
    static InputMap FromFile(const std::string& path);
    static InputMap FromJsonText(const std::string& text, const std::string& label);

    void KeyChanged(Axes& axes, const std::string& keyName, bool down);
    void PadButtonChanged(Axes& axes, const std::string& button, bool down);
    // `value` in [-1, 1].
    void PadAxisMoved(Axes& axes, const std::string& control, float value);

private:
    struct Binding {
        std::string input;
        std::string axis;
        float value = 1;  // keys and buttons: value while held; sticks: scale
        bool held = false;
        float current = 0;
    };
    // Writes the source's sum over every binding of `axis` in the given lists.
    void recompute(Axes& axes, Axes::Source source, const std::string& axis,
                   std::initializer_list<const std::vector<Binding>*> lists);

    std::vector<Binding> keys_;
    std::vector<Binding> padButtons_;
    std::vector<Binding> padAxes_;
};

}  // namespace cw
