#include "shell/preferences.h"

#include "platform/core/context.h"
#include "platform/services/kv_store.h"

namespace {
constexpr const char* kLevel = "level";
constexpr const char* kLevelUnlock = "levelUnlock";
constexpr const char* kRateUs = "rateUs";

}  // namespace

Preferences& Preferences::Instance() {
    cw::Context& context = cw::Context::Current();
    if (Preferences* found = context.Find<Preferences>()) return *found;
    Preferences& made = context.Emplace<Preferences>();
    made.Load();
    return made;
}

void Preferences::Reset() { cw::Context::Current().Reset<Preferences>(); }

void Preferences::Load() {
    auto& store = cw::KvStore::Current();
    level_ = store.GetInt(kLevel, 1);
    levelUnlock_ = store.GetInt(kLevelUnlock, 1);
    rateUs_ = store.GetInt(kRateUs, 1);
}

void Preferences::Save() {
    auto& store = cw::KvStore::Current();
    store.SetInt(kLevel, level_);
    store.SetInt(kLevelUnlock, levelUnlock_);
    store.SetInt(kRateUs, rateUs_);
    store.Flush();
}

void Preferences::SetLevel(int32_t value) {
    level_ = value;
    Save();
}

void Preferences::SetLevelUnlock(int32_t value) {
    levelUnlock_ = value;
    Save();
}

void Preferences::SetRateUs(int32_t value) {
    rateUs_ = value;
    Save();
}
