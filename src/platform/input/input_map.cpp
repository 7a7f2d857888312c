/*
 * Loads the key and pad bindings from JSON, turns input events into axis values and answers which
 * controls feed an axis or command. Each binding remembers its own current contribution; an event
 * updates the bindings of that input, and recompute then adds up the contributions to the axis and
 * writes the total under the Keyboard or Gamepad source. Input names are matched in lower case,
 * while the names returned for display keep the file's spelling. UI commands are only looked up
 * here and never touch an axis.
 */
#include "platform/input/input_map.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/json_file.h"

namespace cw {
namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Keys and pad buttons are looked up the same way, each in its own list.
template <class CommandList>
std::string commandFor(const CommandList& list, const std::string& input) {
    const std::string name = lower(input);
    // The first match in file order wins, so a second command for the same input is not reached.
    for (const auto& c : list)
        if (c.input == name) return c.command;
    return "";
}

template <class BindingList>
std::vector<std::string> namesFor(const BindingList& list, const std::string& axis, float sign) {
    std::vector<std::string> out;
    // The product is positive only when both signs agree: value -1 with sign -1 gives 1 and
    // matches, while a binding with value 0 matches neither direction.
    for (const auto& b : list)
        if (b.axis == axis && b.value * sign > 0) out.push_back(b.name);
    return out;
}

template <class CommandList>
std::vector<std::string> namesForCommand(const CommandList& list, const std::string& command) {
    std::vector<std::string> out;
    for (const auto& c : list)
        if (c.command == command) out.push_back(c.name);
    return out;
}

}  // namespace

InputMap InputMap::FromFile(const std::string& path) { return fromJson(ReadJsonFile(path), path); }

InputMap InputMap::FromJsonText(const std::string& text, const std::string& label) {
    return fromJson(ParseJsonText(text, label), label);
}

InputMap InputMap::fromJson(const nlohmann::json& doc, const std::string& label) {
    if (!doc.is_object()) throw std::runtime_error(label + ": /: expected an object");
    InputMap map;
    auto read = [&](const char* list, const char* inputKey, const char* valueKey,
                    std::vector<Binding>& out) {
        // A missing list is accepted and leaves its bindings empty; a list of the wrong type or a
        // bad entry throws.
        if (!doc.contains(list)) return;
        const auto& entries = doc[list];
        if (!entries.is_array())
            throw std::runtime_error(label + ": /" + list + ": expected an array");
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string where = label + ": /" + list + "/" + std::to_string(i);
            const auto& e = entries[i];
            if (!e.is_object() || !e.contains(inputKey) || !e[inputKey].is_string() ||
                !e.contains("axis") || !e["axis"].is_string())
                throw std::runtime_error(where + ": expected {\"" + std::string(inputKey) +
                                         "\": name, \"axis\": name, \"" + valueKey + "\": number}");
            Binding b;
            b.name = e[inputKey].get<std::string>();
            b.input = lower(b.name);
            b.axis = e["axis"].get<std::string>();
            // The number may be left out, in which case the binding keeps its default of 1.
            if (e.contains(valueKey)) {
                if (!e[valueKey].is_number())
                    throw std::runtime_error(where + "/" + valueKey + ": expected a number");
                b.value = e[valueKey].get<float>();
            }
            out.push_back(b);
        }
    };
    read("keys", "key", "value", map.keys_);
    read("padButtons", "button", "value", map.padButtons_);
    read("padAxes", "control", "scale", map.padAxes_);
    // Command entries carry no number and go into a different type, so they have their own reader.
    auto readCommands = [&](const char* list, const char* inputKey, auto& out) {
        if (!doc.contains(list)) return;
        const auto& entries = doc[list];
        if (!entries.is_array())
            throw std::runtime_error(label + ": /" + list + ": expected an array");
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            if (!e.is_object() || !e.contains(inputKey) || !e[inputKey].is_string() ||
                !e.contains("command") || !e["command"].is_string())
                throw std::runtime_error(label + ": /" + list + "/" + std::to_string(i) +
                                         ": expected {\"" + inputKey +
                                         "\": name, \"command\": name}");
            const std::string name = e[inputKey].get<std::string>();
            out.push_back({lower(name), name, e["command"].get<std::string>()});
        }
    };
    readCommands("uiKeys", "key", map.uiKeys_);
    readCommands("uiPadButtons", "button", map.uiPadButtons_);
    return map;
}

void InputMap::recompute(Axes& axes, Axes::Source source, const std::string& axis,
                         std::initializer_list<const std::vector<Binding>*> lists) {
    // Summed afresh from the bindings, because Set replaces the source's previous value. With Left
    // (-1) and Right (+1) held the axis gets 0, and letting go of Left gives 1.
    float sum = 0;
    for (const auto* list : lists)
        for (const auto& b : *list)
            if (b.axis == axis) sum += b.current;
    axes.Set(axis, std::clamp(sum, -1.0f, 1.0f), source);
}

void InputMap::KeyChanged(Axes& axes, const std::string& keyName, bool down) {
    const std::string key = lower(keyName);
    for (auto& b : keys_) {
        // A repeated down event for a held key changes nothing. The loop does not stop at a match,
        // since one key may drive several axes.
        if (b.input != key || b.held == down) continue;
        b.held = down;
        b.current = down ? b.value : 0.0f;
        recompute(axes, Axes::Source::Keyboard, b.axis, {&keys_});
    }
}

void InputMap::PadButtonChanged(Axes& axes, const std::string& button, bool down) {
    const std::string name = lower(button);
    // Buttons and sticks share the pad source, so both lists feed one sum per axis.
    for (auto& b : padButtons_) {
        if (b.input != name || b.held == down) continue;
        b.held = down;
        b.current = down ? b.value : 0.0f;
        recompute(axes, Axes::Source::Gamepad, b.axis, {&padButtons_, &padAxes_});
    }
}

void InputMap::PadAxisMoved(Axes& axes, const std::string& control, float value) {
    const std::string name = lower(control);
    for (auto& b : padAxes_) {
        if (b.input != name) continue;
        const float scaled = value * b.value;
        // The threshold applies after scaling and includes 0.5: 0.3 with scale 2 is 0.6 and snaps
        // to 1, 0.4 with scale 1 gives 0, 0.6 with scale -1 gives -1.
        const float snapped = std::fabs(scaled) >= 0.5f ? (scaled > 0 ? 1.0f : -1.0f) : 0.0f;
        // Movements that stay on the same step end here, without writing the axis again.
        if (snapped == b.current) continue;
        b.current = snapped;
        recompute(axes, Axes::Source::Gamepad, b.axis, {&padButtons_, &padAxes_});
    }
}

std::string InputMap::CommandForKey(const std::string& keyName) const {
    return commandFor(uiKeys_, keyName);
}

std::string InputMap::CommandForPadButton(const std::string& button) const {
    return commandFor(uiPadButtons_, button);
}

std::vector<std::string> InputMap::KeysFor(const std::string& axis, float sign) const {
    return namesFor(keys_, axis, sign);
}

std::vector<std::string> InputMap::PadButtonsFor(const std::string& axis, float sign) const {
    return namesFor(padButtons_, axis, sign);
}

std::vector<InputMap::StickDirection> InputMap::PadSticksFor(const std::string& axis,
                                                             float sign) const {
    std::vector<StickDirection> out;
    // Unlike a key, a stick covers both directions, so any nonzero scale is listed for either sign
    // and only the travel differs: scale -1 and sign 1 give travel -1.
    for (const auto& b : padAxes_)
        if (b.axis == axis && b.value != 0)
            out.push_back({b.name, b.value * sign > 0 ? 1.0f : -1.0f});
    return out;
}

std::vector<std::string> InputMap::KeysForCommand(const std::string& command) const {
    return namesForCommand(uiKeys_, command);
}

std::vector<std::string> InputMap::PadButtonsForCommand(const std::string& command) const {
    return namesForCommand(uiPadButtons_, command);
}

}  // namespace cw
