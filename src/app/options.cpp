/*
 * Turns the command line into an Options value, or into an exit code when the program should stop
 * instead. Each option is bound to a field that parsing fills, with checks on single values run
 * during the parse. Rules that involve several options come after it, once all fields are known,
 * and the KEY=VALUE settings are split last. One list of setting names serves the check, the help
 * text and the error message.
 */
#include "app/options.h"

#include <algorithm>
#include <iostream>

#include <CLI/CLI.hpp>

#include "ads/internet_check.h"
#include "platform/ads/ad_sdk.h"
#include "platform/services/analytics.h"
#include "promo/promo_widget.h"
#include "shell/flow/privacy_policy_controller.h"
#include "shell/menus/main_menu_ui.h"

namespace cw::app {

// Gathers the names from the constants of the classes concerned, so a key renamed there is
// followed here. A setting left out of this list is refused by --set. Sorting only gives the help
// and error texts a steady order; the lookup is a linear search.
std::vector<std::string> KnownSettings() {
    std::vector<std::string> keys = {
        ads::AdSdk::kServerSetting,
        Analytics::kUrlSetting,
        Analytics::kSiteIdSetting,
        Analytics::kTokenSetting,
        MainMenuUI::kDeveloperPageSetting,
        MainMenuUI::kStorePageSetting,
        PrivacyPolicyController::kPolicyLinkSetting,
        InternetCheck::kProbeUrlSetting,
        PromoWidget::kHostSetting,
        kUrlOpenerSetting,
    };
    std::sort(keys.begin(), keys.end());
    return keys;
}

namespace {

// A whole number within [low, high]; CLI11's own range check calls "abc" out of range.
CLI::Validator Whole(long low, long high, const std::string& what) {
    // A CLI11 validator accepts by returning an empty string and refuses by returning the message.
    // The limits and the name are captured by copy, since the validator is used after this
    // function has returned.
    return CLI::Validator(
        [=](std::string& v) {
            std::size_t end = 0;
            long n = 0;
            try {
                // Throws both for text without a number and for one too large for a long; either
                // way end is 0 and the range message is given.
                n = std::stol(v, &end);
            } catch (const std::exception&) {
                end = 0;
            }
            // Comparing end with the length refuses trailing text: "12abc" stops at 2 of 5
            // characters. Both limits are themselves accepted.
            if (end == 0 || end != v.size() || n < low || n > high)
                return what + " is a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high) + ", got '" + v + "'";
            return std::string();
        },
        "INT in [" + std::to_string(low) + " - " + std::to_string(high) + "]");
}

std::string JoinedSettings() {
    std::string all;
    for (const auto& k : KnownSettings()) all += (all.empty() ? "" : ", ") + k;
    return all;
}

}  // namespace

// On success exitCode is left as it was, so the caller passes it in empty and must look at it
// before using the result. When it is set, the returned options may be only partly filled.
Options ParseOptions(int argc, char** argv, std::optional<int>& exitCode) {
    Options o;
    // Reports the message on standard error, sets exit code 2 and hands back the options, so a
    // failed check can end the function with one return.
    const auto fail = [&](const std::string& message) {
        std::cerr << "cranework: " << message << "\n(run with --help for the options)\n";
        exitCode = 2;
        return o;
    };
    CLI::App cli{"Cranework: work construction machinery through a list of levels.", "cranework"};
    // Wide enough that every option's description starts on its own line's column, which the
    // manual page made from this text (help2man) reads as the option's paragraph.
    cli.get_formatter()->column_width(40);
    cli.set_version_flag("--version", std::string("cranework ") + CW_VERSION);
    cli.add_flag("--headless", o.headless,
                 "Run the game loop without a window (a --screenshot is drawn offscreen)");
    cli.add_option("--scene", o.scene,
                   "Start at this scene instead of the first of the build order");
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of unscaled time")
        ->check(CLI::Validator(
            [](std::string& v) {
                // Text that is no number makes stod throw and falls through to the message below;
                // "nan" gets there as well, because its comparison with 0 is false.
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
        ->check(Whole(1, 1000000, "a level"));
    // Collects the raw texts during the parse; they are split into pairs only after every check
    // has passed. It must stay alive until then, as the option writes into it by reference.
    std::vector<std::string> sets;
    cli.add_option("--set", sets, "Setting KEY=VALUE; KEY is one of " + JoinedSettings())
        ->check(CLI::Validator(
            [](std::string& kv) {
                const auto eq = kv.find('=');
                // An empty key is refused, but an empty value is not: "KEY=" passes, provided the
                // key is known.
                if (eq == std::string::npos || eq == 0)
                    return "expected KEY=VALUE, got '" + kv + "'";
                const std::string key = kv.substr(0, eq);
                const std::vector<std::string> known = KnownSettings();
                if (std::find(known.begin(), known.end(), key) == known.end())
                    return "no setting '" + key + "'; the settings are " + JoinedSettings();
                return std::string();
            },
            "KEY=VALUE"));
    cli.add_flag("--autoplay", o.autoplay, "Let the level's pilot play the level given by --level");
    cli.add_flag("--realtime", o.realtime,
                 "Pace headless frames to the wall clock, so outside services can answer in time");
    cli.add_option("--linger", o.linger,
                   "With --autoplay: go on this many seconds after the level is won or lost, so "
                   "what follows the outcome (its panel, an interstitial) can be seen")
        ->check(CLI::Range(0.0, 3600.0));
    cli.add_option("--screenshot", o.screenshot,
                   "With --seconds or --frames: write a PNG of the final frame");
    cli.add_option("--record", o.recordFile,
                   "Write a recording of the run to this file: every frame's time step and every "
                   "input, which --replay plays again");
    cli.add_option("--replay", o.replayFile,
                   "Play a recording made by --record (by this version of the game): the same "
                   "start, frames and inputs; the saved progress is only read")
        ->check(CLI::ExistingFile);
    cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 16384));
    cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 16384));
    try {
        // Fills the bound fields and runs the checks, throwing on the first problem. Success is
        // itself a kind of ParseError in CLI11, so its handler has to come first or --help would
        // be reported as an error.
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {  // --help or --version: printed, and a clean exit
        exitCode = cli.exit(e);
        return o;
    } catch (const CLI::ParseError& e) {
        // Values refused by the checks above arrive here too, so they share the prefix and exit
        // code 2 of the later rules instead of CLI11's own codes.
        return fail(e.what());
    }
    // The frame a screenshot shows must be a set one; an open-ended run would never write it.
    if (!o.screenshot.empty() && !o.seconds && !o.frames)
        return fail("--screenshot needs --seconds or --frames to say which frame to write");
    // A replay brings its own start and input; nothing else may steer it.
    if (!o.replayFile.empty()) {
        // Pairs each option with whether it was given, so the message can name the culprit. The
        // first match in this order wins: with both --scene and --record given, --scene is named.
        for (const auto& [given, name] :
             {std::pair{o.autoplay, "--autoplay"}, std::pair{o.level.has_value(), "--level"},
              std::pair{!o.scene.empty(), "--scene"}, std::pair{!o.recordFile.empty(), "--record"}})
            if (given)
                return fail(std::string("--replay plays the recording's own start and input; ") +
                            name + " cannot go with it");
    }
    for (const auto& kv : sets) {
        // The check on --set has already made sure there is an equals sign. Only the first one
        // splits, so a value may contain more: "KEY=a=b" gives the value "a=b". Repeated keys are
        // all kept, in the order given.
        const auto eq = kv.find('=');
        o.settings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    }
    return o;
}

}  // namespace cw::app
