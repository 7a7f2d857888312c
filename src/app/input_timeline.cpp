#include "app/input_timeline.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "app/key_routing.h"
#include "platform/core/json_file.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/ui/ui_system.h"

namespace cw::app {

InputTimeline InputTimeline::FromFile(const std::string& path) {
    return fromJson(ReadJsonFile(path), path);
}

InputTimeline InputTimeline::FromJsonText(const std::string& text, const std::string& label) {
    return fromJson(ParseJsonText(text, label), label);
}

InputTimeline InputTimeline::fromJson(const nlohmann::json& doc, const std::string& label) {
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
        throw std::runtime_error(label + ": /events: expected an array of events");
    InputTimeline t;
    const auto& list = doc["events"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = label + ": /events/" + std::to_string(i);
        const auto& e = list[i];
        if (!e.is_object()) throw std::runtime_error(where + ": expected an object");
        if (!e.contains("at") || !e["at"].is_number() || e["at"].get<double>() < 0)
            throw std::runtime_error(where + "/at: expected seconds >= 0");
        InputEvent ev;
        ev.at = e["at"].get<double>();
        int kinds = 0;
        for (const char* key : {"axis", "click", "press", "release", "key"}) {
            if (!e.contains(key)) continue;
            ++kinds;
            if (!e[key].is_string() || e[key].get<std::string>().empty())
                throw std::runtime_error(where + "/" + key + ": expected a name");
            ev.target = e[key].get<std::string>();
        }
        if (kinds != 1)
            throw std::runtime_error(where +
                                     ": needs exactly one of axis, click, press, release, key");
        if (e.contains("axis")) {
            ev.kind = InputEvent::Kind::Axis;
            if (!e.contains("value") || !e["value"].is_number())
                throw std::runtime_error(where + "/value: an axis event needs a number");
            ev.value = e["value"].get<float>();
        } else if (e.contains("click")) {
            ev.kind = InputEvent::Kind::Click;
        } else if (e.contains("key")) {
            ev.kind = InputEvent::Kind::Key;
        } else if (e.contains("press")) {
            ev.kind = InputEvent::Kind::Press;
        } else {
            ev.kind = InputEvent::Kind::Release;
        }
        for (auto& [key, value] : e.items()) {
            if (key != "at" && key != "axis" && key != "value" && key != "click" &&
                key != "press" && key != "release" && key != "key")
                throw std::runtime_error(where + "/" + key + ": unknown key");
        }
        t.events_.push_back(ev);
    }
    std::stable_sort(t.events_.begin(), t.events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.at < b.at; });
    return t;
}

void InputTimeline::ApplyDue(World& world, double unscaledTime) {
    constexpr int kScriptPointer = 1;
    while (next_ < events_.size() && events_[next_].at <= unscaledTime + 1e-9) {
        const InputEvent& e = events_[next_++];
        if (e.kind == InputEvent::Kind::Axis) {
            world.GetSystem<Axes>().Set(e.target, e.value);
            continue;
        }
        if (e.kind == InputEvent::Kind::Key) {
            // A tap, routed as the window routes a real key.
            RouteKey(world, e.target, true);
            RouteKey(world, e.target, false);
            continue;
        }
        world.QueueEvent([&world, e] {
            GameObject* o = world.FindPath(e.target);
            auto& ui = world.GetSystem<UiSystem>();
            bool ok = false;
            if (o) {
                switch (e.kind) {
                    case InputEvent::Kind::Click: ok = ui.ClickObject(*o); break;
                    case InputEvent::Kind::Press: ok = ui.PressObject(*o, kScriptPointer); break;
                    case InputEvent::Kind::Release:
                        ok = ui.ReleaseObject(*o, kScriptPointer);
                        break;
                    default: break;
                }
            }
            // Runner diagnostics go to stderr so the game log keeps only the game's own lines.
            if (!ok)
                std::cerr << "cranework: input: '" << e.target
                          << "' could not be pressed (missing, hidden or covered)\n";
        });
    }
}

}  // namespace cw::app
