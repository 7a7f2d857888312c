#pragma once

#include <cstdint>

// The player's saved progress, written through to the device store on every change.
class Preferences {
public:
    // The session's progress, made on first use: defaults first, then the stored values.
    static Preferences& Instance();
    // Forgets the session's progress so the next Instance() reads the store afresh (store switch).
    static void Reset();

    Preferences() = default;  // use Instance()

    void Load();
    void Save();

    int32_t Level() const { return level_; }
    int32_t LevelUnlock() const { return levelUnlock_; }
    int32_t RateUs() const { return rateUs_; }
    void SetLevel(int32_t value);
    void SetLevelUnlock(int32_t value);
    void SetRateUs(int32_t value);

private:
    int32_t level_ = 1;
    int32_t levelUnlock_ = 1;
    int32_t rateUs_ = 1;
};
