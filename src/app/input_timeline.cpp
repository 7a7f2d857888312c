#include "app/input_timeline.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "app/key_routing.h"
#include "platform/core/json_file.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/services/app_presence.h"
#include "platform/ui/ui_system.h"

namespace cw::app {

namespace {

// Ten fingers are more than any screen of the game asks for at once.
constexpr int kMaxPointers = 10;

struct KindName {
    const char* key;
    InputEvent::Kind kind;
};
constexpr KindName kKinds[] = {
    {"axis", InputEvent::Kind::Axis},   {"click", InputEvent::Kind::Click},
    {"press", InputEvent::Kind::Press}, {"release", InputEvent::Kind::Release},
    {"key", InputEvent::Kind::Key},     {"focus", InputEvent::Kind::Focus},
    {"dump", InputEvent::Kind::Dump},   {"screenshot", InputEvent::Kind::Screenshot},
};

// Reads the event's time: "at" counts from launch, "afterOutcome" from the pilot's outcome.
void ReadTime(const nlohmann::json& e, const std::string& where, InputEvent& ev) {
    const bool launch = e.contains("at");
    const bool outcome = e.contains("afterOutcome");
    if (launch == outcome)
        throw std::runtime_error(where + ": needs exactly one of at, afterOutcome");
    const char* key = launch ? "at" : "afterOutcome";
    if (!e[key].is_number() || e[key].get<double>() < 0)
        throw std::runtime_error(where + "/" + key + ": expected seconds >= 0");
    ev.at = e[key].get<double>();
    ev.from = launch ? InputEvent::From::Launch : InputEvent::From::Outcome;
}

}  // namespace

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
    t.label_ = label;
    const auto& list = doc["events"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = label + ": /events/" + std::to_string(i);
        const auto& e = list[i];
        if (!e.is_object()) throw std::runtime_error(where + ": expected an object");
        InputEvent ev;
        ReadTime(e, where, ev);
        int kinds = 0;
        for (const KindName& k : kKinds) {
            if (!e.contains(k.key)) continue;
            ++kinds;
            if (!e[k.key].is_string() || e[k.key].get<std::string>().empty())
                throw std::runtime_error(where + "/" + k.key + ": expected a name");
            ev.kind = k.kind;
            ev.target = e[k.key].get<std::string>();
        }
        if (kinds != 1)
            throw std::runtime_error(
                where +
                ": needs exactly one of axis, click, press, release, key, focus, dump, "
                "screenshot");
        if (ev.kind == InputEvent::Kind::Focus && ev.target != "lost" && ev.target != "gained")
            throw std::runtime_error(where + "/focus: expected \"lost\" or \"gained\"");
        if (ev.kind == InputEvent::Kind::Axis) {
            if (!e.contains("value") || !e["value"].is_number())
                throw std::runtime_error(where + "/value: an axis event needs a number");
            ev.value = e["value"].get<float>();
        }
        if (e.contains("pointer")) {
            if (ev.kind != InputEvent::Kind::Press && ev.kind != InputEvent::Kind::Release)
                throw std::runtime_error(where +
                                         "/pointer: only a press or a release names a pointer");
            const auto& id = e["pointer"];
            if (!id.is_number_integer() || id.get<long long>() < 1 ||
                id.get<long long>() > kMaxPointers)
                throw std::runtime_error(where + "/pointer: expected a pointer id from 1 to " +
                                         std::to_string(kMaxPointers));
            ev.pointer = id.get<int>();
        }
        for (const auto& item : e.items()) {
            const std::string& key = item.key();
            const bool known = key == "at" || key == "afterOutcome" || key == "value" ||
                               key == "pointer" ||
                               std::any_of(std::begin(kKinds), std::end(kKinds),
                                           [&key](const KindName& k) { return key == k.key; });
            if (!known) throw std::runtime_error(where + "/" + key + ": unknown key");
        }
        (ev.from == InputEvent::From::Launch ? t.fromLaunch_ : t.fromOutcome_).events.push_back(ev);
    }
    for (Track* track : {&t.fromLaunch_, &t.fromOutcome_})
        std::stable_sort(track->events.begin(), track->events.end(),
                         [](const InputEvent& a, const InputEvent& b) { return a.at < b.at; });
    return t;
}

void InputTimeline::ForEachDue(const Track& track, double elapsed,
                               const std::function<void(const InputEvent&)>& each) {
    for (size_t i = track.next; i < track.events.size() && track.events[i].at <= elapsed + 1e-9;
         ++i)
        each(track.events[i]);
}

void InputTimeline::ApplyDue(World& world, double unscaledTime, std::optional<double> outcomeAt,
                             const std::function<void(const InputEvent&)>& takeSnapshot,
                             const std::function<void(const InputEvent&)>& applied) {
    struct Due {
        Track* track;
        double elapsed;
    };
    std::vector<Due> due{{&fromLaunch_, unscaledTime}};
    if (outcomeAt) due.push_back({&fromOutcome_, unscaledTime - *outcomeAt});
    // Snapshots first, so inputs due in the same frame are not yet in what they show.
    for (const Due& d : due)
        ForEachDue(*d.track, d.elapsed, [&](const InputEvent& e) {
            if (e.isSnapshot()) takeSnapshot(e);
        });
    for (const Due& d : due)
        ForEachDue(*d.track, d.elapsed, [&](const InputEvent& e) {
            if (!e.isSnapshot()) {
                ApplyInput(world, e);
                if (applied) applied(e);
            }
            ++d.track->next;
        });
}

bool InputTimeline::finished() const {
    return fromLaunch_.next >= fromLaunch_.events.size() &&
           fromOutcome_.next >= fromOutcome_.events.size();
}

std::vector<InputEvent> InputTimeline::PendingSnapshots() const {
    std::vector<InputEvent> pending;
    for (const Track* track : {&fromLaunch_, &fromOutcome_})
        for (size_t i = track->next; i < track->events.size(); ++i)
            if (track->events[i].isSnapshot()) pending.push_back(track->events[i]);
    return pending;
}

bool InputTimeline::OnlySnapshots() const {
    for (const Track* track : {&fromLaunch_, &fromOutcome_})
        for (const InputEvent& e : track->events)
            if (!e.isSnapshot()) return false;
    return true;
}

bool InputTimeline::Has(InputEvent::Kind kind) const {
    for (const Track* track : {&fromLaunch_, &fromOutcome_})
        for (const InputEvent& e : track->events)
            if (e.kind == kind) return true;
    return false;
}

void InputTimeline::ApplyInput(World& world, const InputEvent& e) {
    if (e.kind == InputEvent::Kind::Axis) {
        world.GetSystem<Axes>().Set(e.target, e.value);
        return;
    }
    if (e.kind == InputEvent::Kind::Focus) {
        // As the window reports the player turning away and back.
        world.context().Get<AppPresence>().SetFocused(e.target == "gained");
        return;
    }
    if (e.kind == InputEvent::Kind::Key) {
        // A tap, routed as the window routes a real key.
        RouteKey(world, e.target, true);
        RouteKey(world, e.target, false);
        return;
    }
    world.QueueEvent([&world, e] {
        GameObject* o = world.FindPath(e.target);
        auto& ui = world.GetSystem<UiSystem>();
        bool ok = false;
        if (o) {
            switch (e.kind) {
                case InputEvent::Kind::Click: ok = ui.ClickObject(*o); break;
                case InputEvent::Kind::Press: ok = ui.PressObject(*o, e.pointer); break;
                case InputEvent::Kind::Release: ok = ui.ReleaseObject(*o, e.pointer); break;
                default: break;
            }
        }
        // Runner diagnostics go to stderr so the game log keeps only the game's own lines.
        if (!ok)
            std::cerr << "cranework: input: '" << e.target
                      << "' could not be pressed (missing, hidden or covered)\n";
    });
}

}  // namespace cw::app
