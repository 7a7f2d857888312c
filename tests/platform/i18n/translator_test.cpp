#include "platform/i18n/translator.h"

#include <gtest/gtest.h>

#include "platform/ui/graphics.h"
#include "support/mo_file.h"
#include "support/temp_dir.h"

namespace {

cw::MoCatalog German() {
    return *cw::MoCatalog::Parse(MakeMoFile({{"Sand {0}%", "Sand: {0} %"},
                                             {"Time {0} · best {1}", "Bestzeit {1}, jetzt {0}"},
                                             {"PLAY", "SPIELEN"}}));
}

TEST(Translator, FillsNumberedPlaceholdersInAnyOrder) {
    const struct {
        const char* format;
        std::vector<std::string> args;
        const char* filled;
    } cases[] = {
        {"Win level {0} first", {"3"}, "Win level 3 first"},
        {"Bestzeit {1}, jetzt {0}", {"0:42", "0:40"}, "Bestzeit 0:40, jetzt 0:42"},
        {"{0}/{1}{0}", {"2", "5"}, "2/52"},
        {"{{0}} stays", {"x"}, "{0} stays"},
        {"past the arguments {2}", {"a"}, "past the arguments {2}"},
        {"not a placeholder {x} {} {", {"a"}, "not a placeholder {x} {} {"},
        {"Русский {0}", {"7"}, "Русский 7"},
    };
    for (const auto& c : cases) EXPECT_EQ(cw::Translator::Fill(c.format, c.args), c.filled);
}

TEST(Translator, MissingEntriesAndMissingCatalogsReadInEnglish) {
    cw::Translator t;
    EXPECT_EQ(t.Get("PLAY"), "PLAY");
    t.SetCatalog("de", German());
    EXPECT_EQ(t.language(), "de");
    EXPECT_EQ(t.Get("PLAY"), "SPIELEN");
    EXPECT_EQ(t.Get("Quit"), "Quit");  // not in the catalog: English, never blank
    EXPECT_EQ(t.Format("Time {0} · best {1}", {"0:42", "0:40"}), "Bestzeit 0:40, jetzt 0:42");
    EXPECT_EQ(t.Format("Win level {0} first", {"3"}), "Win level 3 first");

    const unsigned long long before = t.version();
    TempDir dir;
    dir.write("fr.mo", "this is no catalog");
    t.SetCatalogDir(dir.path());
    for (const char* language : {"fr", "pl"}) {
        std::string error;
        EXPECT_FALSE(t.SetLanguage(language, &error)) << language;
        EXPECT_NE(error.find(dir.file(std::string(language) + ".mo")), std::string::npos) << error;
        EXPECT_EQ(t.language(), "en");
        EXPECT_EQ(t.Get("PLAY"), "PLAY");
    }
    EXPECT_GT(t.version(), before);
}

TEST(Translator, ATextIsDrawnTranslatedWhileItsFieldKeepsTheEnglish) {
    cw::Translator german;
    german.SetCatalog("de", German());
    const cw::Translator english;

    cw::Text label;
    label.text = "PLAY";
    EXPECT_EQ(label.Shown(german), "SPIELEN");

    label.SetFormatted("Sand {0}%", {"45"});
    EXPECT_EQ(label.text, "Sand 45%");
    EXPECT_EQ(label.Shown(german), "Sand: 45 %");
    EXPECT_EQ(label.Shown(english), "Sand 45%");

    // Written over directly, the text is looked up as it stands, not composed again.
    label.text = "PLAY";
    EXPECT_EQ(label.Shown(german), "SPIELEN");
    label.text = "";
    EXPECT_EQ(label.Shown(german), "");
}

}  // namespace
