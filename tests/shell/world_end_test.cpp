#include <gtest/gtest.h>

#include "ads/ad_controller.h"
#include "ads/ads_manager.h"
#include "levels/tutorial/tutorial_level.h"
#include "loads/attach_on_collision_tarvo.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "shell/flow/dont_destroy_on_load.h"
#include "shell/game_manager.h"

namespace {

// What one world leaves in the game's statics, the next world must not find.
TEST(WorldEnd, ClearsTheGamesInstancesAndFlags) {
    {
        cw::World world;
        cw::World::Scope in(world);
        world.CreateObject("GameManager")->AddComponent<GameManager>();
        ASSERT_NE(GameManager::instance, nullptr);
        GameManager::isTimerActive = true;
        DontDestroyOnLoad::created = true;
        AttachOnCollision_Tarvo::Picked = true;
        Level_1::Level1::choose = Level_1::Level1::kCranePhase;
        AdsManager::isShowMenuAd = true;
        AdsManager::isRevive = true;
        AdConstants::sawRewardedAd = true;
        AdConstants::sawCompleteRewardedAd = true;
        AdConstants::limitAds = true;
        AdConstants::currentState = AdConstants::States::OnPause;
        AdController::loadNextScene.Subscribe(&world, [] {});
        cw::AudioListener::setPause(true);  // as a won level leaves it
    }
    cw::World next;
    cw::World::Scope in(next);
    EXPECT_EQ(GameManager::instance, nullptr);
    EXPECT_FALSE(GameManager::isTimerActive);
    EXPECT_FALSE(DontDestroyOnLoad::created);
    EXPECT_FALSE(AttachOnCollision_Tarvo::Picked);
    EXPECT_EQ(Level_1::Level1::choose, Level_1::Level1::kTruckPhase);
    EXPECT_FALSE(AdsManager::isShowMenuAd);
    EXPECT_FALSE(AdsManager::isRevive);
    EXPECT_FALSE(AdConstants::sawRewardedAd);
    EXPECT_FALSE(AdConstants::sawCompleteRewardedAd);
    EXPECT_FALSE(AdConstants::limitAds);
    EXPECT_EQ(AdConstants::currentState, AdConstants::States::OnGameOver);
    EXPECT_EQ(AdController::loadNextScene.Count(), 0);
    EXPECT_FALSE(cw::AudioListener::pause());
}

}  // namespace
