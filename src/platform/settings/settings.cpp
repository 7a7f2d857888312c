#include "platform/settings/settings.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/context.h"

namespace cw {

Settings& Settings::Current() { return Context::Current().Get<Settings>(); }

void Settings::LoadFile(const std::string& path) {
    if (!std::filesystem::exists(path)) return;
    std::ifstream in(path);
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(path + ": not valid JSON (" + e.what() + ")");
    }
    if (!j.is_object()) throw std::runtime_error(path + ": expected an object of settings");
    for (auto& [key, value] : j.items()) {
        if (!key.empty() && key[0] == '_') continue;  // notes for people
        if (!value.is_string()) throw std::runtime_error(path + ": /" + key + ": expected a string");
        values_[key] = value.get<std::string>();
    }
}

void Settings::Set(const std::string& key, const std::string& value) { values_[key] = value; }

std::string Settings::Get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

}  // namespace cw
