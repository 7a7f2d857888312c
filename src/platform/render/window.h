#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/input_event.h"

struct SDL_Window;
union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace cw {
class LogSinks;
}

namespace cw::render {

class GlMessageLog;

struct WindowConfig {
    std::string title;
    int width = 1280;  // in window units (points); the drawable may be larger on high-DPI screens
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;  // borderless desktop fullscreen
    bool vsync = true;
    // No visible window: hidden on a desktop, SDL's "offscreen" driver (EGL, surfaceless) where
    // there is none. Rendering still works because the renderer draws into its own framebuffer.
    bool offscreen = false;
    // With `offscreen`: SDL's offscreen driver even where a desktop is reachable, for runs that
    // must not depend on one.
    bool noDesktop = false;
    // Where the GL driver's own messages go, one line each (see gl_messages.h); none when null.
    LogSinks* log = nullptr;
};

// How far in from each edge a notch, rounded corners or a home indicator cover the window.
struct EdgeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// An SDL window with an OpenGL 3.3 core context made current on the calling thread. One at a
// time; the caller pumps events and swaps buffers from its main loop.
class Window {
public:
    // nullptr with a reason in *error when SDL or the GL context cannot be set up.
    static std::unique_ptr<Window> Create(const WindowConfig& config, std::string* error = nullptr);

    // True when a desktop session is reachable: DISPLAY or WAYLAND_DISPLAY set on Linux and the
    // BSDs, always elsewhere, never when SDL_VIDEODRIVER asks for "offscreen" or "dummy".
    static bool DisplayAvailable();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Appends every pending event to `events`. Returns false when this call saw a request to
    // close the window (a Quit event is appended as well), true otherwise.
    bool PollEvents(std::vector<InputEvent>& events);

    void SwapBuffers();

    void setFullscreen(bool on);
    void ToggleFullscreen() { setFullscreen(!isFullscreen()); }
    bool isFullscreen() const;
    // Returns false when the driver refuses the interval.
    bool SetVsync(bool on);
    void SetTitle(const std::string& title);

    glm::ivec2 size() const;          // window units
    glm::ivec2 drawableSize() const;  // pixels; pass these to Renderer::BeginFrame
    float pixelScale() const;         // drawable pixels per window unit
    // The part of the window a notch or the screen's corners may hide, in drawable pixels: in a
    // browser the page's env(safe-area-inset-*), read every call since turning the phone moves
    // them; zero on a desktop.
    EdgeInsets safeAreaInsets() const;
    bool isOffscreen() const { return offscreen_; }
    std::string videoDriver() const;
    // GL_VERSION and GL_RENDERER of the context; in a browser, then the unmasked renderer
    // when the browser tells it.
    std::string glVersion() const;
    // Whether this context's GL calls are checked: in a CW_GL_CHECKS build only (gl_checks.h).
    bool glCallsChecked() const { return glCallsChecked_; }

    SDL_Window* handle() const { return window_; }
    // Makes this window's context current on the calling thread again.
    bool MakeCurrent();

private:
    Window() = default;
    void translate(const SDL_Event& e, std::vector<InputEvent>& events);
    int touchSlot(std::int64_t finger, bool claim);
    void releaseTouchSlot(std::int64_t finger);
    void openGamepad(int deviceIndex);
    void closeGamepad(int instanceId);

    static constexpr std::int64_t kFreeSlot = -1;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool videoInit_ = false;
    bool gamepadInit_ = false;
    bool glCallsChecked_ = false;
    std::unique_ptr<GlMessageLog> glMessages_;
    std::vector<std::int64_t> touchSlots_;  // index = pointer id
    std::map<int, SDL_GameController*> gamepads_;
};

// Whether a context's strings (Window::glVersion) name a software rasteriser: Mesa's llvmpipe
// or softpipe on a desktop, or SwiftShader, which browsers fall back to without a usable GPU
// (their unmasked renderer string names it).
bool IsSoftwareRasteriser(std::string_view glVersion);

}  // namespace cw::render
