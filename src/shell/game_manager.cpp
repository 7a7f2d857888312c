#include "shell/game_manager.h"

#include <string>

#include "ads/ads_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/core/world_end_hooks.h"
#include "platform/services/open_url.h"
#include "platform/settings/settings.h"
#include "platform/ui/graphics.h"
#include "platform/ui/show.h"
#include "shell/level_manager.h"
#include "shell/menus/main_menu_ui.h"
#include "shell/preferences.h"

using cw::Show;

GameManager* GameManager::instance = nullptr;
bool GameManager::isTimerActive = false;
static const bool kResetWithWorld =
    cw::AddWorldEndHook([](cw::World&) { GameManager::isTimerActive = false; });

namespace {
constexpr float kAdCoverSeconds = 0.5f;

bool interstitialReady() {
    return AdsManager::instance && AdsManager::instance->isMenuAdReadyToShow();
}

void loadScene(const std::string& name) {
    if (cw::World* w = cw::World::Current()) w->LoadScene(name);
}
}  // namespace

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

void GameManager::Awake() {
    Preferences::Instance();
    instance = this;
}

void GameManager::OnEnable() {
    if (AdsManager::instance) AdsManager::instance->RequestBanner();
}

void GameManager::Start() {
    isTimerActive = false;
    cw::Time::setTimeScale(1);
    cw::AudioListener::setPause(false);
    Show(pnPleaseWait, false);
    if (!levelManager) levelManager = gameObject()->world().FindObjectOfType<LevelManager>();
}

int GameManager::levelCount() const {
    return levelManager ? static_cast<int>(levelManager->Levels.size()) : 0;
}

void GameManager::GameOver() {
    if (isOver) return;
    isOver = true;
    cw::Log::Write("Game Over Fun");
    if (!isCompleted) StartCoroutine(waitGameOver());
}

void GameManager::LevelComplete() {
    if (isCompleted) return;
    isCompleted = true;
    cw::Log::Write("Level Complete Fun");
    if (!isOver) StartCoroutine(waitlevelComplete());
}

void GameManager::Timer() {
    if (time <= 0 || isOver || isCompleted) {
        // Not a literal: GCC 12 at -O3 reports a false -Wrestrict on assigning one here.
        if (timer) timer->text = std::to_string(0);
        GameOver();
        return;
    }
    if (isTimerActive) {
        time = time - 1;
        if (timer) timer->text = std::to_string(time);
    }
    Invoke("Timer", 1);
}

void GameManager::ShowAd() {
    if (AdsManager::instance) AdsManager::instance->showChartBoostInterstial();
    Show(viewingAd, false);
    cw::Time::setTimeScale(0);
}

void GameManager::offerInterstitial() {
    if (!interstitialReady()) return;
    Show(viewingAd, true);
    Invoke("ShowAd", kAdCoverSeconds);
}

cw::Routine GameManager::waitlevelComplete() {
    cw::Log::Write("Level Complete");
    Preferences& prefs = Preferences::Instance();
    const int levels = levelCount();
    if (prefs.Level() == prefs.LevelUnlock() && prefs.LevelUnlock() < levels)
        prefs.SetLevelUnlock(prefs.LevelUnlock() + 1);
    Show(pnGamePlay, false);
    Show(pnLevelComplete, true);
    if (Preferences::Instance().Level() >= levels) Show(nextButton, false);
    co_await cw::wait(0.5);
    offerInterstitial();
    cw::AudioListener::setPause(true);
}

cw::Routine GameManager::waitGameOver() {
    Show(pnGameOver, true);
    Show(pnGamePlay, false);
    co_await cw::wait(0.5);
    offerInterstitial();
}

cw::Routine GameManager::lateMenuGo() {
    Show(pnPleaseWait, true);
    co_await cw::wait(0.01);
    loadScene("MainMenu");
}

void GameManager::btn_pause() {
    Show(pnGamePlay, false);
    Show(pnPause, true);
    if (interstitialReady()) {
        Show(viewingAd, true);
        Invoke("ShowAd", kAdCoverSeconds);
    } else {
        cw::Time::setTimeScale(0);
    }
}

void GameManager::btn_resume() {
    // A resume inside the cover's half second would otherwise be followed by an interstitial
    // that freezes the level behind the play panel.
    if (IsInvoking("ShowAd")) {
        CancelInvoke("ShowAd");
        Show(viewingAd, false);
    }
    cw::Time::setTimeScale(1);
    Show(pnGamePlay, true);
    Show(pnPause, false);
}

void GameManager::btn_Replay() {
    cw::Time::setTimeScale(1);
    loadScene("LoadingScene");
}

void GameManager::btn_MainMenu() {
    cw::Time::setTimeScale(1);
    StartCoroutine(lateMenuGo());
}

void GameManager::btn_Next() {
    Preferences& prefs = Preferences::Instance();
    if (prefs.Level() < levelCount()) prefs.SetLevel(prefs.Level() + 1);
    Show(pnPleaseWait, true);
    loadScene("MainMenu");
}

// The same page the main menu's "more games" button opens.
void GameManager::btn_moreFun() {
    cw::OpenUrl(cw::Settings::Current().Get(MainMenuUI::kDeveloperPageSetting));
}

CW_REFLECT(GameManager, "GameManager") {
    r.field("pnLevelComplete", &GameManager::pnLevelComplete)
        .field("pnGamePlay", &GameManager::pnGamePlay)
        .field("pnGameOver", &GameManager::pnGameOver)
        .field("pnPause", &GameManager::pnPause)
        .field("nextButton", &GameManager::nextButton)
        .field("pnPleaseWait", &GameManager::pnPleaseWait)
        .field("viewingAd", &GameManager::viewingAd)
        .field("levelManager", &GameManager::levelManager)
        .field("isCompleted", &GameManager::isCompleted)
        .field("isOver", &GameManager::isOver)
        .field("timer", &GameManager::timer)
        .field("time", &GameManager::time);
    r.op("GameOver", &GameManager::GameOver)
        .op("LevelComplete", &GameManager::LevelComplete)
        .op("Timer", &GameManager::Timer)
        .op("ShowAd", &GameManager::ShowAd)
        .op("btn_pause", &GameManager::btn_pause)
        .op("btn_resume", &GameManager::btn_resume)
        .op("btn_Replay", &GameManager::btn_Replay)
        .op("btn_MainMenu", &GameManager::btn_MainMenu)
        .op("btn_Next", &GameManager::btn_Next)
        .op("btn_moreFun", &GameManager::btn_moreFun);
}
