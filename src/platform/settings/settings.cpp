#include "platform/settings/settings.h"

#include <filesystem>

#include "platform/core/context.h"
#include "platform/core/json_file.h"

namespace cw {

Settings& Settings::Current() { return Context::Current().Get<Settings>(); }

void Settings::LoadFile(const std::string& path) {
    if (!std::filesystem::exists(path)) return;
    const nlohmann::json j = ReadJsonFile(path);
    if (!j.is_object()) throw JsonFileError(path + ": /: expected an object of settings");
    for (auto& [key, value] : j.items()) {
        if (!key.empty() && key[0] == '_') continue;  // notes for people
        if (!value.is_string()) throw JsonFileError(path + ": /" + key + ": expected a string");
        values_[key] = value.get<std::string>();
    }
}

void Settings::Set(const std::string& key, const std::string& value) { values_[key] = value; }

std::string Settings::Get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

}  // namespace cw
