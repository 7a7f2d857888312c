#include "app/state_dump.h"

#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/services/analytics.h"
#include "platform/services/kv_store.h"
#include "platform/settings/player_settings.h"

namespace cw::app {
namespace {

nlohmann::json vec(const Vec3& v) { return {v.x, v.y, v.z}; }

nlohmann::json dumpObject(const GameObject& o) {
    const Transform* t = o.transform();
    nlohmann::json j = {
        {"path", o.path()},
        {"name", o.name()},
        {"activeSelf", o.activeSelf()},
        {"activeInHierarchy", o.activeInHierarchy()},
        {"tag", o.tag()},
        {"layer", o.layer()},
        {"position", vec(t->position())},
        {"eulerAngles", vec(t->eulerAngles())},
        {"localPosition", vec(t->localPosition())},
        {"localEulerAngles", vec(t->localEulerAngles())},
        {"localScale", vec(t->localScale())},
    };
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : o.components()) comps.push_back(DumpComponent(*c));
    j["components"] = std::move(comps);
    return j;
}

}  // namespace

nlohmann::json DumpComponent(const Component& c) {
    nlohmann::json cj = {{"type", c.typeInfo().name}};
    if (c.hasEnabledFlag()) cj["enabled"] = c.enabled();
    nlohmann::json fields = nlohmann::json::object();
    for (const FieldInfo* f : c.typeInfo().AllFields()) fields[f->name] = f->dump(c);
    cj["fields"] = std::move(fields);
    return cj;
}

nlohmann::json DumpState(const World& world) {
    const Clock& c = world.clock();
    nlohmann::json j = {
        {"scene", world.activeSceneName()}, {"timeScale", c.timeScale},   {"time", c.time},
        {"unscaledTime", c.unscaledTime},   {"frameCount", c.frameCount},
    };
    nlohmann::json objects = nlohmann::json::array();
    for (const GameObject* o : world.AllObjects(true)) objects.push_back(dumpObject(*o));
    j["objects"] = std::move(objects);
    nlohmann::json axes = nlohmann::json::object();
    if (const Axes* a = world.FindSystem<Axes>())
        for (const auto& [name, value] : a->values()) axes[name] = value;
    j["axes"] = std::move(axes);
    nlohmann::json prefs = nlohmann::json::object();
    auto& store = KvStore::Current();
    for (const char* key : {"level", "levelUnlock", "rateUs", "PolicyAgreed"})
        if (store.HasKey(key)) prefs[key] = store.GetInt(key, 0);
    j["prefs"] = std::move(prefs);
    nlohmann::json settings = nlohmann::json::object();
    const PlayerSettings& player = PlayerSettings::Current();
    for (int i = 0; i < kSettingCount; ++i) {
        const auto s = static_cast<Setting>(i);
        settings[PlayerSettings::Info(s).key] = player.Get(s);
    }
    j["settings"] = std::move(settings);
    // Every analytics event of the run in the order sent: [name, {parameter: value}].
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : Analytics::Shared().sent()) events.push_back({e.name, e.parameters});
    j["analytics"] = std::move(events);
    return j;
}

}  // namespace cw::app
