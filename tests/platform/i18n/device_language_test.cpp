#include "platform/i18n/device_language.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(DeviceLanguage, TheLocaleOfMessagesFollowsThePosixOrder) {
    const struct {
        std::map<std::string, std::string> env;
        std::vector<std::string> languages;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, {"ru_RU"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LC_ALL", "pt_BR.utf8"}}, {"pt_BR"}},
        {{{"LC_ALL", ""}, {"LANG", "fr_FR@euro"}}, {"fr_FR"}},
        {{{"LANG", "tr"}}, {"tr"}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        const auto env = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(cw::LocaleLanguages(env), c.languages);
    }
}

TEST(DeviceLanguage, MatchesTheTagThenTheLanguageInTheOrderAsked) {
    const std::vector<std::string> available = {"en", "de", "pt_BR", "ru"};
    const struct {
        std::vector<std::string> wanted;
        std::string match;
    } cases[] = {
        {{"de"}, "de"},
        {{"de_AT"}, "de"},
        {{"de-CH"}, "de"},
        {{"pt-BR"}, "pt_BR"},
        {{"pt-br"}, "pt_BR"},
        {{"pt_PT"}, "pt_BR"},
        {{"en_US"}, "en"},
        {{"ja", "ru-RU", "de"}, "ru"},  // the first the game has, not the best known
        {{"ja", "ko"}, ""},
        {{"", "xx-YY"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cw::MatchLanguage(c.wanted, available), c.match);
}

}  // namespace
