#include "app/game_session.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "app/product.h"
#include "app/state_dump.h"
#include "app/window_input.h"
#include "platform/core/field_codecs.h"
#include "platform/core/log.h"
#include "platform/i18n/device_language.h"
#include "platform/i18n/translator.h"
#include "platform/input/input_bindings.h"
#include "platform/services/analytics.h"
#include "platform/services/app_presence.h"
#include "platform/services/application.h"
#include "platform/services/device.h"
#include "platform/services/dispatcher.h"
#include "platform/services/http_client.h"
#include "platform/services/kept_runs.h"
#include "platform/services/kv_store.h"
#include "platform/services/open_url.h"
#include "platform/services/paths.h"
#include "platform/settings/player_settings.h"
#include "platform/settings/settings.h"
#include "platform/ui/ui_system.h"
#include "shell/menus/language_row.h"
#include "shell/preferences.h"

namespace cw::app {

namespace {
// The scene a level is played in: each load of it starts a run of the level.
constexpr const char* kPlayScene = "GamePlay";
// Time limit of an autoplay run given none: longer than any level's countdown.
constexpr double kAutoplaySeconds = 420;
// How long the last events of a run may hold up its exit before they wait for the next run.
constexpr double kAnalyticsFlushSeconds = 1.5;
}  // namespace

std::string ResolveDataDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* env = std::getenv("CRANEWORK_DATA_DIR"); env && *env) return env;
    // An installed game keeps its data beside its own folder (bin/../share/cranework), wherever
    // it was installed; a developer build falls back to the source tree it was built from.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed =
            exe.parent_path().parent_path() / "share" / kProductId;
        if (std::filesystem::is_regular_file(installed / "build.json", ec))
            return installed.string();
    }
    return CW_DEFAULT_DATA_DIR;
}

std::string ResolveCatalogDir(const std::string& dataDir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dataDir + "/locale", ec)) return dataDir + "/locale";
    return CW_DEFAULT_CATALOG_DIR;
}

namespace {
// A recording that cannot be played is refused before anything is opened or written.
std::optional<RunRecording> ReplayOf(const Options& options) {
    if (options.replayFile.empty()) return std::nullopt;
    return ReadRecordingFile(options.replayFile, CW_VERSION);
}

// What a run kept in the store is watched with: the game's folders and settings, and nothing
// of the command line that steers a run.
Options WatchOptions(const Options& game) {
    Options o;
    o.headless = game.headless;
    o.saveDir = game.saveDir;
    o.dataDir = game.dataDir;
    o.settings = game.settings;
    o.fps = game.fps;
    return o;
}
}  // namespace

GameSession::GameSession(const Options& options) : GameSession(options, ReplayOf(options), false) {}

GameSession::GameSession(const Options& options, std::optional<RunRecording> replay, bool watched)
    : options_(options), context_(std::make_unique<Context>()), watched_(watched) {
    if (replay) {
        options_.scene = replay->scene;
        playback_.emplace(std::move(*replay));
    }
    Context::Scope inSession(*context_);
    // Made first, so it outlives every service whose threads hand work to it.
    context_->Get<MainThreadDispatcher>();
    const std::string saveDir =
        options_.saveDir.empty() ? DefaultSaveDir(kProductId) : options_.saveDir;
    std::error_code ec;
    std::filesystem::create_directories(saveDir, ec);

    // A run watched inside the game speaks to nobody: its lines are the recorded run's.
    if (watched_) {
    } else if (options_.logFile == "-") {
        Log::AddConsoleSink();
    } else {
        const std::string logPath =
            options_.logFile.empty() ? saveDir + "/" + kProductId + ".log" : options_.logFile;
        const int sink = Log::AddFileSink(logPath);
        if (sink < 0 && !options_.logFile.empty())
            throw std::runtime_error("cannot write the log file " + logPath);
    }

    const std::string dataDir = ResolveDataDir(options_.dataDir);
    Settings::Current().LoadFile(dataDir + "/settings.json");
    for (const auto& [key, value] : options_.settings) Settings::Current().Set(key, value);

    if (!options_.inputFile.empty()) input_ = InputTimeline::FromFile(options_.inputFile);
    if (input_ && playback_ && !input_->OnlySnapshots())
        throw std::runtime_error(options_.inputFile +
                                 ": a replay plays its recorded input; with --replay a timeline "
                                 "may only take snapshots (dump, screenshot)");
    if (input_ && input_->CountsFromOutcome() && !options_.autoplay)
        throw std::runtime_error(options_.inputFile +
                                 ": events timed afterOutcome need --autoplay, whose pilot "
                                 "decides the outcome");
    // Read with the other data files, before anything else can speak, in every run.
    std::optional<InputMap> bindings;
    if (const std::string file = dataDir + "/input.json"; std::filesystem::exists(file))
        bindings = InputMap::FromFile(file);

    if (playback_) {
        // The run's own store, in memory: watching it again changes no progress.
        KvStore::Open({});
        Restore(KvStore::Current(), playback_->recording().store);
    } else {
        KvStore::Open(SaveFilePath(saveDir));
    }
    // The log may live in the same folder and be lost with it, so the player is told directly.
    if (KvStore::Current().inMemory() && !playback_)
        std::cerr << "cranework: the save folder " << saveDir
                  << " cannot be written; progress will not be kept after this run\n";
    PlayerSettings::Current();  // the player's volumes hold from the first sound
    Translator::Current().SetCatalogDir(ResolveCatalogDir(dataDir));
    ApplyLanguage(StartLanguage(KvStore::Current(), DeviceLanguages()));
    Device::SetIdentifier(kApplicationId);
    Device::SetSaveDir(saveDir);
    if (Settings::Current().Get(kUrlOpenerSetting) == "log") LogUrlsInsteadOfOpening();
    // A replay's events (its win among them) stay with the replay and are never sent.
    if (!playback_)
        Analytics::Shared().StartSending(Settings::Current(),
                                         saveDir + "/" + Analytics::kQueueFileName,
                                         Device::UniqueId(), kProductName);
    if (options_.level) Preferences::Instance().SetLevel(*options_.level);

    library_ = std::make_unique<SceneLibrary>(dataDir);
    world_ = std::make_unique<World>(*context_);
    world_->SetSceneSource(library_.get());
    world_->GetSystem<UiSystem>().SetScreenSize({1920.0f, 1080.0f});
    world_->GetSystem<UiSystem>().lightHeldControls = playback_.has_value();
    // Set in every run, so what the screens say about keys is the same with or without a window.
    if (bindings) world_->GetSystem<InputBindings>().Set(std::move(*bindings));
    Application::ResetQuit();
    if (options_.autoplay) {
        autoplay_ = std::make_unique<autoplay::AutoplayDriver>(
            options_.level.value_or(Preferences::Instance().Level()));
        // A pilot plays the level itself; without a time limit it is given one.
        if (!options_.seconds && !options_.frames) options_.seconds = kAutoplaySeconds;
        if (options_.scene.empty()) options_.scene = kPlayScene;
    }
}

GameSession::~GameSession() {
    {
        Context::Scope inSession(*context_);
        Analytics::Shared().FlushBeforeExit(kAnalyticsFlushSeconds);
    }
    // The world goes first, while every service it may use on the way out is still there; the
    // context then flushes the store and closes the log.
    world_.reset();
}

bool GameSession::WantsScreenshots() const {
    return input_ && input_->Has(InputEvent::Kind::Screenshot);
}

void GameSession::Start() {
    World::Scope inSession(*world_);
    if (WantsScreenshots() && !screenshotTaker_)
        throw std::runtime_error(options_.inputFile +
                                 ": screenshot events need a window run (not --headless)");
    const auto& order = library_->BuildOrder();
    if (!options_.recordFile.empty()) {
        const std::string scene = !options_.scene.empty() ? options_.scene
                                  : order.empty()         ? std::string()
                                                          : order.front();
        capture_ = std::make_unique<RunCapture>(
            CW_VERSION, scene, options_.level.value_or(Preferences::Instance().Level()),
            SnapshotOf(KvStore::Current()));
        const AppPresence& presence = context_->Get<AppPresence>();
        capture_->SetPresence(presence.canTell(), presence.focused());
    }
    // The replayed run's window told the player's focus as the recording says, whatever this
    // run's window tells.
    if (playback_) {
        AppPresence& presence = context_->Get<AppPresence>();
        presence.SetCanTell(playback_->recording().focusTold);
        presence.SetFocused(playback_->recording().focused);
    }
    world_->GetSystem<UiSystem>().onObjectAction = [this](UiSystem::ObjectAction action,
                                                          GameObject& object, int pointer) {
        if (!capturingUi_) return;
        for (RunCapture* c : {capture_.get(), levelCapture_.get()})
            if (c) c->Ui(action, ObjectPath(&object), pointer);
    };
    // Each run of a level is recorded from its start, with the store as the level finds it,
    // so the best of them can be kept and watched. A replay keeps nothing.
    if (!playback_) {
        world_->onSceneChanging = [this](const std::string& scene) {
            levelCapture_.reset();
            if (scene != kPlayScene) return;
            levelCapture_ = std::make_unique<RunCapture>(
                CW_VERSION, scene, Preferences::Instance().Level(), SnapshotOf(KvStore::Current()));
            const AppPresence& presence = context_->Get<AppPresence>();
            levelCapture_->SetPresence(presence.canTell(), presence.focused());
        };
        InstallKeptRuns();
    }
    if (!options_.scene.empty()) {
        if (std::find(order.begin(), order.end(), options_.scene) == order.end())
            throw std::runtime_error("no scene '" + options_.scene + "' in the build order");
        world_->LoadScene(options_.scene);
    } else {
        if (order.empty()) throw std::runtime_error("the build order lists no scenes");
        world_->LoadScene(0);
    }
}

bool GameSession::RouteWindowEvents(const std::vector<render::InputEvent>& events) {
    World::Scope inSession(*world_);
    if (playback_)
        return std::none_of(events.begin(), events.end(), [](const render::InputEvent& e) {
            return e.type == render::InputEventType::Quit;
        });
    for (RunCapture* c : {capture_.get(), levelCapture_.get()})
        if (c)
            for (const render::InputEvent& e : events) c->Window(*world_, e);
    return app::RouteWindowEvents(*world_, events);
}

void GameSession::Frame(double seconds) {
    if (watchRequest_) StartWatching(*std::exchange(watchRequest_, std::nullopt));
    const auto applied = [this](const InputEvent& e) {
        for (RunCapture* c : {capture_.get(), levelCapture_.get()})
            if (c) c->Queued(e);
    };
    const auto applyTimeline = [&] {
        // The timeline's clock runs on while a kept run is watched; its snapshots show what is
        // on screen, and its input reaches the game once the player is back in it.
        if (input_)
            input_->ApplyDue(
                *world_, world_->clock().unscaledTime + watchedSeconds_, decidedAt_,
                [this](const InputEvent& e) { TakeSnapshot(e); }, applied);
    };
    if (watching_) {
        // The game waits where the player left it while the kept run plays in its place.
        {
            World::Scope inSession(*world_);
            applyTimeline();
        }
        watchedFrames_ += 1;
        watchedSeconds_ += seconds;
        if (!watchPaused_) watching_->Frame(seconds);
        if (watching_->ShouldStop()) LeaveWatching();
        return;
    }
    World::Scope inSession(*world_);
    if (playback_ && playback_->finished()) return;
    Analytics::Shared().Pump();  // starts a send of queued events when one is due
    applyTimeline();
    if (playback_) {
        seconds = playback_->step();
        playback_->ApplyFrame(*world_);
    }
    capturingUi_ = true;
    if (autoplay_) autoplay_->Frame(*world_);
    capturingUi_ = false;
    CloseCapturedFrame(seconds);
    // Finished downloads call back on this thread, before the frame's updates see them.
    HttpClient::Shared().Pump();
    // Work other threads handed over (the ad SDK's notifications) runs before the updates.
    MainThreadDispatcher::Shared().Drain();
    world_->Step(seconds);
    if (playback_) playback_->NextFrame();
    if (keepRequest_) KeepLevelRun(*std::exchange(keepRequest_, std::nullopt));
    if (autoplay_ && autoplay_->decided() && !decidedAt_) decidedAt_ = world_->clock().unscaledTime;
}

void GameSession::StartWatching(const WatchRequest& request) {
    Context::Scope inSession(*context_);
    std::optional<std::string> text = request.text;
    if (!text) text = KvStore::Current().GetBestRun(request.level);
    try {
        if (!text) throw RecordingRefused(request.what, "none is kept");
        auto watching = std::unique_ptr<GameSession>(new GameSession(
            WatchOptions(options_), ParseRecording(*text, request.what, CW_VERSION), true));
        watching->Start();
        watching_ = std::move(watching);
        watchPaused_ = false;
    } catch (const RecordingRefused& e) {
        Log::Write("Cannot watch " + request.what + ": " + e.reason());
    } catch (const std::exception& e) {  // a scene of the recording the data no longer has
        Log::Write("Cannot watch " + request.what + ": " + e.what());
    }
}

void GameSession::WatchRecording(std::string text, std::string what) {
    watchRequest_ = WatchRequest{0, std::move(text), std::move(what)};
}

std::optional<std::string> GameSession::KeptRun(int level) {
    Context::Scope inSession(*context_);
    return KvStore::Current().GetBestRun(level);
}

void GameSession::LeaveWatching() {
    watching_.reset();
    watchPaused_ = false;
}

void GameSession::InstallKeptRuns() {
    KeptRuns::Current().Install({
        .keep = [this](int level) { keepRequest_ = level; },
        .has = [](int level) { return KvStore::Current().HasBestRun(level); },
        .watch =
            [this](int level) {
                watchRequest_ = WatchRequest{level, std::nullopt,
                                             "the best run of level " + std::to_string(level)};
            },
    });
}

void GameSession::KeepLevelRun(int level) {
    if (!levelCapture_ || levelCapture_->recording().level != level) return;
    if (levelCapture_->full()) {
        Log::Write("The run of level " + std::to_string(level) +
                   " is too long to keep for watching");
        return;
    }
    KvStore& store = KvStore::Current();
    store.SetBestRun(level, levelCapture_->recording().ToJsonText());
    store.Flush();
}

void GameSession::CloseCapturedFrame(double seconds) {
    if (levelCapture_) levelCapture_->Close(*world_, seconds);
    if (!capture_) return;
    capture_->Close(*world_, seconds);
    if (capture_->full() && !captureFullTold_) {
        captureFullTold_ = true;
        std::cerr << "cranework: the recording " << options_.recordFile << " holds "
                  << RunRecording::kMaxFrames << " frames and " << RunRecording::kMaxInputs
                  << " inputs at most; it keeps the run up to frame "
                  << capture_->recording().steps.size() << "\n";
    }
}

bool GameSession::ShouldStop() const {
    World::Scope inSession(*world_);
    if (playback_ && playback_->finished()) return true;
    if (Application::QuitRequested()) return true;
    // Time spent watching a kept run counts toward a run's limits like time in the game.
    const Clock& c = world_->clock();
    if (options_.frames && static_cast<long>(c.frameCount) + watchedFrames_ >= *options_.frames)
        return true;
    if (options_.seconds && c.unscaledTime + watchedSeconds_ >= *options_.seconds - 1e-9)
        return true;
    if (decidedAt_ && world_->clock().unscaledTime >= *decidedAt_ + options_.linger - 1e-9)
        return true;
    return false;
}

void GameSession::TakeSnapshot(const InputEvent& e) {
    std::string error;
    bool ok = false;
    if (e.kind == InputEvent::Kind::Screenshot) {
        ok = screenshotTaker_ && screenshotTaker_(e.target, &error);
    } else {
        std::ofstream out(e.target);
        if (out) out << DumpState(watching_ ? watching_->world() : *world_).dump(2) << "\n";
        ok = static_cast<bool>(out);
        error = "cannot write the file";
    }
    if (!ok) {
        std::cerr << "cranework: input: snapshot " << e.target << ": " << error << "\n";
        snapshotFailed_ = true;
    }
}

int GameSession::Finish() {
    World::Scope inSession(*world_);
    if (input_) {
        for (const InputEvent& e : input_->PendingSnapshots()) {
            std::cerr << "cranework: input: snapshot " << e.target << " at " << e.at << " s"
                      << (e.from == InputEvent::From::Outcome ? " after the outcome" : "")
                      << " never came: the run ended first\n";
            snapshotFailed_ = true;
        }
    }
    if (!options_.dumpFile.empty()) {
        std::ofstream out(options_.dumpFile);
        if (out) out << DumpState(*world_).dump(2) << "\n";
        if (!out) {
            std::cerr << "cranework: cannot write the dump file " << options_.dumpFile << "\n";
            return 1;
        }
    }
    if (capture_) {
        std::ofstream out(options_.recordFile, std::ios::binary);
        if (out) out << capture_->recording().ToJsonText();
        if (!out) {
            std::cerr << "cranework: cannot write the recording " << options_.recordFile << "\n";
            return 1;
        }
    }
    if (snapshotFailed_) return 1;
    if (options_.autoplay && !(autoplay_ && autoplay_->won())) return 1;
    return 0;
}

}  // namespace cw::app
