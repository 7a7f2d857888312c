#pragma once

#include <map>
#include <string>

namespace cw {

// String settings of the installation: addresses of pages and servers, ad unit identifiers.
// Read from data/settings.json, then overridden by the command line's --set KEY=VALUE.
class Settings {
public:
    // The caller's context's settings.
    static Settings& Current();

    // Throws std::runtime_error naming the file when it exists but is malformed.
    void LoadFile(const std::string& path);
    void Set(const std::string& key, const std::string& value);
    std::string Get(const std::string& key, const std::string& fallback = "") const;
    bool Has(const std::string& key) const { return values_.count(key) > 0; }
    void Clear() { values_.clear(); }
    const std::map<std::string, std::string>& values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace cw
