#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace cw::app {

// One input as it reached the game in some frame, before that frame's step. The kinds name the
// path the input took, so a replay sends each down the same one:
//   Window*   an event of the window (pointer, wheel, key, pad), routed as the window routes it;
//   Queued*   an input of an --input timeline, delivered inside the frame as the timeline does;
//   UiPress/UiRelease  a press or release of a control at once through hit testing (a pilot);
//   Axis      the value one source held on an axis once the frame's inputs were in.
struct RecordedInput {
    enum class Kind {
        WindowPointerDown,
        WindowPointerMove,
        WindowPointerUp,
        WindowWheel,
        WindowKeyDown,
        WindowKeyUp,
        WindowPadDown,
        WindowPadUp,
        WindowPadAxis,
        WindowFocus,  // name: "lost" or "gained"
        QueuedClick,
        QueuedPress,
        QueuedRelease,
        QueuedKey,
        QueuedFocus,
        UiPress,
        UiRelease,
        Axis,
    };
    // Whether the kind came from the window.
    static bool FromWindow(Kind kind) { return kind <= Kind::WindowFocus; }

    long frame = 0;  // index of the frame, from 0
    Kind kind = Kind::Axis;
    std::string name;  // key, pad control, axis, or the object's path
    int pointer = 0;
    bool touch = false;
    Vec2 position{0.0f};  // window pointers: fraction of the drawable size, so any size replays
    float value = 0;      // wheel notches, pad axis, axis value
    int source = 0;       // Axis: which of the axis's sources (Axes::Source)
};

// The saved store as a run began: what the game reads of it decides how the run goes.
struct StoreSnapshot {
    std::map<std::string, int> entries;
    std::map<std::string, std::string> settings;
    struct Record {
        std::optional<double> bestSeconds;
        std::optional<std::int64_t> stars;
    };
    std::map<int, Record> levelRecords;
};

// A run as it was played: where it started, the store it started with, each frame's step of
// unscaled time and every input, so that the same build plays it again frame for frame.
//
// Size bound: at most kMaxFrames frames and kMaxInputs inputs (20 minutes at 60 frames a
// second; a 200 s level at 60 fps holds 12,000 frames). A frame costs a few bytes (equal steps
// are stored once with their count) and an input under 100, so a file stays below ~10 MB.
struct RunRecording {
    static constexpr int kFormatVersion = 1;
    static constexpr long kMaxFrames = 72000;
    static constexpr long kMaxInputs = 100000;

    std::string build;  // the game version that recorded it
    std::string scene;  // the scene the run started in
    std::optional<int> level;
    // Whether the run's window reported the player's focus, and had it, as the run began: the
    // game pauses for a player who turned away only when it can tell.
    bool focusTold = false;
    bool focused = true;
    StoreSnapshot store;
    std::vector<double> steps;
    std::vector<RecordedInput> inputs;  // in frame order, and in order within a frame

    bool full() const {
        return static_cast<long>(steps.size()) >= kMaxFrames ||
               static_cast<long>(inputs.size()) >= kMaxInputs;
    }

    std::string ToJsonText() const;
};

// A recording that cannot be played here: the message says why, in one sentence.
class RecordingRefused : public std::runtime_error {
public:
    RecordingRefused(const std::string& label, std::string reason)
        : std::runtime_error("cannot play the recording " + label + ": " + reason),
          reason_(std::move(reason)) {}
    // Why, without the recording's name: "it is damaged (...)".
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// Reads a recording written by ToJsonText. Refuses, naming `label`, one that another build
// recorded (its runs may differ), one of another format version, or one that is damaged or cut
// short.
RunRecording ParseRecording(const std::string& text, const std::string& label,
                            const std::string& thisBuild);
RunRecording ReadRecordingFile(const std::string& path, const std::string& thisBuild);

}  // namespace cw::app
