/*
 * Loads JSON play scenes and drives the GameManager through start, win, loss, pause, ads,
 * countdown and leaving the scene, then checks panels, log lines and stored progress. play() takes
 * the stored level, the highest unlocked level and, where needed, the number of levels, extra
 * manager fields and extra scene objects as JSON. Time moves by stepping frames, so a delay is
 * checked by stepping to just before it and then just past it. The time scale, audio pause, timer
 * flag and preferences are shared static state that outlives a scene, so a test that needs a
 * certain starting value sets it before the scene loads.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/services/open_url.h"
#include "platform/settings/settings.h"
#include "play_scene_fixture.h"
#include "shell/menus/main_menu_ui.h"

namespace {

using GameManagerTest = PlaySceneTest;

TEST_F(GameManagerTest, StartActivatesOnlyTheSavedLevelAndResetsTheSceneState) {
    // All three statics are set to the opposite of what a fresh level needs. Without this the
    // checks below could pass on default values, even if the start of the scene reset nothing.
    cw::Time::setTimeScale(0);
    cw::AudioListener::setPause(true);
    GameManager::isTimerActive = true;
    play(3, 3);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(active("Levels/Level" + std::to_string(n)), n == 3) << n;
    EXPECT_TRUE(f.log.contains("level 3"));
    EXPECT_EQ(cw::Time::timeScale(), 1);
    EXPECT_FALSE(cw::AudioListener::pause());
    EXPECT_FALSE(GameManager::isTimerActive);
    EXPECT_FALSE(active("Canvas/pnPleaseWait"));
    EXPECT_EQ(gm->levelCount(), 8);  // found in the scene
}

// The test switch must win over the stored level 2 and also replace it. The key-value store is
// read directly as well, so a value held just in the Preferences object would not be enough.
TEST_F(GameManagerTest, TestLevelSwitchPlaysAndStoresItsLevel) {
    // The extra fields are spliced into an existing JSON object, hence the leading comma.
    play(2, 2, 8, R"(, "testLevel": true, "testLevelNum": 5)");
    EXPECT_TRUE(active("Levels/Level5"));
    EXPECT_FALSE(active("Levels/Level2"));
    EXPECT_EQ(Preferences::Instance().Level(), 5);
    EXPECT_EQ(cw::KvStore::Current().GetInt("level", 0), 5);
    EXPECT_TRUE(f.log.contains("level 5"));
}

TEST_F(GameManagerTest, TestLevelSwitchBriefsItsLevelFromTheFirstShow) {
    const std::string mission = R"({"name": "Mission", "components": [{"type": "MissionUI",
        "txtMission": "pnMission/Text", "panelMission": "pnMission",
        "missions": ["m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8"]}]},
      {"name": "pnMission", "children": [{"name": "Text", "components": [{"type": "Text"}]}]})";
    const std::string fields = R"(, "testLevel": true, "testLevelNum": 5)";
    // The briefing may start before or after the LevelManager, as the scene lists them.
    std::string missionFirst = PlaySceneJson(8, fields);
    // The mission objects go right after the first '[' of the scene text, so that bracket must be
    // the one that opens the object list. The trailing comma separates them from what was first
    // before.
    missionFirst.insert(missionFirst.find('[') + 1, mission + ",");
    struct Case {
        const char* scene;
        std::string json;
    };
    for (const Case& c : {Case{"BriefingFirst", missionFirst},
                          Case{"BriefingLast", PlaySceneJson(8, fields, "," + mission)}}) {
        SCOPED_TRACE(c.scene);
        // The stored level differs from the switch on purpose. A briefing that read level 2 before
        // the switch took effect would show "m2" instead of "m5".
        Preferences::Instance().SetLevel(2);
        f.addScene(c.scene, c.json);
        f.load(c.scene);
        step();
        // Levels count from 1 and the missions array from 0, so level 5 takes missions[4], which
        // is "m5".
        EXPECT_EQ(f.find("pnMission/Text")->GetComponent<cw::Text>()->text, "m5");
    }
}

TEST_F(GameManagerTest, StoredLevelOutsideTheListPlaysLevelOneWithOneLine) {
    // With eight levels, 0 and 9 are the nearest values outside the range on either side, and -4
    // covers negative numbers.
    for (int stored : {0, 9, -4}) {
        // The log is emptied for each value, so the count of one further down belongs to this load
        // alone.
        f.log.clear();
        play(stored, 1);
        EXPECT_TRUE(active("Levels/Level1")) << stored;
        const std::string line =
            "Level " + std::to_string(stored) + " is not in 1..8; playing level 1";
        EXPECT_EQ(f.log.count(line), 1) << stored;
        EXPECT_EQ(Preferences::Instance().Level(), stored);  // the store keeps its value
        // The ordinary start line still names the stored number, even though level 1 is the one
        // being played.
        EXPECT_TRUE(f.log.contains("level " + std::to_string(stored)));
    }
}

// The first result decides which panel is shown. Later calls in either direction must not swap the
// panels, and repeated calls must not log again.
TEST_F(GameManagerTest, WinThenLossKeepsTheWin) {
    play(3, 3);
    gm->LevelComplete();
    gm->GameOver();
    gm->LevelComplete();
    gm->GameOver();
    EXPECT_TRUE(active("Canvas/pnLevelComplete"));
    EXPECT_FALSE(active("Canvas/pnGameOver"));
    EXPECT_FALSE(active("Canvas/pnGamePlay"));
    EXPECT_EQ(f.log.count("Level Complete Fun"), 1);
    // The log is matched by whole lines. If part of a line were enough, the "Level Complete Fun"
    // line would be counted here too and the result would be 2.
    EXPECT_EQ(f.log.count("Level Complete"), 1);
    EXPECT_EQ(f.log.count("Game Over Fun"), 1);
}

TEST_F(GameManagerTest, LossThenWinKeepsTheLossAndTheProgress) {
    play(3, 3);
    gm->GameOver();
    gm->LevelComplete();
    // One second is longer than the half second after which a win pauses audio, so a win step
    // wrongly scheduled here would have shown itself by the checks below.
    stepSeconds(1);
    EXPECT_TRUE(active("Canvas/pnGameOver"));
    EXPECT_FALSE(active("Canvas/pnLevelComplete"));
    // A win on level 3 with unlock 3 would have raised this to 4. The late LevelComplete() logs
    // its first line but must leave progress alone.
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), 3);
    EXPECT_TRUE(f.log.contains("Level Complete Fun"));
    EXPECT_FALSE(f.log.contains("Level Complete"));
    EXPECT_FALSE(cw::AudioListener::pause());  // a loss never pauses audio
}

TEST_F(GameManagerTest, WinRaisesTheUnlockOnlyForTheHighestUnlockedLevel) {
    struct Case {
        int level, unlock, levels, unlockAfter;
        bool nextShown;
    };
    // Winning level 3 at unlock 3 opens level 4. Replaying level 2 at unlock 3 changes nothing,
    // and winning level 8 of 8 stays at 8 and hides the next button, because no level follows.
    for (const Case c : {Case{3, 3, 8, 4, true}, Case{2, 3, 8, 3, true}, Case{8, 8, 8, 8, false}}) {
        play(c.level, c.unlock, c.levels);
        GameManager::instance->LevelComplete();
        EXPECT_EQ(Preferences::Instance().LevelUnlock(), c.unlockAfter) << c.level;
        EXPECT_EQ(cw::KvStore::Current().GetInt("levelUnlock", 0), c.unlockAfter) << c.level;
        EXPECT_EQ(active("Canvas/pnLevelComplete/btnNext"), c.nextShown) << c.level;
    }
}

// A win runs in two stages: at 0.5 s audio pauses and the cover appears, and about half a second
// later the ad replaces the cover and time stops. The steps stop at 0.4, 0.6 and 1.1 s, on either
// side of each stage.
TEST_F(GameManagerTest, AudioPausesHalfASecondAfterAWinAndTheInterstitialFollows) {
    withAds();
    listener->loadStatic(true);
    play(3, 3);
    gm->LevelComplete();
    stepSeconds(0.4);
    EXPECT_FALSE(cw::AudioListener::pause());
    EXPECT_FALSE(active("Canvas/viewingAd"));
    stepSeconds(0.2);
    EXPECT_TRUE(cw::AudioListener::pause());
    EXPECT_TRUE(active("Canvas/viewingAd"));
    // The emptiness check must come first, since calling back() on an empty vector is undefined.
    EXPECT_TRUE(listener->calls.empty() || listener->calls.back() != "ShowStaticAd");
    stepSeconds(0.5);
    EXPECT_EQ(listener->calls.back(), "ShowStaticAd");
    EXPECT_FALSE(active("Canvas/viewingAd"));
    EXPECT_EQ(cw::Time::timeScale(), 0);
}

TEST_F(GameManagerTest, LossShowsALoadedInterstitialOneSecondLater) {
    withAds();
    listener->loadStatic(true);
    play(3, 3);
    gm->GameOver();
    stepSeconds(1.1);
    EXPECT_EQ(listener->calls.back(), "ShowStaticAd");
    EXPECT_EQ(cw::Time::timeScale(), 0);
}

TEST_F(GameManagerTest, PauseWithoutAnInterstitialStopsAtOnceAndResumeRestarts) {
    withAds();
    // The ads objects exist but no interstitial is ready, so the pause has nothing to wait for and
    // takes effect within the button call, before any frame is stepped.
    listener->loadStatic(false);  // still loading
    play(3, 3);
    gm->btn_pause();
    EXPECT_EQ(cw::Time::timeScale(), 0);
    EXPECT_TRUE(active("Canvas/pnPause"));
    EXPECT_FALSE(active("Canvas/pnGamePlay"));
    EXPECT_FALSE(active("Canvas/viewingAd"));
    gm->btn_resume();
    EXPECT_EQ(cw::Time::timeScale(), 1);
    EXPECT_FALSE(active("Canvas/pnPause"));
    EXPECT_TRUE(active("Canvas/pnGamePlay"));
}

TEST_F(GameManagerTest, PauseWithAnInterstitialRunsHalfASecondThenShowsIt) {
    withAds();
    listener->loadStatic(true);
    play(3, 3);
    gm->btn_pause();
    // Time has to keep running until the ad is due, which is why the scale stays at 1 after the
    // button and drops to 0 once the ad is shown.
    EXPECT_EQ(cw::Time::timeScale(), 1);
    EXPECT_TRUE(active("Canvas/viewingAd"));
    stepSeconds(0.4);
    EXPECT_EQ(cw::Time::timeScale(), 1);
    stepSeconds(0.2);
    EXPECT_EQ(listener->calls.back(), "ShowStaticAd");
    EXPECT_FALSE(active("Canvas/viewingAd"));
    EXPECT_EQ(cw::Time::timeScale(), 0);
}

TEST_F(GameManagerTest, ResumeBeforeThePauseInterstitialCancelsIt) {
    withAds();
    listener->loadStatic(true);
    play(3, 3);
    gm->btn_pause();
    stepSeconds(0.2);
    gm->btn_resume();
    EXPECT_FALSE(active("Canvas/viewingAd"));
    // The ad was due 0.5 s after the pause and 0.2 s had passed at the resume. Another second goes
    // well beyond that, so an ad that was not cancelled would have appeared and stopped time.
    stepSeconds(1);
    EXPECT_EQ(cw::Time::timeScale(), 1);
    EXPECT_TRUE(active("Canvas/pnGamePlay"));
    // The whole call list is searched, because an ad call followed by some other call would escape
    // a check of the last entry.
    for (const auto& call : listener->calls) EXPECT_NE(call, "ShowStaticAd");
}

TEST_F(GameManagerTest, CountdownOf200LosesAfter200SecondsPlusThePause) {
    play(7, 7);
    GameManager::isTimerActive = true;
    gm->time = 200;
    // Timer() counts once immediately and then once a second, so 200 turns into 199 at 0 s. After
    // k running seconds the value is 199 - k.
    gm->Timer();
    EXPECT_EQ(gm->timer->text, "199");
    // The extra half second keeps the checks away from the tick moments. 100 ticks have passed
    // here, so 199 - 100 leaves the 99 checked after the pause.
    stepSeconds(100.5);
    gm->btn_pause();
    stepSeconds(30);  // standing still
    EXPECT_EQ(gm->time, 99);
    gm->btn_resume();
    // This makes 199.5 running seconds: the counter reaches 0 at 199 s, but the loss comes with
    // the next tick at 200 s, which the following 0.6 s step crosses.
    stepSeconds(99);
    EXPECT_EQ(gm->timer->text, "0");
    EXPECT_FALSE(gm->isOver);
    stepSeconds(0.6);
    EXPECT_TRUE(gm->isOver);
    EXPECT_TRUE(f.log.contains("Game Over Fun"));
    EXPECT_TRUE(active("Canvas/pnGameOver"));
}

TEST_F(GameManagerTest, CountdownAfterAWinOnlyLogsTheLoss) {
    play(7, 7);
    GameManager::isTimerActive = true;
    gm->time = 200;
    gm->Timer();
    gm->LevelComplete();
    stepSeconds(1.1);
    // The counter stood at 199 just before the win, so a 0 after 1.1 s shows that the win cuts the
    // countdown short instead of letting it run down.
    EXPECT_EQ(gm->timer->text, "0");
    EXPECT_TRUE(f.log.contains("Game Over Fun"));
    EXPECT_FALSE(active("Canvas/pnGameOver"));
}

TEST_F(GameManagerTest, InactiveCountdownKeepsTickingWithoutCounting) {
    play(7, 7);
    gm->time = 5;
    // The timer flag is still false from the start of the scene. The one-second ticks must carry
    // on regardless, because setting the flag later is all that resumes the counting.
    gm->Timer();
    stepSeconds(10.2);
    EXPECT_EQ(gm->time, 5);
    EXPECT_FALSE(gm->isOver);
    GameManager::isTimerActive = true;
    // The ticks at 11 to 15 s fall into this step, five in all, which takes the counter from 5 to
    // exactly 0.
    stepSeconds(5.1);
    EXPECT_EQ(gm->time, 0);
}

TEST_F(GameManagerTest, TimerComponentLosesSPlusOneSecondsAfterItStarts) {
    play(3, 3, 8, "", R"(, {"name": "Countdown", "components": [{"type": "Timer", "seconds": 3,
        "timerText": "Canvas/pnGamePlay/txtTimer", "Level": "Levels/Level3"}]})");
    // The component first shows its full 3 after one second, so the loss comes at 4 s and not at 3
    // s. The later checks look at 3.85 s and 4.15 s.
    stepSeconds(1.05);
    EXPECT_EQ(gm->timer->text, "3");
    stepSeconds(2.8);
    EXPECT_FALSE(gm->isOver);
    EXPECT_TRUE(active("Levels/Level3"));
    stepSeconds(0.3);
    EXPECT_TRUE(gm->isOver);
    EXPECT_EQ(gm->timer->text, "0");
    EXPECT_FALSE(active("Levels/Level3"));
    // Three more seconds show that the component stops once it has lost, with no second loss in
    // the log.
    stepSeconds(3);
    EXPECT_EQ(f.log.count("Game Over Fun"), 1);
}

TEST_F(GameManagerTest, SceneLeavingButtons) {
    // Replay and main menu also restart time when pressed on the pause panel.
    struct Case {
        const char* op;
        int level;
        bool paused;
        const char* scene;
        int levelAfter;
    };
    for (const Case c :
         {Case{"btn_Next", 3, false, "MainMenu", 4}, Case{"btn_Next", 8, false, "MainMenu", 8},
          Case{"btn_MainMenu", 3, true, "MainMenu", 3},
          Case{"btn_Replay", 3, true, "LoadingScene", 3}}) {
        // The destinations are empty scenes, enough for the load to have a target and for the
        // active scene name to be checked.
        f.addScene("MainMenu", R"({"objects": []})");
        f.addScene("LoadingScene", R"({"objects": []})");
        play(c.level, 8);
        if (c.paused) gm->btn_pause();
        // The button is called through its registered name, the way a scene file refers to it, so
        // the registration is tested along with the method.
        GameManager::StaticType().FindOp(c.op)->call(*gm, 0);
        // This is checked before any frame is stepped, so the button itself must restart time
        // rather than the scene that follows.
        EXPECT_EQ(cw::Time::timeScale(), 1) << c.op;
        step(2);
        EXPECT_EQ(f.world.activeSceneName(), c.scene) << c.op;
        EXPECT_EQ(Preferences::Instance().Level(), c.levelAfter) << c.op;
    }
}

TEST_F(GameManagerTest, MoreFunOpensTheDevelopersPageFromTheSettings) {
    std::vector<std::string> opened;
    cw::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    cw::Settings::Current().Set(MainMenuUI::kDeveloperPageSetting, "https://dev.example/more");
    play(1, 1);
    gm->btn_moreFun();
    // The opener holds a reference to the local vector, so it has to be removed before the test
    // returns and the vector is destroyed.
    cw::SetUrlOpener({});
    EXPECT_EQ(opened, std::vector<std::string>{"https://dev.example/more"});
}

}  // namespace
