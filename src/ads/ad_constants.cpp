/*
 * Registers, during static initialisation, a hook that restores the shared ad flags whenever a
 * world ends.
 */
#include "ads/ad_constants.h"

#include "platform/core/world_end_hooks.h"

static const bool kResetWithWorld = cw::AddWorldEndHook([](cw::World&) {
    AdConstants::currentState = AdConstants::States::OnGameOver;
    AdConstants::limitAds = false;
    AdConstants::sawRewardedAd = false;
    AdConstants::sawCompleteRewardedAd = false;
});
