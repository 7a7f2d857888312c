/*
 * Turns a live run into a list of recorded inputs and steps, and feeds such a list back into a
 * world. Capture goes through Window, Queued and Ui, which pass their inputs to Add, and Close
 * then ends the frame; playback mirrors this with ApplyFrame, which must run before NextFrame
 * moves the count on. Both sides number a frame by the steps before it, so an input and its step
 * share one index. SnapshotOf and Restore carry the store's contents that the run starts from.
 */
#include "app/run_capture.h"

#include <iostream>

#include "app/window_input.h"
#include "platform/core/world.h"
#include "platform/services/kv_store.h"

namespace cw::app {

namespace {

using Kind = RecordedInput::Kind;
using render::InputEventType;

std::optional<Kind> WindowKind(const render::InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown: return Kind::WindowPointerDown;
        case InputEventType::PointerMove: return Kind::WindowPointerMove;
        case InputEventType::PointerUp: return Kind::WindowPointerUp;
        case InputEventType::Wheel: return Kind::WindowWheel;
        // A held key's repeats reach nothing in the game.
        case InputEventType::KeyDown:
            return e.repeat ? std::nullopt : std::optional(Kind::WindowKeyDown);
        case InputEventType::KeyUp: return Kind::WindowKeyUp;
        case InputEventType::GamepadButtonDown: return Kind::WindowPadDown;
        case InputEventType::GamepadButtonUp: return Kind::WindowPadUp;
        case InputEventType::GamepadAxis: return Kind::WindowPadAxis;
        case InputEventType::FocusLost:
        case InputEventType::FocusGained: return Kind::WindowFocus;
        // The drawable size is the UI's; closing the window ends the recording instead.
        case InputEventType::Resize:
        case InputEventType::Quit: return std::nullopt;
    }
    return std::nullopt;
}

// Reverses RunCapture::Window: the stored position is a fraction of the screen, so 0.25 on a
// playback screen 1280 wide becomes x 320, whatever size the window had when the run was recorded.
render::InputEvent WindowEvent(const RecordedInput& in, Vec2 screen) {
    render::InputEvent e;
    switch (in.kind) {
        case Kind::WindowPointerDown: e.type = InputEventType::PointerDown; break;
        case Kind::WindowPointerMove: e.type = InputEventType::PointerMove; break;
        case Kind::WindowPointerUp: e.type = InputEventType::PointerUp; break;
        case Kind::WindowWheel: e.type = InputEventType::Wheel; break;
        case Kind::WindowKeyDown: e.type = InputEventType::KeyDown; break;
        case Kind::WindowKeyUp: e.type = InputEventType::KeyUp; break;
        case Kind::WindowPadDown: e.type = InputEventType::GamepadButtonDown; break;
        case Kind::WindowPadUp: e.type = InputEventType::GamepadButtonUp; break;
        case Kind::WindowPadAxis: e.type = InputEventType::GamepadAxis; break;
        case Kind::WindowFocus:
            e.type = in.name == "gained" ? InputEventType::FocusGained : InputEventType::FocusLost;
            break;
        default: break;
    }
    e.pointerId = in.pointer;
    e.touch = in.touch;
    e.position = {in.position.x * screen.x, in.position.y * screen.y};
    e.key = in.name;
    // The recording keeps a single name, which was taken from the key or the control by event
    // type, so both fields are filled here.
    e.control = in.name;
    e.value = in.value;
    return e;
}

}  // namespace

StoreSnapshot SnapshotOf(const KvStore& store) {
    StoreSnapshot s;
    s.entries = store.AllInts();
    s.settings = store.AllSettings();
    for (const auto& [level, row] : store.AllLevelRecords())
        s.levelRecords[level] = {row.bestSeconds, row.stars};
    return s;
}

// Writes and never deletes: an entry the store already holds and the snapshot lacks stays, so an
// exact copy needs a store that starts empty.
void Restore(KvStore& store, const StoreSnapshot& snapshot) {
    for (const auto& [key, value] : snapshot.entries) store.SetInt(key, value);
    for (const auto& [key, value] : snapshot.settings) store.SetSetting(key, value);
    for (const auto& [level, r] : snapshot.levelRecords)
        store.SetLevelRecordRow(level, {r.bestSeconds, r.stars});
    store.Flush();
}

RunCapture::RunCapture(std::string build, std::string scene, std::optional<int> level,
                       StoreSnapshot store) {
    recording_.build = std::move(build);
    recording_.scene = std::move(scene);
    recording_.level = level;
    recording_.store = std::move(store);
}

// Stamps the input with the number of steps closed so far: after three steps it gets frame 3,
// whose own step Close then puts at steps[3]. A full recording drops the input silently.
void RunCapture::Add(RecordedInput in) {
    if (full()) return;
    in.frame = frame();
    recording_.inputs.push_back(std::move(in));
}

void RunCapture::Window(World& world, const render::InputEvent& e) {
    const auto kind = WindowKind(e);
    if (!kind) return;
    RecordedInput in;
    in.kind = *kind;
    if (*kind == Kind::WindowFocus) {
        // WindowEvent compares with this exact word and takes any other as lost.
        in.name = e.type == InputEventType::FocusGained ? "gained" : "lost";
    } else {
        in.name = e.type == InputEventType::KeyDown || e.type == InputEventType::KeyUp ? e.key
                                                                                       : e.control;
    }
    in.pointer = e.pointerId;
    in.touch = e.touch;
    const Vec2 screen = world.GetSystem<UiSystem>().screenSize();
    // Kept as fractions so that playback may use another screen size: x 640 on a screen 1280 wide
    // is stored as 0.5. Both sides of the screen must be above zero.
    in.position = {e.position.x / screen.x, e.position.y / screen.y};
    in.value = e.value;
    Add(std::move(in));
}

void RunCapture::Queued(const InputEvent& e) {
    RecordedInput in;
    switch (e.kind) {
        case InputEvent::Kind::Click: in.kind = Kind::QueuedClick; break;
        case InputEvent::Kind::Press: in.kind = Kind::QueuedPress; break;
        case InputEvent::Kind::Release: in.kind = Kind::QueuedRelease; break;
        case InputEvent::Kind::Key: in.kind = Kind::QueuedKey; break;
        case InputEvent::Kind::Focus: in.kind = Kind::QueuedFocus; break;
        // An axis shows in what the frame leaves on the axes; snapshots are not input.
        default: return;
    }
    in.name = e.target;
    in.pointer = e.pointer;
    Add(std::move(in));
}

void RunCapture::Ui(UiSystem::ObjectAction action, const std::string& path, int pointer) {
    RecordedInput in;
    in.kind = action == UiSystem::ObjectAction::Press ? Kind::UiPress : Kind::UiRelease;
    in.name = path;
    in.pointer = pointer;
    Add(std::move(in));
}

// Compares each source of each axis with what the last frame left and records only the
// differences. A keyboard value that goes from 0 to 1 in frame 5 and back in frame 9 costs two
// inputs, not one a frame. An axis or source not seen before counts as changed.
void RunCapture::Close(World& world, double step) {
    if (full()) return;
    const Axes::SourceValues& now = world.GetSystem<Axes>().sources();
    for (const auto& [axis, sources] : now) {
        const auto before = axesBefore_.find(axis);
        for (const auto& [source, value] : sources) {
            if (before != axesBefore_.end()) {
                const auto was = before->second.find(source);
                if (was != before->second.end() && was->second == value) continue;
            }
            RecordedInput in;
            in.kind = Kind::Axis;
            in.name = axis;
            in.value = value;
            in.source = static_cast<int>(source);
            Add(std::move(in));
        }
    }
    axesBefore_ = now;
    // The step goes in last because frame() counts the steps: pushed earlier, it would give this
    // frame's axis values the number of the next frame.
    recording_.steps.push_back(step);
}

void RunPlayback::ApplyFrame(World& world) {
    const auto& inputs = recording_.inputs;
    std::vector<render::InputEvent> window;
    const Vec2 screen = world.GetSystem<UiSystem>().screenSize();
    // Inputs lie in frame order, so next_ only moves forward and the loop stops at the first input
    // of a later frame. An input left behind would match no later frame and hold back all after
    // it, so this must run once for each frame in turn.
    for (; next_ < inputs.size() && inputs[next_].frame == frame_; ++next_) {
        const RecordedInput& in = inputs[next_];
        // The window's events of a frame came before everything else, as one batch.
        if (RecordedInput::FromWindow(in.kind)) {
            window.push_back(WindowEvent(in, screen));
            continue;
        }
        // The batch must reach the world before the first input of another sort, or that input
        // would act ahead of events that came earlier.
        if (!window.empty()) {
            RouteWindowEvents(world, window);
            window.clear();
        }
        switch (in.kind) {
            case Kind::QueuedClick:
            case Kind::QueuedPress:
            case Kind::QueuedRelease:
            case Kind::QueuedKey:
            case Kind::QueuedFocus: {
                InputEvent e;
                e.kind = in.kind == Kind::QueuedClick   ? InputEvent::Kind::Click
                         : in.kind == Kind::QueuedPress ? InputEvent::Kind::Press
                         : in.kind == Kind::QueuedKey   ? InputEvent::Kind::Key
                         : in.kind == Kind::QueuedFocus ? InputEvent::Kind::Focus
                                                        : InputEvent::Kind::Release;
                e.target = in.name;
                e.pointer = in.pointer;
                InputTimeline::ApplyInput(world, e);
                break;
            }
            case Kind::UiPress:
            case Kind::UiRelease: {
                GameObject* o = world.FindPath(in.name);
                auto& ui = world.GetSystem<UiSystem>();
                const bool ok = o && (in.kind == Kind::UiPress ? ui.PressObject(*o, in.pointer)
                                                               : ui.ReleaseObject(*o, in.pointer));
                // The same build from the same start presses the same things: a miss means the
                // run has gone another way, which the user should hear of.
                if (!ok)
                    std::cerr << "cranework: replay: frame " << frame_ << ": '" << in.name
                              << "' could not be pressed as it was when recorded\n";
                break;
            }
            case Kind::Axis:
                // Close added the axis values after the frame's other inputs, so they are set
                // after whatever those inputs did to the axes.
                world.GetSystem<Axes>().Set(in.name, in.value,
                                            static_cast<Axes::Source>(in.source));
                break;
            default: break;
        }
    }
    // A frame with window events and nothing else never meets the flush inside the loop.
    if (!window.empty()) RouteWindowEvents(world, window);
}

}  // namespace cw::app
