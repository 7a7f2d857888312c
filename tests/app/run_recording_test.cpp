/*
 * Tests that a recorded run survives being written as text and read back, that damaged text is
 * refused with the place named, and that a replay ends in the state of the run it was made from.
 * The first tests work on a hand-built recording and on stores alone. The last plays a whole
 * session from made-up window events, records it to a file, and plays that file in a second
 * session with its own save folder. Both sessions are compared through a full dump of the world.
 */
#include "app/run_recording.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game_session.h"
#include "app/run_capture.h"
#include "app/state_dump.h"
#include "platform/core/world.h"
#include "platform/services/app_presence.h"
#include "platform/services/kv_store.h"
#include "platform/ui/ui_system.h"
#include "support/temp_dir.h"

namespace {

using cw::app::ParseRecording;
using cw::app::RecordedInput;
using cw::app::RecordingRefused;
using cw::app::RunRecording;
using Kind = RecordedInput::Kind;

// One input of every kind, with fields whose values survive only an exact round trip.
RunRecording EveryKind() {
    // Fields that a kind does not use must keep the value a parsed input has for them, because the
    // round trip test compares every field of every input.
    RunRecording r;
    r.build = "1.2.3";
    r.scene = "GamePlay";
    r.level = 7;
    r.store.entries = {{"level", 7}, {"levelUnlock", 9}};
    r.store.settings = {{"volume", "0.3"}};
    r.store.levelRecords[3] = {41.25, 2};
    r.store.levelRecords[4] = {std::nullopt, 9};  // damaged rows are kept as they were
    // Steps are stored as pairs of a frame count and a length, so this covers a run of two equal
    // steps, a single odd one, and a return to the first length that must not be merged with the
    // first run.
    r.steps = {1.0 / 60, 1.0 / 60, 0.0171234567, 1.0 / 60};
    long frame = 0;
    // Axis has to stay the last kind in the enum, or kinds added after it would go untested.
    for (int k = 0; k <= static_cast<int>(Kind::Axis); ++k) {
        RecordedInput in;
        in.frame = frame;
        // Frames go 0, 1, 2, 3 and then 0 again, since there are four steps and an input must
        // belong to one of them.
        frame = (frame + 1) % 4;
        in.kind = static_cast<Kind>(k);
        // Relies on the window pointer kinds standing first in the enum, up to WindowPointerUp.
        const bool pointerEvent = in.kind <= Kind::WindowPointerUp;
        in.name =
            pointerEvent || in.kind == Kind::WindowWheel ? "" : "Canvas/pn/btn" + std::to_string(k);
        const bool pressOrRelease = in.kind == Kind::QueuedPress ||
                                    in.kind == Kind::QueuedRelease || in.kind == Kind::UiPress ||
                                    in.kind == Kind::UiRelease;
        // Window pointer events carry -1, to show that negative ids survive; presses and releases
        // carry 3.
        in.pointer = pointerEvent ? -1 : pressOrRelease ? 3 : 0;
        in.touch = pointerEvent;
        // Neither 1/3 nor 0.7 is exact in binary, so text written with too few digits would come
        // back as another number.
        in.position = pointerEvent ? cw::Vec2(1.0f / 3, 0.7f) : cw::Vec2(0.0f);
        in.value =
            in.kind == Kind::WindowWheel || in.kind == Kind::WindowPadAxis || in.kind == Kind::Axis
                ? -0.1f
                : 0.0f;
        in.source = in.kind == Kind::Axis ? 3 : 0;
        r.inputs.push_back(in);
    }
    // The parser refuses events out of frame order, and the loop above produced them in rounds. A
    // stable sort keeps the inputs of one frame in the order they were added, which the comparison
    // by index needs.
    std::stable_sort(
        r.inputs.begin(), r.inputs.end(),
        [](const RecordedInput& a, const RecordedInput& b) { return a.frame < b.frame; });
    return r;
}

TEST(RunRecording, EveryKindOfInputAndTheStoreComeBackExactly) {
    const RunRecording r = EveryKind();
    // The build passed here is the one stored in the recording.
    const RunRecording back = ParseRecording(r.ToJsonText(), "run.replay", "1.2.3");
    EXPECT_EQ(back.scene, r.scene);
    EXPECT_EQ(back.level, r.level);
    EXPECT_EQ(back.steps, r.steps);
    EXPECT_EQ(back.store.entries, r.store.entries);
    EXPECT_EQ(back.store.settings, r.store.settings);
    ASSERT_EQ(back.store.levelRecords.size(), 2u);
    EXPECT_EQ(back.store.levelRecords.at(3).bestSeconds, 41.25);
    EXPECT_FALSE(back.store.levelRecords.at(4).bestSeconds);
    EXPECT_EQ(back.store.levelRecords.at(4).stars, 9);
    ASSERT_EQ(back.inputs.size(), r.inputs.size());
    for (size_t i = 0; i < r.inputs.size(); ++i) {
        SCOPED_TRACE(i);
        const RecordedInput &a = r.inputs[i], &b = back.inputs[i];
        EXPECT_EQ(a.frame, b.frame);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.pointer, b.pointer);
        EXPECT_EQ(a.touch, b.touch);
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.value, b.value);
        EXPECT_EQ(a.source, b.source);
    }
}

// The window can close after a frame's events came and before the frame ran: those events
// reached nothing, and the recording still plays.
TEST(RunRecording, InputsOfAFrameThatNeverRanAreLeftOut) {
    RunRecording r = EveryKind();
    RecordedInput late;
    // Four steps are frames 0 to 3, so this input is at frame 4, one past the last.
    late.frame = static_cast<long>(r.steps.size());
    late.kind = Kind::WindowKeyDown;
    late.name = "Escape";
    r.inputs.push_back(late);
    // Parsing refuses an event outside the recorded frames, as the damage test shows, so it is the
    // writing side that has to drop this one.
    const RunRecording back = ParseRecording(r.ToJsonText(), "run.replay", "1.2.3");
    EXPECT_EQ(back.inputs.size(), r.inputs.size() - 1);
}

TEST(RunRecording, DamageIsRefusedNamingWhere) {
    // A valid beginning that leaves the outer object open; each case closes it with its own steps
    // and events, so only those can be at fault.
    const std::string head =
        R"({"replay": {"version": 1, "build": "b", "scene": "S", "focusTold": false, "focused": true},
        "store": {"entries": {}, "settings": {}, "levelRecords": []}, )";
    // A step entry is a frame count and a length in seconds: [2, 0.01] is two frames of 0.01 s,
    // which makes 0 and 1 the valid event frames and 2 the first one refused. The cases without
    // the shared beginning fail in the header, before any step is read.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"replay": {"version": 2, "build": "b", "scene": "S"}})",
         "it is of format version 2; this build reads version 1"},
        {R"([1])", "it is damaged (/: expected an object)"},
        {R"({"replay": {"version": 1, "scene": "S"}})",
         "it is damaged (/replay/build: missing or of the wrong type)"},
        {head + R"("steps": [[2, 0]], "events": []})",
         "it is damaged (/steps/0: a step outside (0, 1] s)"},
        {head + R"("steps": [[100000, 0.01]], "events": []})",
         "it is damaged (/steps/0: more frames than a recording holds)"},
        {head + R"("steps": [[2, 0.01]], "events": [{"frame": 2, "key": "A"}]})",
         "it is damaged (/events/0/frame: outside the recorded frames)"},
        {head +
             R"("steps": [[2, 0.01]], "events": [{"frame": 1, "key": "A"}, {"frame": 0, "key": "A"}]})",
         "it is damaged (/events/1: out of frame order)"},
        {head +
             R"("steps": [[2, 0.01]], "events": [{"frame": 0, "axis": "X", "value": 1, "source": "mind"}]})",
         "it is damaged (/events/0/source: no source 'mind')"},
        {head + R"("steps": [[2, 0.01]], "events": [{"frame": 0, "key": "A", "click": "B"}]})",
         "it is damaged (/events/0: names two kinds of input)"},
        {head + R"("steps": [[2, 0.01]], "events": [{"frame": 0, "key": "A", "value": 1}]})",
         "it is damaged (/events/0: holds keys its kind does not have)"},
        {head +
             R"("steps": [[2, 0.01]], "events": [{"frame": 0, "pointerDown": 1, "x": 0.5, "touch": true}]})",
         "it is damaged (/events/0/y: missing or of the wrong type)"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            ParseRecording(text, "r.replay", "b");
            ADD_FAILURE() << "accepted";
        } catch (const RecordingRefused& e) {
            // The table holds only the reason; the file name passed to the parser is part of the
            // sentence around it.
            EXPECT_EQ(std::string(e.what()), "cannot play the recording r.replay: " + message);
        }
    }
}

// A replay starts from a copy of the store its run had, damaged level records included.
TEST(RunRecording, StoreCopiesKeepEveryTableAsItWas) {
    cw::KvStore original;
    original.SetInt("level", 4);
    original.SetSetting("volume", "0.5");
    original.SetLevelRecord(2, 30.5, 3);
    // Written as a raw row because SetLevelRecord is given a time, and this record must have none.
    original.SetLevelRecordRow(3, {std::nullopt, 2});
    cw::KvStore copy;
    // The copy starts empty, so whatever it holds afterwards came through the snapshot.
    cw::app::Restore(copy, cw::app::SnapshotOf(original));
    EXPECT_EQ(copy.AllInts(), original.AllInts());
    EXPECT_EQ(copy.AllSettings(), original.AllSettings());
    const auto records = copy.AllLevelRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.at(2).bestSeconds, 30.5);
    EXPECT_FALSE(records.at(3).bestSeconds);
    EXPECT_EQ(records.at(3).stars, 2);
}

}  // namespace

namespace {

// A window run of the truck's level, played by window events only: a tap on the mission
// button, the gas key held, a drag on the open screen (it turns the view), a wheel notch, the
// window's focus lost and regained.
cw::app::Options TruckRun(const TempDir& tmp, const std::string& name) {
    // No window is opened. The test feeds the session window events itself, so a run needs no
    // display.
    cw::app::Options o;
    o.headless = true;
    o.scene = "GamePlay";
    o.level = 2;
    o.saveDir = tmp.file(name + "-save");
    o.logFile = tmp.file(name + ".log");
    return o;
}

// Gives the events that arrive just before the given frame, and an empty list for most frames. The
// schedule overlaps on purpose: the key is held from frame 20 to 140, and the drag, the wheel and
// the loss of focus all fall within that time.
std::vector<cw::render::InputEvent> WindowEventsOfFrame(cw::World& world, int frame) {
    using T = cw::render::InputEventType;
    std::vector<cw::render::InputEvent> events;
    // The reference is good only until the next event is added, since the vector may move its
    // contents. Fill one event in before asking for another.
    const auto event = [&](T type) -> cw::render::InputEvent& {
        events.emplace_back();
        events.back().type = type;
        return events.back();
    };
    if (frame == 5 || frame == 6) {
        // Looked up only for the two frames of the tap, when the button must exist, because its
        // rectangle is read without a null check.
        cw::GameObject* mission = world.FindPath("Canvas/pnMission/btnMission");
        cw::render::InputEvent& e = event(frame == 5 ? T::PointerDown : T::PointerUp);
        e.pointerId = 0;
        e.touch = true;
        // The position comes from the current layout, so the tap still hits if the button is moved
        // in the scene.
        const cw::Rect r = world.GetSystem<cw::UiSystem>().ScreenRect(*mission);
        e.position = {r.center().x, r.center().y};
    }
    if (frame == 20) event(T::KeyDown).key = "Up";
    if (frame == 140) event(T::KeyUp).key = "Up";
    // Pressed at frame 60, moved for nine frames and let go at frame 70. Each frame adds 13 to x,
    // so the drag runs from 900 to 1030 at a constant height.
    if (frame >= 60 && frame <= 70) {
        cw::render::InputEvent& e = event(frame == 60   ? T::PointerDown
                                          : frame == 70 ? T::PointerUp
                                                        : T::PointerMove);
        e.pointerId = cw::render::kMouseLeft;
        e.position = {900.0f + 13 * (frame - 60), 500.0f};
    }
    if (frame == 90) event(T::Wheel).value = 1;
    // The player turns away and back (an ad on screen would wait for them).
    if (frame == 100) event(T::FocusLost);
    // Focus is back ten frames before the gas key is released at frame 140, so the release arrives
    // while the game has focus.
    if (frame == 130) event(T::FocusGained);
    return events;
}

}  // namespace

// What a window feeds the game (taps, keys, drags, the wheel) plays again to the same state,
// though the replay has no window: it is routed as the window routes it.
TEST(RunRecording, AWindowRunReplaysHeadlessToTheSameState) {
    TempDir tmp;
    cw::app::Options record = TruckRun(tmp, "recorded");
    record.recordFile = tmp.file("truck.replay");
    std::string recorded;
    {
        cw::app::GameSession session(record);
        // Tells the game that focus can be known here, as it can with a window; the events below
        // include losing and regaining it.
        session.context().Get<cw::AppPresence>().SetCanTell(true);
        session.Start();
        for (int frame = 0; frame < 200; ++frame) {
            // Events are routed before the frame they belong to, and a false result would mean the
            // run should not go on.
            ASSERT_TRUE(session.RouteWindowEvents(WindowEventsOfFrame(session.world(), frame)));
            // A window's steps vary with the display.
            session.Frame(frame % 3 ? 1.0 / 60 : 1.0 / 45);
        }
        // Dumped before Finish, as the replay is below, so that both states are taken at the same
        // point.
        recorded = cw::app::DumpState(session.world()).dump();
        ASSERT_EQ(session.Finish(), 0);
    }
    // No scene or level is given, so both have to come from the recording. The save folder is a
    // new one, so progress cannot leak in from the recorded run.
    cw::app::Options replay;
    replay.headless = true;
    replay.replayFile = record.recordFile;
    replay.saveDir = tmp.file("replayed-save");
    replay.logFile = tmp.file("replayed.log");
    cw::app::GameSession session(replay);
    session.Start();
    int frames = 0;
    // The length passed is always 1/60, though every third recorded frame was 1/45. The states can
    // agree only if the session steps by the recorded lengths.
    for (; !session.ShouldStop(); ++frames) session.Frame(1.0 / 60);
    // The replay has to stop by itself after as many frames as were recorded.
    EXPECT_EQ(frames, 200);
    const std::string replayed = cw::app::DumpState(session.world()).dump();
    // The tap and the gas reached the truck: it left its start.
    EXPECT_NE(recorded.find("GasBrake"), std::string::npos);
    // Compared as a plain condition, so a failure does not print two whole world dumps.
    EXPECT_TRUE(recorded == replayed);
}
