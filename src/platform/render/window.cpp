#include "platform/render/window.h"

#include <SDL.h>
#include "platform/render/gl.h"
#include "platform/render/gl_checks.h"
#include "platform/render/gl_messages.h"
#include "platform/render/rasteriser_threads.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/html5_webgl.h>
#endif

namespace cw::render {
namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0';
}

bool EnvIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v != nullptr && SDL_strcasecmp(v, value) == 0;
}

void SetError(std::string* error, const std::string& what) {
    if (error != nullptr) *error = what;
}

int MouseButtonId(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return kMouseLeft;
        case SDL_BUTTON_RIGHT: return kMouseRight;
        case SDL_BUTTON_MIDDLE: return kMouseMiddle;
        default: return -static_cast<int>(button);
    }
}

int MotionPointerId(std::uint32_t state) {
    if ((state & SDL_BUTTON_LMASK) == 0) {
        if ((state & SDL_BUTTON_RMASK) != 0) return kMouseRight;
        if ((state & SDL_BUTTON_MMASK) != 0) return kMouseMiddle;
    }
    return kMouseLeft;
}

}  // namespace

bool Window::DisplayAvailable() {
    if (EnvIs("SDL_VIDEODRIVER", "offscreen") || EnvIs("SDL_VIDEODRIVER", "dummy")) return false;
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
#if defined(__ANDROID__)
    return true;
#else
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
#endif
#else
    return true;
#endif
}

std::unique_ptr<Window> Window::Create(const WindowConfig& config, std::string* error) {
    std::unique_ptr<Window> w(new Window());
    w->offscreen_ = config.offscreen;
    ShareSoftwareRasterising();

    // Without a desktop an offscreen request goes to SDL's EGL-backed offscreen driver; an
    // explicit SDL_VIDEODRIVER is always left to win.
    if (config.offscreen && !EnvSet("SDL_VIDEODRIVER") &&
        (config.noDesktop || !DisplayAvailable())) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Sharp drawables on scaled Windows desktops (macOS and Wayland go by ALLOW_HIGHDPI).
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // Touches arrive as touches; a synthetic mouse copy would press every button twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SetError(error, std::string("SDL video init failed: ") + SDL_GetError());
        return nullptr;
    }
    w->videoInit_ = true;
    w->gamepadInit_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // WebGL 2 is what a browser calls OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(
        SDL_GL_CONTEXT_FLAGS,
        SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG | (GlChecksBuilt() ? SDL_GL_CONTEXT_DEBUG_FLAG : 0));
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (config.fullscreen && !config.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = std::max(1, config.width);
    const int height = std::max(1, config.height);
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (w->window_ == nullptr) {
        SetError(error, std::string("cannot create window: ") + SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ == nullptr) {
        SetError(error, std::string("cannot create an OpenGL context: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(w->window_, w->context_) != 0) {
        SetError(error, std::string("cannot make the GL context current: ") + SDL_GetError());
        return nullptr;
    }
    if (!ContextIsCapable()) {
        SetError(error, "OpenGL 3.3 is required, the context offers " + w->glVersion());
        return nullptr;
    }
    w->glCallsChecked_ = InstallGlChecks() != GlChecks::Off;
    // The checks build's own callback stops at the first API error; other builds log the driver.
    if (config.log && !w->glCallsChecked_) {
        w->glMessages_ = std::make_unique<GlMessageLog>(*config.log);
        if (!w->glMessages_->Install()) w->glMessages_.reset();
    }
    w->SetVsync(config.vsync);
    return w;
}

Window::~Window() {
    if (glMessages_ && context_ != nullptr) {
        SDL_GL_MakeCurrent(window_, context_);
        glMessages_.reset();
    }
    for (auto& [id, pad] : gamepads_) SDL_GameControllerClose(pad);
    gamepads_.clear();
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (gamepadInit_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PollEvents(std::vector<InputEvent>& events) {
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            // SDL sends both for the last window; the caller hears it once per poll.
            if (!quit) events.push_back({.type = InputEventType::Quit});
            quit = true;
            continue;
        }
        translate(e, events);
    }
    return !quit;
}

void Window::translate(const SDL_Event& e, std::vector<InputEvent>& events) {
    const float scale = pixelScale();
    switch (e.type) {
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    const glm::ivec2 size = drawableSize();
                    events.push_back(
                        {.type = InputEventType::Resize, .width = size.x, .height = size.y});
                    break;
                }
                // In a browser SDL reports the page's visibilitychange as hidden and shown, and
                // its blur and focus as focus lost and gained.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    events.push_back({.type = InputEventType::FocusLost});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_SHOWN:
                    events.push_back({.type = InputEventType::FocusGained});
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            events.push_back({.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                                    : InputEventType::PointerUp,
                              .pointerId = MouseButtonId(e.button.button),
                              .position = glm::vec2(e.button.x, e.button.y) * scale});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            events.push_back({.type = InputEventType::PointerMove,
                              .pointerId = MotionPointerId(e.motion.state),
                              .position = glm::vec2(e.motion.x, e.motion.y) * scale});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            events.push_back(
                {.type = InputEventType::Wheel, .value = flip * static_cast<float>(e.wheel.y)});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            const int slot = touchSlot(e.tfinger.fingerId, down);
            if (slot < 0) break;  // a finger that landed before we were listening
            const glm::vec2 size(drawableSize());
            InputEvent ev{.type = down ? InputEventType::PointerDown
                                       : (e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                                 : InputEventType::PointerMove),
                          .pointerId = slot,
                          .touch = true,
                          .position = glm::vec2(e.tfinger.x, e.tfinger.y) * size};
            if (e.type == SDL_FINGERUP) releaseTouchSlot(e.tfinger.fingerId);
            events.push_back(ev);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            events.push_back(
                {.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp,
                 .key = SDL_GetKeyName(e.key.keysym.sym),
                 .repeat = e.key.repeat != 0});
            break;
        case SDL_CONTROLLERDEVICEADDED: openGamepad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: closeGamepad(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(e.cbutton.button));
            events.push_back({.type = e.type == SDL_CONTROLLERBUTTONDOWN
                                          ? InputEventType::GamepadButtonDown
                                          : InputEventType::GamepadButtonUp,
                              .control = name != nullptr ? name : "",
                              .gamepad = e.cbutton.which,
                              .value = e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f});
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* name = SDL_GameControllerGetStringForAxis(
                static_cast<SDL_GameControllerAxis>(e.caxis.axis));
            const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            events.push_back({.type = InputEventType::GamepadAxis,
                              .control = name != nullptr ? name : "",
                              .gamepad = e.caxis.which,
                              .value = v});
            break;
        }
        default: break;
    }
}

int Window::touchSlot(std::int64_t finger, bool claim) {
    for (std::size_t i = 0; i < touchSlots_.size(); ++i) {
        if (touchSlots_[i] == finger) return static_cast<int>(i);
    }
    if (!claim) return -1;
    for (std::size_t i = 0; i < touchSlots_.size(); ++i) {
        if (touchSlots_[i] == kFreeSlot) {
            touchSlots_[i] = finger;
            return static_cast<int>(i);
        }
    }
    touchSlots_.push_back(finger);
    return static_cast<int>(touchSlots_.size() - 1);
}

void Window::releaseTouchSlot(std::int64_t finger) {
    for (auto& slot : touchSlots_) {
        if (slot == finger) slot = kFreeSlot;
    }
}

void Window::openGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) return;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (gamepads_.count(id) != 0) {
        SDL_GameControllerClose(pad);  // already open; SDL counts opens
        return;
    }
    gamepads_[id] = pad;
}

void Window::closeGamepad(int instanceId) {
    auto it = gamepads_.find(instanceId);
    if (it == gamepads_.end()) return;
    SDL_GameControllerClose(it->second);
    gamepads_.erase(it);
}

bool Window::MakeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::setFullscreen(bool on) {
    if (offscreen_) return;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::SetVsync(bool on) {
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive sync where offered, plain vsync otherwise.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

float Window::pixelScale() const {
    const glm::ivec2 units = size();
    if (units.x <= 0) return 1.0f;
    return static_cast<float>(drawableSize().x) / static_cast<float>(units.x);
}

#ifdef __EMSCRIPTEN__
// CSS gives the insets only to styles: a hidden element padded by them reads them back, in CSS
// pixels. A page without a notch, or a browser without env(), gives zeros.
EM_JS(void, ReadSafeAreaInsets, (float* out), {
    var probe = Module.cwSafeAreaProbe;
    if (!probe) {
        probe = document.createElement("div");
        probe.style.cssText =
            "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;" +
            "pointer-events:none;padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
            "env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
        Module.cwSafeAreaProbe = probe;
    }
    var style = getComputedStyle(probe);
    var sides = [ style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom ];
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(sides[i]) || 0;
});
#endif

EdgeInsets Window::safeAreaInsets() const {
#ifdef __EMSCRIPTEN__
    float css[4] = {0, 0, 0, 0};
    ReadSafeAreaInsets(css);
    const float k = pixelScale();
    return {css[0] * k, css[1] * k, css[2] * k, css[3] * k};
#else
    // SDL 2 does not tell a desktop's insets, and desktop windows have none.
    return {};
#endif
}

std::string Window::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}

bool IsSoftwareRasteriser(std::string_view glVersion) {
    for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader"}) {
        if (glVersion.find(name) != std::string_view::npos) return true;
    }
    return false;
}

std::string Window::glVersion() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string text = std::string(version != nullptr ? version : "?") + " / " +
                       (renderer != nullptr ? renderer : "?");
#ifdef __EMSCRIPTEN__
    // A browser's GL_RENDERER is masked ("WebKit WebGL"); the GPU or the software rasteriser
    // behind it is told only through WEBGL_debug_renderer_info, which Emscripten leaves off,
    // and then as UNMASKED_RENDERER_WEBGL rather than as GL_RENDERER.
    constexpr GLenum kUnmaskedRenderer = 0x9246;
    if (emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                          "WEBGL_debug_renderer_info")) {
        const auto* unmasked = reinterpret_cast<const char*>(glGetString(kUnmaskedRenderer));
        if (unmasked != nullptr) text += std::string(" / ") + unmasked;
    }
#endif
    return text;
}

}  // namespace cw::render
