#include "shell/menus/controls_help.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/i18n/translator.h"
#include "platform/input/input_bindings.h"
#include "platform/ui/graphics.h"
#include "platform/ui/key_hint.h"
#include "shell/menus/help_lines.h"

namespace {

std::string PadName(const cw::Translator& t, const std::string& sdl) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"a", "A"},
        {"b", "B"},
        {"x", "X"},
        {"y", "Y"},
        {"start", "Start"},
        {"back", "Back"},
        {"rightstick", cw::Msg("right stick press")},
        {"leftstick", cw::Msg("left stick press")},
        {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},
        {"dpup", "D-pad ↑"},
        {"dpdown", "D-pad ↓"},
        {"dpleft", "D-pad ←"},
        {"dpright", "D-pad →"},
    };
    for (const auto& [name, shown] : kNames)
        if (sdl == name) return std::string(t.Get(shown));
    return sdl;
}

bool IsTrigger(const cw::InputMap::StickDirection& s) {
    return s.control.find("trigger") != std::string::npos;
}

std::string StickName(const cw::Translator& t, const cw::InputMap::StickDirection& s) {
    const bool left = s.control.rfind("left", 0) == 0;
    if (IsTrigger(s)) return left ? "LT" : "RT";
    const bool vertical = s.control.back() == 'y';
    // SDL reports a stick pushed up as negative y.
    const char* arrow = vertical ? (s.travel < 0 ? "↑" : "↓") : (s.travel < 0 ? "←" : "→");
    return t.Format(left ? cw::Msg("left stick {0}") : cw::Msg("right stick {0}"), {arrow});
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
                                   const std::vector<std::string>& sections, bool keys) {
    return Describe(cw::Translator(), map, sections, keys);
}

std::string ControlsHelp::Describe(const cw::Translator& t, const cw::InputMap* map,
                                   const std::vector<std::string>& sections, bool keys) {
    std::string out;
    for (const help_lines::Machine& m : help_lines::Machines()) {
        if (!sections.empty() &&
            std::find(sections.begin(), sections.end(), m.name) == sections.end())
            continue;
        out += std::string(out.empty() ? "" : "\n") + std::string(t.Get(m.name)) + "\n";
        for (const help_lines::Action& a : m.actions) {
            std::vector<std::string> parts;
            if (*a.buttons)
                parts.push_back(t.Format(cw::Msg("touch {0}"), {std::string(t.Get(a.buttons))}));
            if (map) {
                std::vector<std::string> keyCaps, pad;
                if (keys) {
                    for (const auto& k :
                         *a.command ? map->KeysForCommand(a.command) : map->KeysFor(a.axis, a.sign))
                        AddOnce(keyCaps, cw::KeyHint::KeyCap(k));
                }
                if (*a.command) {
                    for (const auto& b : map->PadButtonsForCommand(a.command))
                        AddOnce(pad, PadName(t, b));
                } else {
                    for (const auto& b : map->PadButtonsFor(a.axis, a.sign))
                        AddOnce(pad, PadName(t, b));
                    // A trigger only pulls one way, from rest to fully in.
                    for (const auto& st : map->PadSticksFor(a.axis, a.sign))
                        if (!IsTrigger(st) || st.travel > 0) AddOnce(pad, StickName(t, st));
                }
                if (!keyCaps.empty())
                    parts.push_back(t.Format(cw::Msg("keys {0}"), {Join(keyCaps, " / ")}));
                if (!pad.empty()) parts.push_back(t.Format(cw::Msg("pad {0}"), {Join(pad, " / ")}));
            }
            const std::string line = std::string(t.Get(a.what)) + ":  " + Join(parts, "  ·  ");
            out += line + "\n";
        }
    }
    return out;
}

void ControlsHelp::OnEnable() { Show(); }

void ControlsHelp::Update() {
    if (gameObject()->world().GetSystem<cw::InputBindings>().showKeyHints() != keysShown_) Show();
}

void ControlsHelp::Show() {
    const auto& bindings = gameObject()->world().GetSystem<cw::InputBindings>();
    keysShown_ = bindings.showKeyHints();
    auto* text = GetComponent<cw::Text>();
    if (!text) return;
    // Composed again in the player's language when drawn; the bindings live as long as the world.
    text->SetComposed([&bindings, intro = intro, sections = sections,
                       keys = keysShown_](const cw::Translator& t) {
        return (intro.empty() ? "" : std::string(t.Get(intro)) + "\n\n") +
               Describe(t, bindings.map(), sections, keys);
    });
}

CW_REFLECT(ControlsHelp, "ControlsHelp") {
    r.field("intro", &ControlsHelp::intro).field("sections", &ControlsHelp::sections);
}
