#include "app/run_recording.h"

#include <gtest/gtest.h>

#include <string>

#include "app/run_capture.h"
#include "platform/services/kv_store.h"

namespace {

using cw::app::ParseRecording;
using cw::app::RecordedInput;
using cw::app::RecordingRefused;
using cw::app::RunRecording;
using Kind = RecordedInput::Kind;

// One input of every kind, with fields whose values survive only an exact round trip.
RunRecording EveryKind() {
    RunRecording r;
    r.build = "1.2.3";
    r.scene = "GamePlay";
    r.level = 7;
    r.store.entries = {{"level", 7}, {"levelUnlock", 9}};
    r.store.settings = {{"volume", "0.3"}};
    r.store.levelRecords[3] = {41.25, 2};
    r.store.levelRecords[4] = {std::nullopt, 9};  // damaged rows are kept as they were
    r.steps = {1.0 / 60, 1.0 / 60, 0.0171234567, 1.0 / 60};
    long frame = 0;
    for (int k = 0; k <= static_cast<int>(Kind::Axis); ++k) {
        RecordedInput in;
        in.frame = frame;
        frame = (frame + 1) % 4;
        in.kind = static_cast<Kind>(k);
        const bool pointerEvent = in.kind <= Kind::WindowPointerUp;
        in.name =
            pointerEvent || in.kind == Kind::WindowWheel ? "" : "Canvas/pn/btn" + std::to_string(k);
        const bool pressOrRelease = in.kind == Kind::QueuedPress ||
                                    in.kind == Kind::QueuedRelease || in.kind == Kind::UiPress ||
                                    in.kind == Kind::UiRelease;
        in.pointer = pointerEvent ? -1 : pressOrRelease ? 3 : 0;
        in.touch = pointerEvent;
        in.position = pointerEvent ? cw::Vec2(1.0f / 3, 0.7f) : cw::Vec2(0.0f);
        in.value =
            in.kind == Kind::WindowWheel || in.kind == Kind::WindowPadAxis || in.kind == Kind::Axis
                ? -0.1f
                : 0.0f;
        in.source = in.kind == Kind::Axis ? 3 : 0;
        r.inputs.push_back(in);
    }
    std::stable_sort(
        r.inputs.begin(), r.inputs.end(),
        [](const RecordedInput& a, const RecordedInput& b) { return a.frame < b.frame; });
    return r;
}

TEST(RunRecording, EveryKindOfInputAndTheStoreComeBackExactly) {
    const RunRecording r = EveryKind();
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
    late.frame = static_cast<long>(r.steps.size());
    late.kind = Kind::WindowKeyDown;
    late.name = "Escape";
    r.inputs.push_back(late);
    const RunRecording back = ParseRecording(r.ToJsonText(), "run.replay", "1.2.3");
    EXPECT_EQ(back.inputs.size(), r.inputs.size() - 1);
}

TEST(RunRecording, DamageIsRefusedNamingWhere) {
    const std::string head = R"({"replay": {"version": 1, "build": "b", "scene": "S"},
        "store": {"entries": {}, "settings": {}, "levelRecords": []}, )";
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
    original.SetLevelRecordRow(3, {std::nullopt, 2});
    cw::KvStore copy;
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
