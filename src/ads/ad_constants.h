#pragma once

// Ad-policy flags shared by the advertising components for one run; never stored. They go back
// to their start values when the world ends.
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
    // A low-end device: the video formats are neither loaded nor shown. Set, never cleared.
    static inline bool limitAds = false;
    static inline bool sawRewardedAd = false;
    static inline bool sawCompleteRewardedAd = false;
};
