#include "platform/render/gl_context.h"

namespace cw::render::testing {
namespace {

struct Shared {
    std::unique_ptr<Window> window;
    std::string reason;
};

Shared& Get() {
    static Shared shared = [] {
        Shared s;
        WindowConfig config;
        config.title = "cw render tests";
        config.width = 320;
        config.height = 180;
        config.offscreen = true;
        config.vsync = false;
        s.window = Window::Create(config, &s.reason);
        return s;
    }();
    return shared;
}

}  // namespace

Window* SharedWindow() {
    Window* window = Get().window.get();
    // Another test may have made (and dropped) a context of its own since.
    if (window != nullptr) window->MakeCurrent();
    return window;
}

const std::string& Reason() { return Get().reason; }

}  // namespace cw::render::testing
