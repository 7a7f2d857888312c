#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/dev_server.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

// The video decoder is a module loaded beside the game when the first video opens: a game
// without it still starts and plays, and its video ads fail to load as unplayable ones do.
TEST(VideoAdWithoutDecoder, FailsToLoadWithTheReasonAndTheGamePlaysOn) {
    DevServerProcess server;
    TempDir tmp;
    // The executable alone in a folder of its own: no module beside it, none installed.
    const std::string exe = tmp.file("cranework");
    std::error_code ec;
    std::filesystem::create_hard_link(CW_CRANEWORK_EXE, exe, ec);
    if (ec) std::filesystem::copy_file(CW_CRANEWORK_EXE, exe);
    const GameRun r =
        RunGameAt(exe, "--headless --realtime --scene AdsTest --seconds 3 --log - --save-dir " +
                           tmp.file("save") + " --set probe_url=" + server.Url("/probe") +
                           " --set ad_server=" + server.Url(""));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("creative is not a playable video: no video decoder module at " +
                            tmp.file("cw_video.so")),
              std::string::npos)
        << r.output;
}
