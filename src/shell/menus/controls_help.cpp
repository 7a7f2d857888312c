#include "shell/menus/controls_help.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_bindings.h"
#include "platform/ui/graphics.h"
#include "platform/ui/key_hint.h"

namespace {

struct Action {
    const char* what;     // what the player wants
    const char* buttons;  // the on-screen buttons' icons and label
    const char* axis;     // or empty for a UI command
    float sign;
    const char* command;
};

struct Machine {
    const char* name;
    std::vector<Action> actions;
};

// Only machines that have on-screen panels in play; each line matches the panel's buttons.
const std::vector<Machine>& Machines() {
    static const std::vector<Machine> kMachines = {
        {"TRUCK",
         {{"Gas", "▲ GAS", "GasBrake", 1, ""},
          {"Brake, then reverse", "▼ BRAKE", "GasBrake", -1, ""},
          {"Steer left", "◀ STEER", "Steer", -1, ""},
          {"Steer right", "▶ STEER", "Steer", 1, ""},
          {"Handbrake", "P HANDBRAKE", "Handbrake", 1, ""},
          {"Horn", "♪ HORN", "Horn", 1, ""},
          {"Back to the start", "⟲ RECOVER", "", 0, "recover"}}},
        {"TOWER CRANE",
         {{"Slew left", "↺ SLEW", "MCLR", -1, ""},
          {"Slew right", "↻ SLEW", "MCLR", 1, ""},
          {"Trolley out", "OUT TROLLEY", "MCUD", -1, ""},
          {"Trolley in", "IN TROLLEY", "MCUD", 1, ""},
          {"Hook up", "▲ HOOK", "Rope", -1, ""},
          {"Hook down", "▼ HOOK", "Rope", 1, ""}}},
        {"MOBILE CRANE",
         {{"Slew left", "↺ SLEW", "CraneBody", 1, ""},
          {"Slew right", "↻ SLEW", "CraneBody", -1, ""},
          {"Boom up", "▲ BOOM", "CraneBoom", 1, ""},
          {"Boom down", "▼ BOOM", "CraneBoom", -1, ""},
          {"Telescope out", "OUT TELESCOPE", "CraneArm", 1, ""},
          {"Telescope in", "IN TELESCOPE", "CraneArm", -1, ""}}},
        {"TRUCK CRANE",
         {{"Slew left", "↺ SLEW", "TruckCraneBody", 1, ""},
          {"Slew right", "↻ SLEW", "TruckCraneBody", -1, ""},
          {"Boom out", "OUT BOOM", "TruckCraneRod", 1, ""},
          {"Boom in", "IN BOOM", "TruckCraneRod", -1, ""}}},
        {"MIXER",
         {{"Mixer on or off", "ON / OFF MIXER", "", 0, "mixer"},
          {"Pour while held", "▼ POUR", "Mixture", 1, ""},
          {"Pour until pressed again", "⇩ UNLOAD", "", 0, "unload"}}},
        {"TIPPER", {{"Tip the body; press again to lower it", "⇩ UNLOAD", "", 0, "unload"}}},
        {"BULLDOZER",
         {{"Blade up", "▲ BLADE", "BulldozerArm", 1, ""},
          {"Blade down", "▼ BLADE", "BulldozerArm", -1, ""},
          {"Tilt the blade back", "↶ TILT", "BulldozerHand", -1, ""},
          {"Tilt the blade forward", "↷ TILT", "BulldozerHand", 1, ""}}},
        {"EVERYWHERE",
         {{"Pause, or back one screen", "II", "", 0, "back"},
          {"Press the framed button", "", "", 0, "submit"},
          {"Change the view", "◉ CAMERA", "", 0, "camera"},
          {"Turn or zoom the orbit view", "drag, pinch; mouse drag, wheel", "", 0, ""}}},
    };
    return kMachines;
}

std::string PadName(const std::string& sdl) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"a", "A"},
        {"b", "B"},
        {"x", "X"},
        {"y", "Y"},
        {"start", "Start"},
        {"back", "Back"},
        {"rightstick", "right stick press"},
        {"leftstick", "left stick press"},
        {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},
        {"dpup", "D-pad ↑"},
        {"dpdown", "D-pad ↓"},
        {"dpleft", "D-pad ←"},
        {"dpright", "D-pad →"},
    };
    for (const auto& [name, shown] : kNames)
        if (sdl == name) return shown;
    return sdl;
}

std::string StickName(const cw::InputMap::StickDirection& s) {
    const bool left = s.control.rfind("left", 0) == 0;
    const bool vertical = s.control.back() == 'y';
    // SDL reports a stick pushed up as negative y.
    const char* arrow = vertical ? (s.travel < 0 ? "↑" : "↓") : (s.travel < 0 ? "←" : "→");
    return std::string(left ? "left stick " : "right stick ") + arrow;
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : separator) + p;
    return out;
}

void AddOnce(std::vector<std::string>& list, std::string item) {
    for (const auto& i : list)
        if (i == item) return;
    list.push_back(std::move(item));
}

}  // namespace

std::string ControlsHelp::Describe(const cw::InputMap* map,
                                   const std::vector<std::string>& sections) {
    std::string out;
    for (const Machine& m : Machines()) {
        if (!sections.empty() &&
            std::find(sections.begin(), sections.end(), m.name) == sections.end())
            continue;
        out += std::string(out.empty() ? "" : "\n") + m.name + "\n";
        for (const Action& a : m.actions) {
            std::vector<std::string> parts;
            if (*a.buttons) parts.push_back(std::string("touch ") + a.buttons);
            if (map) {
                std::vector<std::string> keys, pad;
                for (const auto& k :
                     *a.command ? map->KeysForCommand(a.command) : map->KeysFor(a.axis, a.sign))
                    AddOnce(keys, cw::KeyHint::KeyCap(k));
                if (*a.command) {
                    for (const auto& b : map->PadButtonsForCommand(a.command))
                        AddOnce(pad, PadName(b));
                } else {
                    for (const auto& b : map->PadButtonsFor(a.axis, a.sign))
                        AddOnce(pad, PadName(b));
                    for (const auto& st : map->PadSticksFor(a.axis, a.sign))
                        AddOnce(pad, StickName(st));
                }
                if (!keys.empty()) parts.push_back("keys " + Join(keys, " / "));
                if (!pad.empty()) parts.push_back("pad " + Join(pad, " / "));
            }
            const std::string line = std::string(a.what) + ":  " + Join(parts, "  ·  ");
            out += line + "\n";
        }
    }
    return out;
}

void ControlsHelp::OnEnable() {
    auto* text = GetComponent<cw::Text>();
    if (!text) return;
    const cw::InputMap* map = gameObject()->world().GetSystem<cw::InputBindings>().map();
    text->text = (intro.empty() ? "" : intro + "\n\n") + Describe(map, sections);
}

CW_REFLECT(ControlsHelp, "ControlsHelp") {
    r.field("intro", &ControlsHelp::intro).field("sections", &ControlsHelp::sections);
}
