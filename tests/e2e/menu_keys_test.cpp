/*
 * Starts the game at the main menu once per table row, plays scripted clicks and keys into it, and
 * compares the panels in the final dump with the row's flags. Each row gets a fresh temporary
 * folder, so its save, input and dump are its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/game_dump.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

// The main menu worked by keys through the real executable: Escape goes back one screen, and
// from the menu itself asks to quit; the quit dialog's Enter is the safe NO.

TEST(MenuKeys, EscapeGoesBackOneScreenAndEnterInTheQuitDialogStays) {
    // The flags are the expected state at 4.5 s, after the last event. The quit dialog opens over
    // the menu, so that row expects both to be active, while the level list replaces it.
    struct Case {
        const char* name;
        const char* events;
        bool menu, help, levels, quitDialog;
    };
    // The menu's buttons have slid in by 2 s.
    const Case cases[] = {
        {"help, then back",
         R"({"at": 2, "click": "Canvas/MainMenu/btnHelp"}, {"at": 2.5, "key": "Escape"})", true,
         false, false, false},
        {"level list, then back",
         R"({"at": 2, "click": "Canvas/MainMenu/btnPlay"}, {"at": 3.5, "key": "Escape"})", true,
         false, false, false},
        {"escape on the menu asks to quit", R"({"at": 2, "key": "Escape"})", true, false, false,
         true},
        {"enter there means no", R"({"at": 2, "key": "Escape"}, {"at": 2.5, "key": "Return"})",
         true, false, false, false},
        {"escape there means no", R"({"at": 2, "key": "Escape"}, {"at": 2.5, "key": "Escape"})",
         true, false, false, false},
        {"enter on the menu plays", R"({"at": 2, "key": "Return"})", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const std::string input =
            tmp.write("input.json", std::string(R"({"events": [)") + c.events + "]}");
        const GameRun r =
            RunGame("--headless --scene MainMenu --seconds 4.5 --save-dir " + tmp.file("save") +
                    " --input " + input + " --dump " + tmp.file("dump.json"));
        // Stops the whole test, later rows included, since parsing a dump that was never written
        // would throw.
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // The "then back" rows end as they began, with just the menu up, so a click that missed
        // its button would still satisfy the panel checks below.
        EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
        std::ifstream in(tmp.file("dump.json"));
        const auto d = nlohmann::json::parse(in);
        EXPECT_EQ(d["scene"], "MainMenu");  // nobody quit
        EXPECT_EQ(DumpedActiveSelf(d, "Canvas/MainMenu"), c.menu);
        EXPECT_EQ(DumpedActiveSelf(d, "Canvas/helpScreen"), c.help);
        EXPECT_EQ(DumpedActiveSelf(d, "Canvas/panelLevel"), c.levels);
        EXPECT_EQ(DumpedActiveSelf(d, "Canvas/exit_Panel"), c.quitDialog);
    }
}
