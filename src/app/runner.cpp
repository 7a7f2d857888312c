#include "app/runner.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/game_session.h"
#include "app/windowed_runner.h"
#include "platform/core/reflect.h"
#include "platform/render/window.h"

namespace cw::app {

int RunHeadless(const Options& options) {
    try {
        GameSession session(options);
        session.Start();
        const double frame = 1.0 / options.fps;
        const auto begin = std::chrono::steady_clock::now();
        for (long n = 1; !session.ShouldStop(); ++n) {
            session.Frame(frame);
            if (options.realtime)
                std::this_thread::sleep_until(begin + std::chrono::duration<double>(n * frame));
        }
        return session.Finish();
    } catch (const std::exception& e) {  // scene, settings and input errors alike
        std::cerr << "cranework: " << e.what() << "\n";
        return 2;
    }
}

int Main(int argc, char** argv) {
    try {
        TypeRegistry::CheckUnique();
    } catch (const std::logic_error& e) {  // a defect of the build: no scene can be trusted
        std::cerr << "cranework: " << e.what() << "\n";
        return 70;
    }
    std::optional<int> exitCode;
    Options options = ParseOptions(argc, argv, exitCode);
    if (exitCode) return *exitCode;
    // A screenshot needs drawing, which the headless loop skips: it is drawn offscreen.
    if (options.headless)
        return options.screenshot.empty() ? RunHeadless(options) : RunWindowed(options);
    if (!render::Window::DisplayAvailable() && options.screenshot.empty()) {
        std::cout << "cranework: no display found; running the game headless." << std::endl;
        return RunHeadless(options);
    }
    return RunWindowed(options);
}

}  // namespace cw::app
