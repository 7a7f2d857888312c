#include "app/windowed_game.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/key_routing.h"
#include "app/product.h"
#include "platform/audio/openal_backend.h"
#include "platform/input/input_bindings.h"
#include "platform/input/screen_gestures.h"
#include "platform/render/font_lookup.h"
#include "platform/services/app_presence.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/ui_system.h"

namespace cw::app {
namespace {

// Routes window events to the UI, the key and pad mapping, and the window itself.
class EventRouter {
public:
    EventRouter(World& world, render::Window& window) : world_(world), window_(window) {}

    // Returns false when the player closed the window.
    bool Route(const std::vector<render::InputEvent>& events) {
        using T = render::InputEventType;
        auto& ui = world_.GetSystem<UiSystem>();
        auto& gestures = world_.GetSystem<ScreenGestures>();
        auto& axes = world_.GetSystem<Axes>();
        auto& bindings = world_.GetSystem<InputBindings>();
        InputMap* map = bindings.map();
        for (const auto& e : events) {
            const PointerEvent p{e.pointerId, e.position};
            if (const auto kind = KindOf(e)) bindings.Used(*kind);
            switch (e.type) {
                // A press no control takes is a gesture on the open screen (turning a view).
                case T::PointerDown:
                    world_.QueueEvent([&ui, &gestures, p] {
                        if (!ui.PointerDown(p)) gestures.PointerDown(p);
                    });
                    break;
                case T::PointerMove:
                    world_.QueueEvent([&ui, &gestures, p] {
                        ui.PointerMove(p);
                        gestures.PointerMove(p);
                    });
                    break;
                case T::PointerUp:
                    world_.QueueEvent([&ui, &gestures, p] {
                        ui.PointerUp(p);
                        gestures.PointerUp(p);
                    });
                    break;
                case T::Wheel:
                    world_.QueueEvent([&gestures, v = e.value] { gestures.Wheel(v); });
                    break;
                case T::KeyDown:
                    if (e.repeat) break;
                    // The window follows the setting (RunWindowed), so the choice is kept.
                    if (e.key == "F11") {
                        PlayerSettings& settings = PlayerSettings::Current();
                        settings.Set(Setting::Fullscreen, settings.On(Setting::Fullscreen) ? 0 : 1);
                    }
                    RouteKey(world_, e.key, true);
                    break;
                case T::KeyUp: RouteKey(world_, e.key, false); break;
                case T::GamepadButtonDown:
                case T::GamepadButtonUp:
                    RoutePadButton(world_, e.control, e.type == T::GamepadButtonDown);
                    break;
                case T::GamepadAxis:
                    if (map) map->PadAxisMoved(axes, e.control, e.value);
                    break;
                case T::Resize: break;
                case T::FocusLost:
                case T::FocusGained:
                    world_.context().Get<AppPresence>().SetFocused(e.type == T::FocusGained);
                    break;
                case T::Quit: return false;
            }
        }
        return true;
    }

private:
    // What a deliberate use plays with; none for what the player may not have meant (a hover,
    // a key held down repeating, a stick resting off centre).
    static std::optional<InputKind> KindOf(const render::InputEvent& e) {
        using T = render::InputEventType;
        switch (e.type) {
            case T::PointerDown: return e.touch ? InputKind::Touch : InputKind::Mouse;
            case T::Wheel: return InputKind::Mouse;
            case T::KeyDown: return e.repeat ? std::nullopt : std::optional(InputKind::Keyboard);
            case T::GamepadButtonDown: return InputKind::Gamepad;
            case T::GamepadAxis:
                return std::abs(e.value) >= 0.5f ? std::optional(InputKind::Gamepad) : std::nullopt;
            default: return std::nullopt;
        }
    }

    World& world_;
    render::Window& window_;
};

}  // namespace

render::RendererConfig RendererConfigFor(const render::Window& window) {
    render::RendererConfig config;
    // The usual Debian file when it is there, else wherever fontconfig says the font's package
    // put it. Asking fontconfig first would cost every launch ~5 ms: it reads its whole
    // configuration and every font's cache.
    if (std::error_code ec; !std::filesystem::is_regular_file(config.fontPath, ec)) {
        if (std::string font = render::FindFontFile("DejaVu Sans:style=Book"); !font.empty())
            config.fontPath = std::move(font);
    }
    // A software rasteriser (llvmpipe, a browser's SwiftShader) spends most of a frame on
    // multisampling, on filtering shadow edges and textures and on clearing and filling the
    // shadow map; smooth edges matter less than speed. A 1024 map still has a texel every
    // ~14 cm at the default shadow reach.
    if (render::IsSoftwareRasteriser(window.glVersion())) {
        config.msaaSamples = 0;
        config.softShadows = false;
        config.blendMipLevels = false;
        config.shadowMapLimit = 1024;
    }
    return config;
}

WindowedGame::WindowedGame(const Options& options)
    : options_(options), session_(options), inSession_(session_.world()) {}

WindowedGame::~WindowedGame() { AudioBackend::Install(nullptr); }

std::unique_ptr<WindowedGame> WindowedGame::Open(const Options& options, int& exitCode) {
    // The session reads every data file first: a broken one is reported before the window
    // and the sound device open (and before the sound library's own complaints).
    std::unique_ptr<WindowedGame> game(new WindowedGame(options));
    render::WindowConfig wc;
    wc.title = kProductName;
    wc.width = options.width;
    wc.height = options.height;
    // A headless run comes here only for its screenshot, and keeps off any desktop there is.
    wc.offscreen = options.headless || !render::Window::DisplayAvailable();
    wc.noDesktop = options.headless;
    wc.log = &game->session_.world().context().log();
    std::string error;
    game->window_ = render::Window::Create(wc, &error);
    if (!game->window_) {
        std::cerr << "cranework: cannot open a window: " << error << "\n";
        exitCode = 1;
        return nullptr;
    }
    render::RendererConfig config = RendererConfigFor(*game->window_);
    // Only a screenshot reads a frame back, after its swap; every other run just shows them.
    config.keepFrame = !options.screenshot.empty() || game->session_.WantsScreenshots();
    game->renderer_ = render::Renderer::Create(config, &error);
    if (!game->renderer_) {
        std::cerr << "cranework: cannot draw: " << error << "\n";
        exitCode = 1;
        return nullptr;
    }
    // Sound is a nicety: without a device the game plays on silently. Screenshot runs and
    // hidden windows have no listener, so they do not open one.
    if (!game->window_->isOffscreen() && options.screenshot.empty()) {
        if (auto audio = OpenAlBackend::Open(&error)) {
            AudioBackend::Install(std::move(audio));
        } else {
            std::cerr << "cranework: no sound device (" << error << "); playing silently\n";
        }
    }
    game->sceneRenderer_ =
        std::make_unique<SceneRenderer>(*game->renderer_, ResolveDataDir(options.dataDir));
    game->session_.SetScreenshotTaker(
        [renderer = game->renderer_.get()](const std::string& file, std::string* error) {
            return renderer->SavePng(file, error);
        });
    // Only a window on screen tells when the player turns away from it.
    game->session_.world().context().Get<AppPresence>().SetCanTell(!game->window_->isOffscreen());
    game->session_.Start();
    // A run that must stop at a set time steps a fixed clock, so screenshots repeat exactly.
    game->fixedClock_ = options.seconds || options.frames || !options.screenshot.empty() ||
                        game->session_.WantsScreenshots();
    // Real frame times would make those pictures depend on the machine: they keep the setting.
    game->governed_ = !game->fixedClock_;
    game->fullscreen_ = wc.fullscreen;
    game->last_ = std::chrono::steady_clock::now();
    game->begin_ = game->last_;
    return game;
}

bool WindowedGame::Step() {
    if (session_.ShouldStop()) return false;
    events_.clear();
    const bool open = window_->PollEvents(events_);
    EventRouter router(session_.world(), *window_);
    if (!router.Route(events_) || !open) return false;
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    const double fixedStep = 1.0 / options_.fps;
    session_.Frame(fixedClock_ ? fixedStep : std::min(real, 0.1));
    ++frames_;
    if (fixedClock_ && options_.realtime)
        std::this_thread::sleep_until(begin_ + std::chrono::duration<double>(frames_ * fixedStep));
    // A screenshot keeps the size it was asked for; other runs follow the setting.
    if (const bool full = PlayerSettings::Current().On(Setting::Fullscreen);
        options_.screenshot.empty() && !window_->isOffscreen() && full != fullscreen_) {
        window_->setFullscreen(full);
        fullscreen_ = full;
    }
    const glm::ivec2 size = window_->drawableSize();
    // The time since the last step is what the device achieves: the world's step, the drawing
    // and the wait for the display.
    if (governed_) {
        const float setting = PlayerSettings::Current().Fraction(Setting::ResolutionScale);
        sceneRenderer_->SetGovernedResolution(governor_.Update(real, size.x, size.y, setting));
    }
    const render::EdgeInsets insets = window_->safeAreaInsets();
    UiSystem& ui = session_.world().GetSystem<UiSystem>();
    ui.SetSafeInsets({insets.left, insets.top, insets.right, insets.bottom});
    ui.SetPixelsPerPoint(window_->pixelScale());
    sceneRenderer_->Draw(session_.world(), size.x, size.y);
    window_->SwapBuffers();
    return true;
}

int WindowedGame::Finish() {
    AudioBackend::Install(nullptr);
    std::string error;
    if (!options_.screenshot.empty() && !renderer_->SavePng(options_.screenshot, &error)) {
        std::cerr << "cranework: cannot write the screenshot: " << error << "\n";
        return 1;
    }
    return session_.Finish();
}

}  // namespace cw::app
