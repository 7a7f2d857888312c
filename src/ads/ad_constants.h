#pragma once

// Shared advertising state that outlives any one scene.
struct AdConstants {
    // Ad placements of the game; each maps to one ad format.
    enum class States {
        OnGameOver = 0,
        OnPlaying = 1,
        OnBecomeActive = 2,
        OnPause = 3,
        OnMainMenu = 4,
        OnMoreGames = 5,
        OnHalfSummaryMenu = 6,
        Default = 7,
        OnRewarded = 8,
        InternetCheck = 9,
    };

    static inline States currentState = States::OnGameOver;
    static inline bool sawRewardedAd = false;
};
