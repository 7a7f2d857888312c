#pragma once

#include <array>
#include <optional>
#include <string>

namespace cw {

class KvStore;

// The choices a player makes on the settings screen. Each is a whole number kept as text in the
// saved store's settings table, read once per session and written through (and flushed) on every
// change, so a restart finds the last choice.
enum class Setting {
    MasterVolume,         // percent
    EffectsVolume,        // percent
    MusicVolume,          // percent
    ControlSize,          // percent of the authored size of on-screen controls
    ControlOpacity,       // percent
    LeftHanded,           // 0 / 1: on-screen controls mirrored left to right
    SteeringSensitivity,  // percent of the steering input that reaches the wheels
    Shadows,              // 0 / 1
    ShadowResolution,     // texels per side of the shadow map, a power of two
    ResolutionScale,      // percent of the window's pixels the 3D view is drawn at
    Fullscreen,           // 0 / 1
};
inline constexpr int kSettingCount = 11;

struct SettingInfo {
    const char* key;  // name in the settings table
    int min, max, fallback;
    int step;  // what one press of a "-" or "+" changes
};

class PlayerSettings {
public:
    static const SettingInfo& Info(Setting s);
    static std::optional<Setting> Find(const std::string& key);

    // The caller's context's settings, read from its saved store on first use (and again when
    // the store was reopened since).
    static PlayerSettings& Current();

    // Reads every setting from `store` and applies the volumes. A missing one takes its default;
    // a stored text that is not a whole number is ignored with one log line; a number outside
    // its range is clamped.
    void Load(const KvStore& store);

    int Get(Setting s) const { return values_[static_cast<size_t>(s)]; }
    bool On(Setting s) const { return Get(s) != 0; }
    float Fraction(Setting s) const { return static_cast<float>(Get(s)) / 100.0f; }
    // Clamps (and for the shadow map rounds to a power of two), writes it to the current store,
    // flushes, and applies what is not polled (the sound volumes). No write when unchanged.
    void Set(Setting s, int value);
    // One press of "-" (-1) or "+" (+1); toggles flip either way.
    void Step(Setting s, int direction);

    // Counts changes, so appliers that poll (controls, renderer, window) can tell cheaply.
    unsigned long long version() const { return version_; }

    // Pushes the three volumes to the caller's sound backend (which keeps them when a device
    // backend is installed later); Load and every change of a volume do it.
    void ApplyAudio() const;

    static int Clamp(Setting s, int value);

private:
    std::array<int, kSettingCount> values_{};
    unsigned long long version_ = 1;
    const KvStore* loadedFrom_ = nullptr;
};

}  // namespace cw
