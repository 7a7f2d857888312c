#include "platform/i18n/device_language.h"

#include <cctype>

namespace cw {
namespace {

// "pt-br" → "pt_BR", "de_DE.UTF-8@euro" → "de_DE".
std::string Normalise(std::string tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::string out;
    bool region = false;
    for (const char c : tag) {
        if (c == '-' || c == '_') {
            if (region) break;  // "zh_Hant_TW": language and first subtag are enough here
            region = true;
            out += '_';
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        out += static_cast<char>(region ? std::toupper(u) : std::tolower(u));
    }
    if (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

std::string Language(const std::string& tag) { return tag.substr(0, tag.find('_')); }

}  // namespace

std::vector<std::string> LocaleLanguages(const std::function<const char*(const char*)>& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(name);
        if (!value || !*value) continue;
        const std::string tag = Normalise(value);
        if (tag.empty() || tag == "c" || tag == "posix") return {};
        return {tag};
    }
    return {};
}

std::string MatchLanguage(const std::vector<std::string>& wanted,
                          const std::vector<std::string>& available) {
    for (const std::string& w : wanted) {
        const std::string tag = Normalise(w);
        if (tag.empty()) continue;
        for (const std::string& a : available)
            if (Normalise(a) == tag) return a;
        for (const std::string& a : available)
            if (Language(Normalise(a)) == Language(tag)) return a;
    }
    return {};
}

}  // namespace cw
