#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/mo_catalog.h"

namespace cw {

// Marks an English text that the game shows, so the extraction script (scripts/extract-texts)
// puts it in the catalog template. It changes nothing: the text is looked up by its English
// source where it is drawn.
constexpr const char* Msg(const char* english) { return english; }

// The session's language: the English source texts of everything a player reads, looked up in
// the compiled catalog of the chosen language when they are drawn. English is the source, so it
// needs no catalog; an entry a catalog lacks reads in English, never blank.
//
// Formats carry numbered placeholders, "Win level {0} first", so a translation can move them.
class Translator {
public:
    static constexpr const char* kEnglish = "en";

    static Translator& Current();

    // Folder holding one compiled catalog per language, named like "de.mo" or "pt_BR.mo".
    void SetCatalogDir(std::string dir) { catalogDir_ = std::move(dir); }
    const std::string& catalogDir() const { return catalogDir_; }

    // Switches to `language` ("de", "pt_BR"; "en" for the source texts). A catalog that cannot
    // be read leaves English in place and says why in `error`.
    bool SetLanguage(const std::string& language, std::string* error = nullptr);
    // Installs an already read catalog (tests, or a catalog from elsewhere).
    void SetCatalog(std::string language, MoCatalog catalog);
    const std::string& language() const { return language_; }

    // The translation of `english`, or `english` itself.
    std::string_view Get(std::string_view english) const;
    bool Has(std::string_view english) const;
    // `format` translated, then its placeholders {0}, {1}, ... filled with `args`.
    std::string Format(std::string_view format, const std::vector<std::string>& args) const;
    // Fills {0}, {1}, ... in `format`; "{{" and "}}" stand for braces, a placeholder past the
    // arguments stays as written.
    static std::string Fill(std::string_view format, const std::vector<std::string>& args);

    // Counts language changes, so what caches drawn text can tell cheaply.
    unsigned long long version() const { return version_; }

private:
    std::string catalogDir_;
    std::string language_ = kEnglish;
    std::optional<MoCatalog> catalog_;
    unsigned long long version_ = 1;
};

}  // namespace cw
