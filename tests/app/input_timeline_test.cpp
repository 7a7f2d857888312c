/*
 * Tests the timed input events a run can be given as JSON: how bad ones are refused, and what good
 * ones do in a whole headless session. Most tests write an event file into a temporary folder,
 * build options with DemoRun, drive the session with Play and read back the state dumps that the
 * events asked for. The error tests look at the message thrown or at the exit code instead.
 */
#include "app/input_timeline.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "support/temp_dir.h"

namespace {

using cw::app::GameSession;
using cw::app::InputTimeline;
using cw::app::Options;

// The name goes into the save folder and the log file, so runs sharing one temporary folder do not
// see each other's progress. It must therefore be usable as a file name.
Options DemoRun(const TempDir& tmp, const std::string& name, double seconds) {
    Options o;
    o.headless = true;
    o.scene = "Demo";
    o.seconds = seconds;
    o.saveDir = tmp.file(name + "-save");
    o.logFile = tmp.file(name + ".log");
    return o;
}

// Plays a session as the headless runner does; returns its exit code.
int Play(GameSession& session) {
    // Start must come before the first frame. Each frame is a fixed sixtieth of a second, so a run
    // of 1 second takes 60 frames, however fast the machine is.
    session.Start();
    while (!session.ShouldStop()) session.Frame(1.0 / 60);
    return session.Finish();
}

// A file that is missing or cut short makes parse throw, which fails the test instead of comparing
// empty values.
nlohmann::json Read(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

}  // namespace

// Each case pairs an event file with the message it must give. The path in the message counts
// events from 0 and names the key only when one key is at fault, as in /events/0/focus; a wrong
// set of keys is reported on the event itself.
TEST(InputTimeline, BadEventsNameTheirPathAndWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"events": [{"click": "A"}]})", "/events/0: needs exactly one of at, afterOutcome"},
        {R"({"events": [{"at": 1, "afterOutcome": 1, "click": "A"}]})",
         "/events/0: needs exactly one of at, afterOutcome"},
        {R"({"events": [{"afterOutcome": -2, "dump": "d.json"}]})",
         "/events/0/afterOutcome: expected seconds >= 0"},
        {R"({"events": [{"at": 1, "dump": ""}]})", "/events/0/dump: expected a name"},
        {R"({"events": [{"at": 1, "dump": "d.json", "click": "A"}]})",
         "/events/0: needs exactly one of axis, click, press, release, key, focus, dump, "
         "screenshot"},
        {R"({"events": [{"at": 1, "focus": "away"}]})",
         "/events/0/focus: expected \"lost\" or \"gained\""},
        {R"({"events": [{"at": 1, "screenshot": "s.png", "size": 2}]})",
         "/events/0/size: unknown key"},
        {R"({"events": [{"at": 1, "press": "B", "pointer": 0}]})",
         "/events/0/pointer: expected a pointer id from 1 to 10"},
        {R"({"events": [{"at": 1, "release": "B", "pointer": "two"}]})",
         "/events/0/pointer: expected a pointer id from 1 to 10"},
        {R"({"events": [{"at": 1, "click": "B", "pointer": 2}]})",
         "/events/0/pointer: only a press or a release names a pointer"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            InputTimeline::FromJsonText(text, "in.json");
            // This failure does not end the test, so the remaining cases are still tried.
            ADD_FAILURE() << text << " was accepted";
        } catch (const std::runtime_error& e) {
            // The file name passed in leads the message, which is why the table leaves it out.
            EXPECT_EQ(std::string(e.what()), std::string("in.json: ") + expected) << text;
        }
    }
}

// One run with snapshots along the way ends each one in the state a run stopped there ends in,
// so tests that look at several moments of a run need only one launch.
TEST(InputTimeline, ADumpAlongTheWayEqualsTheDumpOfARunStoppedThere) {
    TempDir tmp;
    const std::string input =
        tmp.write("in.json", R"({"events": [{"at": 0.5, "click": "Canvas/pnControls/btnStop"},)"
                             R"( {"at": 1, "dump": ")" +
                                 tmp.file("along.json") + R"("}]})");
    // This run goes on for half a second after its dump at 1 s, so the dump cannot be just the
    // final state.
    Options along = DemoRun(tmp, "along", 1.5);
    along.inputFile = input;
    {
        GameSession session(along);
        ASSERT_EQ(Play(session), 0);
    }

    const std::string stoppedInput = tmp.write(
        "stopped.json", R"({"events": [{"at": 0.5, "click": "Canvas/pnControls/btnStop"}]})");
    // Same click at 0.5 s, but the run ends at 1 s and dumps through its options instead of an
    // event. Any difference between the two dumps then comes from how they were taken.
    Options stopped = DemoRun(tmp, "stopped", 1);
    stopped.inputFile = stoppedInput;
    stopped.dumpFile = tmp.file("stopped-dump.json");
    {
        GameSession session(stopped);
        ASSERT_EQ(Play(session), 0);
    }
    nlohmann::json a = Read(tmp.file("along.json"));
    nlohmann::json b = Read(tmp.file("stopped-dump.json"));
    // One second at 60 frames a second. This fixes the moment of the dump, which comparing the two
    // runs alone would not do.
    EXPECT_EQ(a["frameCount"], 60);
    EXPECT_EQ(a, b);
}

// Two fingers hold two buttons at once, as a player steers and drives; lifting one leaves the
// other held. Were both one pointer, the second press would take it from the first button, which
// then could not be let go.
TEST(InputTimeline, EachPointerHoldsItsOwnButton) {
    // The mission button is clicked at 0.3 s, before the controls are used. Both buttons go down
    // at 0.5 s and are dumped at 1 s; steering is let go at 1.2 s and the second dump follows at
    // 1.5 s, inside the run's 1.6 s.
    TempDir tmp;
    const std::string steer = "Canvas/TruckControls/btnLeft", gas = "Canvas/TruckControls/btnGas";
    const std::string input =
        tmp.write("in.json", R"({"events": [{"at": 0.3, "click": "Canvas/pnMission/btnMission"},)"
                             R"( {"at": 0.5, "press": ")" +
                                 steer +
                                 R"(", "pointer": 1},)"
                                 R"( {"at": 0.5, "press": ")" +
                                 gas +
                                 R"(", "pointer": 2},)"
                                 R"( {"at": 1, "dump": ")" +
                                 tmp.file("both.json") +
                                 R"("},)"
                                 R"( {"at": 1.2, "release": ")" +
                                 steer +
                                 R"(", "pointer": 1},)"
                                 R"( {"at": 1.5, "dump": ")" +
                                 tmp.file("gas.json") + R"("}]})");
    Options o = DemoRun(tmp, "fingers", 1.6);
    o.scene = "GamePlay";
    o.level = 2;
    o.inputFile = input;
    {
        GameSession session(o);
        ASSERT_EQ(Play(session), 0);
    }
    const nlohmann::json both = Read(tmp.file("both.json"))["axes"];
    const nlohmann::json gasOnly = Read(tmp.file("gas.json"))["axes"];
    // The left button drives the steering axis to -1 and the gas button the other axis to 1. After
    // pointer 1 lifts, only the steering returns to 0.
    EXPECT_EQ(both["Steer"], -1) << both;
    EXPECT_EQ(both["GasBrake"], 1) << both;
    EXPECT_EQ(gasOnly["Steer"], 0) << gasOnly;
    EXPECT_EQ(gasOnly["GasBrake"], 1) << gasOnly;
}

// There are two ways to fail. A snapshot that can never work in this kind of run throws, while one
// that is not reached or cannot be written lets the run go on and makes its exit code 1.
TEST(InputTimeline, SnapshotsTheRunCannotTakeFailItInsteadOfPassingUnseen) {
    TempDir tmp;
    struct Case {
        const char* name;
        std::string events;
        bool autoplay;
        const char* thrown;  // null: the run fails at its end instead
    };
    const Case cases[] = {
        {"never reached", R"([{"at": 9, "dump": ")" + tmp.file("late.json") + R"("}])", false,
         nullptr},
        {"unwritable", R"([{"at": 0.1, "dump": ")" + tmp.file("no/such/dir/d.json") + R"("}])",
         false, nullptr},
        {"shot without a window", R"([{"at": 0.1, "screenshot": "s.png"}])", false,
         "screenshot events need a window run"},
        {"outcome without a pilot", R"([{"afterOutcome": 1, "dump": "d.json"}])", false,
         "events timed afterOutcome need --autoplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Half a second of play, so the event at 9 s is never reached while those at 0.1 s are.
        Options o = DemoRun(tmp, c.name, 0.5);
        o.inputFile = tmp.write(std::string(c.name) + ".json", "{\"events\": " + c.events + "}");
        // Building the session is inside the try as well, so the error may come from there or from
        // playing.
        try {
            GameSession session(o);
            const int code = Play(session);
            // Getting here means nothing was thrown, so a case that names an error has failed.
            EXPECT_EQ(c.thrown, nullptr) << "ran without the error";
            EXPECT_EQ(code, 1);
        } catch (const std::runtime_error& e) {
            // An error where none was expected stops the test here, before the null text would be
            // searched for.
            ASSERT_NE(c.thrown, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.thrown), std::string::npos) << e.what();
        }
    }
}
