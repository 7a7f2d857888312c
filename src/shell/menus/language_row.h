#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/graphics.h"

namespace cw {
class KvStore;
}

// The languages the game is translated into, English (the source texts) first; each by its
// catalog's name ("pt_BR") and by the name its speakers know it by.
struct GameLanguage {
    const char* code;
    const char* name;
};
const std::vector<GameLanguage>& GameLanguages();

// The settings table's key that holds the player's choice of language.
inline constexpr const char* kLanguageSetting = "language";

// The language a session starts in: the player's choice kept in `store`, else the first of the
// device's languages the game has, else English.
std::string StartLanguage(const cw::KvStore& store, const std::vector<std::string>& device);
// Switches the session to `code`; a catalog that cannot be read leaves English, with one log
// line saying why.
void ApplyLanguage(const std::string& code);

// The settings screen's row of languages: "<" and ">" (Decrease, Increase) step through them,
// the choice applies at once and is kept in the settings table; `value` shows the language by
// its own name.
class LanguageRow : public cw::Behaviour {
    CW_COMPONENT(LanguageRow, cw::Behaviour)
public:
    cw::Text* value = nullptr;

    void OnEnable() override;
    void Decrease();
    void Increase();

private:
    void step(int direction);
    void refresh();
};
