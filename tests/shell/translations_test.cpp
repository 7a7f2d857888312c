#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/i18n/mo_catalog.h"
#include "platform/i18n/translator.h"
#include "platform/render/text.h"
#include "platform/scene/scene_library.h"
#include "platform/services/kv_store.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_system.h"
#include "shell/menus/help_lines.h"
#include "shell/menus/language_row.h"
#include "support/temp_dir.h"

// The shipped catalogs, as the build compiled them with msgfmt, against the texts the game
// shows; and how a session comes to speak one of them.
namespace {

const std::string kCatalogs = CW_DEFAULT_CATALOG_DIR;

// Every text the extraction script puts in the catalog template.
std::vector<std::string> TemplateTexts() {
    const std::string cmd = std::string("'") + CW_PYTHON_EXE + "' -B '" + CW_SOURCE_DIR +
                            "/scripts/extract-texts' --print '" + CW_SOURCE_DIR + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::vector<std::string> texts;
    if (!pipe) return texts;
    std::string out;
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        texts.push_back(nlohmann::json::parse(out.substr(start, end - start)).get<std::string>());
    return texts;
}

std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex kPlaceholder(R"(\{\d+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder);
         it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(Translations, EveryLanguagesCatalogLoadsAndCoversEveryTextWithItsPlaceholders) {
    const std::vector<std::string> texts = TemplateTexts();
    ASSERT_GT(texts.size(), 100u) << "the extraction script found (almost) nothing";
    // The help screen's table is read by pattern: every line of it must have been found (but
    // an icon alone, "▶", which reads the same everywhere).
    const std::set<std::string> extracted(texts.begin(), texts.end());
    auto readable = [](const char* s) {
        for (; *s; ++s)
            if (std::isalpha(static_cast<unsigned char>(*s))) return true;
        return false;
    };
    for (const help_lines::Machine& m : help_lines::Machines()) {
        EXPECT_TRUE(extracted.count(m.name)) << m.name;
        for (const help_lines::Action& a : m.actions) {
            EXPECT_TRUE(extracted.count(a.what)) << a.what;
            if (readable(a.buttons)) {
                EXPECT_TRUE(extracted.count(a.buttons)) << a.buttons;
            }
        }
    }
    const auto font = cw::render::Font::LoadFile(cw::render::kDefaultFontPath);
    ASSERT_NE(font, nullptr);
    for (const GameLanguage& language : GameLanguages()) {
        if (std::string(language.code) == cw::Translator::kEnglish) continue;
        SCOPED_TRACE(language.code);
        std::string error;
        const auto catalog =
            cw::MoCatalog::LoadFile(kCatalogs + "/" + language.code + ".mo", &error);
        ASSERT_TRUE(catalog) << error;
        for (const std::string& text : texts) {
            const std::string* translated = catalog->Find(text);
            if (!translated) {
                ADD_FAILURE() << "no translation of \"" << text << "\"";
                continue;
            }
            EXPECT_EQ(Placeholders(*translated), Placeholders(text)) << *translated;
        }
        // The bundled font draws every letter of every translation, and the language's name.
        auto drawable = [&](const std::string& s) {
            for (const char32_t cp : cw::render::DecodeUtf8(s))
                if (cp != U'\n' && !font->HasGlyph(cp)) return false;
            return true;
        };
        EXPECT_TRUE(drawable(language.name)) << language.name;
        catalog->ForEach([&](const std::string&, const std::string& translated) {
            EXPECT_TRUE(drawable(translated)) << "the font lacks a letter of " << translated;
        });
    }
}

TEST(Translations, TheDeviceLanguagePicksTheCatalogAndTheSettingOverridesIt) {
    const struct {
        std::vector<std::string> device;
        const char* stored;  // nullptr: no choice made yet
        const char* language;
    } cases[] = {
        {{"de_DE"}, nullptr, "de"},
        {{"ru-RU", "en-US"}, nullptr, "ru"},
        {{"pt-BR"}, nullptr, "pt_BR"},
        {{"ja-JP"}, nullptr, "en"},
        {{}, nullptr, "en"},
        {{"de_DE"}, "ru", "ru"},
        {{"de_DE"}, "en", "en"},
        {{"de_DE"}, "klingon", "de"},  // a damaged choice: the device decides again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        const cw::World world;  // a context of its own, with a fresh in-memory store
        cw::KvStore& store = cw::KvStore::Current();
        if (c.stored) store.SetSetting(kLanguageSetting, c.stored);
        EXPECT_EQ(StartLanguage(store, c.device), c.language);
    }
}

class LanguageRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.context().Get<cw::Translator>().SetCatalogDir(kCatalogs);
        world.SetSceneSource(&library);
        world.LoadScene("MainMenu");
        step(2.0f);
        click("Canvas/MainMenu/btnSettings");
    }
    void step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60.0f);
    }
    cw::GameObject& find(const std::string& path) {
        cw::GameObject* o = world.FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void click(const std::string& path) {
        ASSERT_TRUE(world.GetSystem<cw::UiSystem>().ClickObject(find(path))) << path;
        step(0.1f);
    }
    std::string shown(const std::string& path) {
        return find(path).GetComponent<cw::Text>()->Shown(world.context().Get<cw::Translator>());
    }

    cw::SceneLibrary library{CW_DEFAULT_DATA_DIR};
    cw::World world;
};

TEST_F(LanguageRowTest, StepsThroughTheLanguagesAppliesAtOnceAndKeepsTheChoice) {
    const std::string row = "Canvas/pnSettings/Box/rowLanguage";
    const std::string title = "Canvas/pnSettings/Box/Title";
    EXPECT_EQ(shown(row + "/Value"), "English");
    EXPECT_EQ(shown(title), "SETTINGS");

    click(row + "/btnPlus");
    EXPECT_EQ(shown(row + "/Value"), "Deutsch");
    EXPECT_EQ(shown(title), "EINSTELLUNGEN");
    // What the screen holds stays English: only the drawing changes.
    EXPECT_EQ(find(title).GetComponent<cw::Text>()->text, "SETTINGS");
    EXPECT_EQ(cw::KvStore::Current().GetSetting(kLanguageSetting), "de");

    // Back from English wraps round to the last language.
    click(row + "/btnMinus");
    click(row + "/btnMinus");
    EXPECT_EQ(shown(row + "/Value"), "Русский");
    EXPECT_EQ(shown(title), "НАСТРОЙКИ");
    EXPECT_EQ(cw::KvStore::Current().GetSetting(kLanguageSetting), "ru");
    EXPECT_EQ(StartLanguage(cw::KvStore::Current(), {"de_DE"}), "ru");
}

TEST_F(LanguageRowTest, AMissingCatalogOrEntryFallsBackToEnglishNeverToBlank) {
    TempDir empty;
    world.context().Get<cw::Translator>().SetCatalogDir(empty.path());
    click("Canvas/pnSettings/Box/rowLanguage/btnPlus");
    EXPECT_EQ(shown("Canvas/pnSettings/Box/Title"), "SETTINGS");

    world.context().Get<cw::Translator>().SetCatalogDir(kCatalogs);
    ASSERT_TRUE(world.context().Get<cw::Translator>().SetLanguage("de"));
    cw::Text& label = *find("Canvas/pnSettings/Box/Title").GetComponent<cw::Text>();
    label.text = "A text no catalog has";
    EXPECT_EQ(shown("Canvas/pnSettings/Box/Title"), "A text no catalog has");
}

}  // namespace
