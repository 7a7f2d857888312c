#include "app/runner.h"

#include <iostream>

#include "app/game_session.h"
#include "app/windowed_runner.h"
#include "platform/render/window.h"

namespace cw::app {

int RunHeadless(const Options& options) {
    try {
        GameSession session(options);
        session.Start();
        const float frame = 1.0f / static_cast<float>(options.fps);
        while (!session.ShouldStop()) session.Frame(frame);
        return session.Finish();
    } catch (const std::exception& e) {  // scene, settings and input errors alike
        std::cerr << "cranework: " << e.what() << "\n";
        return 2;
    }
}

int Main(int argc, char** argv) {
    std::optional<int> exitCode;
    Options options = ParseOptions(argc, argv, exitCode);
    if (exitCode) return *exitCode;
    if (options.headless) return RunHeadless(options);
    if (!render::Window::DisplayAvailable() && options.screenshot.empty()) {
        std::cout << "cranework: no display found; running the game headless." << std::endl;
        return RunHeadless(options);
    }
    return RunWindowed(options);
}

}  // namespace cw::app
