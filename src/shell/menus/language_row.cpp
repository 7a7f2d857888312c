#include "shell/menus/language_row.h"

#include "platform/core/log.h"
#include "platform/i18n/device_language.h"
#include "platform/i18n/translator.h"
#include "platform/services/kv_store.h"

CW_REFLECT(LanguageRow, "LanguageRow") {
    r.field("value", &LanguageRow::value);
    r.op("Decrease", &LanguageRow::Decrease).op("Increase", &LanguageRow::Increase);
}

const std::vector<GameLanguage>& GameLanguages() {
    static const std::vector<GameLanguage> kLanguages = {
        {"en", "English"},
        {"de", "Deutsch"},
        {"fr", "Français"},
        {"es", "Español"},
        {"pt_BR", "Português (Brasil)"},
        {"it", "Italiano"},
        {"pl", "Polski"},
        {"tr", "Türkçe"},
        {"ru", "Русский"},
    };
    return kLanguages;
}

namespace {

std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (const GameLanguage& l : GameLanguages()) codes.emplace_back(l.code);
    return codes;
}

}  // namespace

std::string StartLanguage(const cw::KvStore& store, const std::vector<std::string>& device) {
    const std::vector<std::string> codes = Codes();
    if (const auto chosen = store.GetSetting(kLanguageSetting)) {
        for (const std::string& c : codes)
            if (c == *chosen) return c;
        cw::Log::Write("Unknown language '" + *chosen + "' in the settings; using the device's");
    }
    const std::string matched = cw::MatchLanguage(device, codes);
    return matched.empty() ? cw::Translator::kEnglish : matched;
}

void ApplyLanguage(const std::string& code) {
    std::string error;
    if (!cw::Translator::Current().SetLanguage(code, &error))
        cw::Log::Write("Language " + code + " not available, showing English: " + error);
}

void LanguageRow::OnEnable() { refresh(); }

void LanguageRow::Decrease() { step(-1); }

void LanguageRow::Increase() { step(+1); }

void LanguageRow::step(int direction) {
    const std::vector<std::string> codes = Codes();
    const std::string& current = cw::Translator::Current().language();
    int at = 0;
    for (int i = 0; i < static_cast<int>(codes.size()); ++i)
        if (codes[static_cast<size_t>(i)] == current) at = i;
    const int n = static_cast<int>(codes.size());
    const std::string& next = codes[static_cast<size_t>(((at + direction) % n + n) % n)];
    ApplyLanguage(next);
    cw::KvStore& store = cw::KvStore::Current();
    store.SetSetting(kLanguageSetting, next);
    store.Flush();
    refresh();
}

void LanguageRow::refresh() {
    if (!value) return;
    const std::string& current = cw::Translator::Current().language();
    std::string name = current;
    for (const GameLanguage& l : GameLanguages())
        if (current == l.code) name = l.name;
    // A language's own name reads the same in every language.
    value->SetComposed([name](const cw::Translator&) { return name; });
}
