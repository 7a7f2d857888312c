#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace cw {
class World;
}

namespace cw::app {

// A scripted player: axis values, clicks and key taps at unscaled seconds from launch, or from
// the moment a pilot's level was won or lost. A timeline can also take snapshots (a state dump,
// a window shot) at given moments, so one run can be looked at several times.
struct InputEvent {
    enum class Kind { Axis, Click, Press, Release, Key, Focus, Dump, Screenshot };
    // What `at` counts from: the launch, or the pilot's outcome (autoplay runs only).
    enum class From { Launch, Outcome };
    double at = 0;
    From from = From::Launch;
    Kind kind = Kind::Axis;
    // axis name, object path, key name, "lost" or "gained" for the window's focus, or the
    // snapshot's file
    std::string target;
    float value = 0;
    int pointer = 1;  // a press or release: which finger, so several can hold at once

    bool isSnapshot() const { return kind == Kind::Dump || kind == Kind::Screenshot; }
};

class InputTimeline {
public:
    // Throws std::runtime_error naming the file and the JSON path of a bad entry.
    static InputTimeline FromFile(const std::string& path);
    static InputTimeline FromJsonText(const std::string& text, const std::string& label);

    // Takes every snapshot due by `unscaledTime` and then applies every input due by then, in
    // file order for equal times: a snapshot at t shows the state a run stopped at t ends in.
    // `outcomeAt` is the unscaled time the pilot's level was decided, once it has been.
    // `applied`, when set, hears of each input as it is applied (a recorder of the run).
    void ApplyDue(World& world, double unscaledTime, std::optional<double> outcomeAt,
                  const std::function<void(const InputEvent&)>& takeSnapshot,
                  const std::function<void(const InputEvent&)>& applied = {});
    bool finished() const;
    // Snapshots the run has not reached (yet).
    std::vector<InputEvent> PendingSnapshots() const;
    bool Has(InputEvent::Kind kind) const;
    bool CountsFromOutcome() const { return !fromOutcome_.events.empty(); }
    // Holds snapshots and nothing else.
    bool OnlySnapshots() const;
    // One input (not a snapshot), as a timeline applies it: an axis at once, a key as a tap
    // routed as the window routes it, a click, press or release inside the next frame.
    static void ApplyInput(World& world, const InputEvent& e);
    const std::string& label() const { return label_; }

private:
    // Events counted from one moment, in time order, and how far they have been applied.
    struct Track {
        std::vector<InputEvent> events;
        size_t next = 0;
    };

    static InputTimeline fromJson(const nlohmann::json& doc, const std::string& label);
    // The events of `track` due by `elapsed` seconds after its moment, from its cursor on.
    static void ForEachDue(const Track& track, double elapsed,
                           const std::function<void(const InputEvent&)>& each);

    std::string label_;
    Track fromLaunch_;
    Track fromOutcome_;
};

}  // namespace cw::app
