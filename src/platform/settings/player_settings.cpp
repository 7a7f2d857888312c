#include "platform/settings/player_settings.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "platform/audio/audio_backend.h"
#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/services/kv_store.h"

namespace cw {
namespace {

// In the order of the enum.
constexpr std::array<SettingInfo, kSettingCount> kInfo{{
    {"master_volume", 0, 100, 100, 10},
    {"effects_volume", 0, 100, 100, 10},
    {"music_volume", 0, 100, 100, 10},
    // Larger controls would meet in the middle of a portrait screen.
    {"control_size", 75, 125, 100, 5},
    // Fainter than this a control is hard to find again.
    {"control_opacity", 30, 100, 100, 10},
    {"left_handed", 0, 1, 0, 1},
    {"steering_sensitivity", 50, 150, 100, 10},
    {"shadows", 0, 1, 1, 1},
    {"shadow_resolution", 512, 4096, 2048, 0},
    {"resolution_scale", 50, 100, 100, 10},
    {"fullscreen", 0, 1, 0, 1},
}};

// The whole text as a decimal integer, or nothing (no trailing junk, no blanks).
std::optional<int> ParseWhole(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

const SettingInfo& PlayerSettings::Info(Setting s) { return kInfo[static_cast<size_t>(s)]; }

std::optional<Setting> PlayerSettings::Find(const std::string& key) {
    for (int i = 0; i < kSettingCount; ++i)
        if (key == kInfo[static_cast<size_t>(i)].key) return static_cast<Setting>(i);
    return std::nullopt;
}

int PlayerSettings::Clamp(Setting s, int value) {
    const SettingInfo& info = Info(s);
    value = std::clamp(value, info.min, info.max);
    if (s == Setting::ShadowResolution) {
        // The nearest power of two, so the map keeps whole texels per cascade step.
        const auto u = static_cast<unsigned>(value);
        const unsigned below = std::bit_floor(u), above = std::bit_ceil(u);
        value = static_cast<int>(u - below < above - u ? below : above);
    }
    return value;
}

PlayerSettings& PlayerSettings::Current() {
    Context& context = Context::Current();
    const KvStore& store = KvStore::Current();
    if (PlayerSettings* found = context.Find<PlayerSettings>();
        found && found->loadedFrom_ == &store)
        return *found;
    PlayerSettings& made = context.Emplace<PlayerSettings>();
    made.Load(store);
    return made;
}

void PlayerSettings::Load(const KvStore& store) {
    loadedFrom_ = &store;
    for (int i = 0; i < kSettingCount; ++i) {
        const auto s = static_cast<Setting>(i);
        const SettingInfo& info = Info(s);
        int value = info.fallback;
        if (const auto text = store.GetSetting(info.key)) {
            if (const auto parsed = ParseWhole(*text)) {
                value = Clamp(s, *parsed);
            } else {
                Log::Write(std::string("Setting ") + info.key + " has an unreadable value '" +
                           *text + "'; using " + std::to_string(info.fallback));
            }
        }
        values_[static_cast<size_t>(i)] = value;
    }
    ++version_;
    ApplyAudio();
}

void PlayerSettings::Set(Setting s, int value) {
    value = Clamp(s, value);
    int& slot = values_[static_cast<size_t>(s)];
    if (slot == value) return;
    slot = value;
    ++version_;
    KvStore& store = KvStore::Current();
    store.SetSetting(Info(s).key, std::to_string(value));
    store.Flush();
    if (s == Setting::MasterVolume || s == Setting::EffectsVolume || s == Setting::MusicVolume)
        ApplyAudio();
}

void PlayerSettings::Step(Setting s, int direction) {
    const SettingInfo& info = Info(s);
    if (info.max - info.min == 1) {
        Set(s, On(s) ? info.min : info.max);
    } else if (s == Setting::ShadowResolution) {
        Set(s, direction > 0 ? Get(s) * 2 : Get(s) / 2);
    } else {
        Set(s, Get(s) + (direction > 0 ? info.step : -info.step));
    }
}

void PlayerSettings::ApplyAudio() const {
    AudioBackend& audio = AudioBackend::Current();
    audio.SetBusVolume(AudioBus::Master, Fraction(Setting::MasterVolume));
    audio.SetBusVolume(AudioBus::Effects, Fraction(Setting::EffectsVolume));
    audio.SetBusVolume(AudioBus::Music, Fraction(Setting::MusicVolume));
}

}  // namespace cw
