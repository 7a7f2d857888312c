#include "app/options.h"

#include <iostream>

#include <CLI/CLI.hpp>

namespace cw::app {

Options ParseOptions(int argc, char** argv, std::optional<int>& exitCode) {
    Options o;
    CLI::App cli{"Cranework: work construction machinery through a list of levels."};
    cli.set_version_flag("--version", std::string("cranework ") + CW_VERSION);
    cli.add_flag("--headless", o.headless, "Run the game loop without a window");
    cli.add_option("--scene", o.scene,
                   "Start at this scene instead of the first of the build order");
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of unscaled time")
        ->check(CLI::Validator(
            [](std::string& v) {
                try {
                    if (std::stod(v) >= 0) return std::string();
                } catch (const std::exception&) {
                }
                return "expected seconds >= 0, got '" + v + "'";
            },
            "SECONDS"));
    cli.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(CLI::Range(1L, 1000000000L));
    cli.add_option("--fps", o.fps, "Frames per second of the headless clock (default 60)")
        ->check(CLI::Range(1, 1000));
    cli.add_option("--input", o.inputFile, "JSON timeline of axis values and clicks")
        ->check(CLI::ExistingFile);
    cli.add_option("--dump", o.dumpFile, "Write the final state as JSON to this file");
    cli.add_option("--log", o.logFile, "Write log lines to this file ('-' for standard output)");
    cli.add_option("--save-dir", o.saveDir, "Folder of the saved progress");
    cli.add_option("--data-dir", o.dataDir, "Folder of scenes, templates, sounds and pictures")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--level", o.level, "Store this level as the one to play before the first scene")
        ->check(CLI::Range(1, 1000000));
    std::vector<std::string> sets;
    cli.add_option("--set", sets, "Setting KEY=VALUE (e.g. probe_url, promo_host, ad_server)")
        ->each([](const std::string& kv) {
            if (kv.find('=') == std::string::npos || kv.front() == '=')
                throw CLI::ValidationError("--set", "expected KEY=VALUE, got '" + kv + "'");
        });
    cli.add_flag("--autoplay", o.autoplay, "Let the level's pilot play the level given by --level");
    cli.add_flag("--realtime", o.realtime,
                 "Pace headless frames to the wall clock, so outside services can answer in time");
    cli.add_option("--linger", o.linger,
                   "With --autoplay: go on this many seconds after the level is won or lost, so "
                   "what follows the outcome (its panel, an interstitial) can be seen")
        ->check(CLI::Range(0.0, 3600.0));
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the final frame");
    cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 16384));
    cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 16384));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {  // --help or --version: printed, and a clean exit
        exitCode = cli.exit(e);
        return o;
    } catch (const CLI::ParseError& e) {
        std::cerr << "cranework: " << e.what() << "\n(run with --help for the options)\n";
        exitCode = 2;
        return o;
    }
    for (const auto& kv : sets) {
        const auto eq = kv.find('=');
        o.settings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    }
    return o;
}

}  // namespace cw::app
