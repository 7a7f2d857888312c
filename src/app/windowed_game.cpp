#include "app/windowed_game.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/product.h"
#include "platform/audio/openal_backend.h"
#include "platform/render/font_lookup.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/ui_system.h"

namespace cw::app {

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
    // A replay takes no input but its own; the player works the bar over it.
    GameSession* watched = session_.watching();
    if (watched || session_.replaying()) {
        if (!replayBar_) replayBar_ = std::make_unique<ReplayBar>(ResolveDataDir(options_.dataDir));
        if (!replayBar_->Route(events_) || !open) return false;
        if (replayBar_->leaving()) {
            replayBar_.reset();
            if (!watched) return false;
            session_.LeaveWatching();
            watched = nullptr;
        }
    } else {
        replayBar_.reset();
        if (!session_.RouteWindowEvents(events_) || !open) return false;
    }
    const bool replayPaused = replayBar_ && replayBar_->paused();
    if (watched) session_.PauseWatching(replayPaused);
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    const double fixedStep = 1.0 / options_.fps;
    const double step = fixedClock_ ? fixedStep : std::min(real, 0.1);
    // A paused replay of the command line stops its frames; a paused watched run stops itself.
    if (!(replayPaused && !watched)) session_.Frame(step);
    if (replayBar_) replayBar_->Step(step);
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
    GameSession* shown = session_.watching();
    // The bar goes once the watched run has ended by itself and the game is back.
    if (!shown && !session_.replaying()) replayBar_.reset();
    World& drawn = shown ? shown->world() : session_.world();
    const render::EdgeInsets insets = window_->safeAreaInsets();
    for (World* w : {&drawn, replayBar_ ? &replayBar_->world() : nullptr}) {
        if (!w) continue;
        UiSystem& ui = w->GetSystem<UiSystem>();
        ui.SetSafeInsets({insets.left, insets.top, insets.right, insets.bottom});
        ui.SetPixelsPerPoint(window_->pixelScale());
    }
    sceneRenderer_->Draw(drawn, size.x, size.y, replayBar_ ? &replayBar_->world() : nullptr);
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
