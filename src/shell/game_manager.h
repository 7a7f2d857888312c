#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace cw {
class Text;
}
class LevelManager;

// Controller of the play scene: the panels of a level in play, the countdown, the outcome
// (decided once), saved progress on a win, interstitials at the break points, and the buttons
// that leave the scene.
class GameManager : public cw::Behaviour {
    CW_COMPONENT(GameManager, cw::Behaviour)
public:
    static GameManager* instance;
    // The countdown counts; reset by every play scene's start.
    static bool isTimerActive;

    cw::GameObject* pnLevelComplete = nullptr;
    cw::GameObject* pnGamePlay = nullptr;
    cw::GameObject* pnGameOver = nullptr;
    cw::GameObject* pnPause = nullptr;
    cw::GameObject* nextButton = nullptr;
    cw::GameObject* pnPleaseWait = nullptr;
    cw::GameObject* viewingAd = nullptr;
    LevelManager* levelManager = nullptr;
    bool isCompleted = false;
    bool isOver = false;
    cw::Text* timer = nullptr;
    int32_t time = 0;

    ~GameManager() override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void GameOver();
    void LevelComplete();
    // One tick of the countdown.
    void Timer();
    void ShowAd();

    void btn_pause();
    void btn_resume();
    void btn_Replay();
    void btn_MainMenu();
    void btn_Next();
    void btn_moreFun();

    // Length of the level list.
    int levelCount() const;

private:
    cw::Routine waitlevelComplete();
    cw::Routine waitGameOver();
    cw::Routine lateMenuGo();
    // Shows the cover and the interstitial half a second later, when one is loaded.
    void offerInterstitial();
};
