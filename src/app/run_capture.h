#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/input_timeline.h"
#include "app/run_recording.h"
#include "platform/input/axes.h"
#include "platform/render/input_event.h"
#include "platform/ui/ui_system.h"

namespace cw {
class KvStore;
class World;
}  // namespace cw

namespace cw::app {

// The store's tables as they are now, and a store (an in-memory one) filled from such a copy.
StoreSnapshot SnapshotOf(const KvStore& store);
void Restore(KvStore& store, const StoreSnapshot& snapshot);

// Writes down a run as it is played. Each frame: the window's events as they are routed, the
// timeline's and the pilot's inputs as they are applied, then Close(), which adds what the
// frame's inputs left on the axes and the frame's step. Costs a few small copies a frame.
class RunCapture {
public:
    // Begins at the start of a frame, with the store as that frame finds it.
    RunCapture(std::string build, std::string scene, std::optional<int> level, StoreSnapshot store);

    // Whether the window reports the player's focus, and has it, as the run begins.
    void SetPresence(bool told, bool focused) {
        recording_.focusTold = told;
        recording_.focused = focused;
    }
    void Window(World& world, const render::InputEvent& e);
    void Queued(const InputEvent& e);
    void Ui(UiSystem::ObjectAction action, const std::string& path, int pointer);
    void Close(World& world, double step);

    // The recording holds as much as a recording may: later frames are not kept.
    bool full() const { return recording_.full(); }
    const RunRecording& recording() const { return recording_; }

private:
    void Add(RecordedInput in);
    long frame() const { return static_cast<long>(recording_.steps.size()); }

    RunRecording recording_;
    Axes::SourceValues axesBefore_;  // as the last frame's inputs left them
};

// Plays a recording's frames one at a time, each input down the path it took when recorded.
class RunPlayback {
public:
    explicit RunPlayback(RunRecording recording) : recording_(std::move(recording)) {}

    bool finished() const { return frame_ >= static_cast<long>(recording_.steps.size()); }
    long frame() const { return frame_; }
    long frames() const { return static_cast<long>(recording_.steps.size()); }
    // The step of the frame to play next.
    double step() const { return recording_.steps[static_cast<size_t>(frame_)]; }
    // Sends the frame's inputs, in the order they came; then the frame is played.
    void ApplyFrame(World& world);
    void NextFrame() { ++frame_; }
    const RunRecording& recording() const { return recording_; }

private:
    RunRecording recording_;
    long frame_ = 0;
    size_t next_ = 0;  // first input not yet sent
};

}  // namespace cw::app
