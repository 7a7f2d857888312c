#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cw::app {

// What the command line asked for.
struct Options {
    bool headless = false;
    std::string scene;              // empty: the first scene of the build order
    std::optional<double> seconds;  // stop after this much unscaled time
    std::optional<long> frames;     // or after this many frames
    int fps = 60;
    std::string inputFile;
    std::string dumpFile;
    std::string logFile;  // "-" for standard output
    std::string saveDir;
    std::string dataDir;
    std::optional<int> level;
    std::vector<std::pair<std::string, std::string>> settings;
    bool autoplay = false;
    bool realtime = false;  // headless frames keep pace with the wall clock
    double linger = 0;      // autoplay: unscaled seconds the run goes on after the outcome
    std::string screenshot;
    std::string recordFile;  // write a recording of the run here
    std::string replayFile;  // play this recording instead of taking input
    int width = 1280;
    int height = 720;
};

// "log": addresses the game would open are written to the log instead (runs against the
// development server).
inline constexpr const char* kUrlOpenerSetting = "url_opener";

// Every key of the installation settings the game reads, sorted; --set takes no other, so a
// mistyped key is an error instead of a setting nothing reads.
std::vector<std::string> KnownSettings();

// Parses argv. On --help prints usage and returns exit code 0 in `exitCode`; on a bad argument
// prints one clear error and sets `exitCode` to 2. Otherwise `exitCode` stays empty.
Options ParseOptions(int argc, char** argv, std::optional<int>& exitCode);

}  // namespace cw::app
