#include "platform/i18n/mo_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/mo_file.h"

namespace {

TEST(MoCatalog, ReadsTranslationsInEitherByteOrderAndLeavesOutWhatIsNoTranslation) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"PLAY", "SPIELEN"},
        {"Win level {0} first", "Erst Level {0} gewinnen"},
        {"Quit", ""},  // untranslated
        {std::string("crate") + '\0' + "crates", std::string("Kiste") + '\0' + "Kisten"},
        {"Русский", "Русский"},
    };
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        std::string error;
        const auto catalog = cw::MoCatalog::Parse(MakeMoFile(entries, bigEndian), &error);
        ASSERT_TRUE(catalog) << error;
        EXPECT_EQ(catalog->size(), 4u);
        ASSERT_NE(catalog->Find("PLAY"), nullptr);
        EXPECT_EQ(*catalog->Find("PLAY"), "SPIELEN");
        EXPECT_EQ(*catalog->Find("Win level {0} first"), "Erst Level {0} gewinnen");
        EXPECT_EQ(*catalog->Find("crate"), "Kiste");
        EXPECT_EQ(*catalog->Find("Русский"), "Русский");
        EXPECT_EQ(catalog->Find("Quit"), nullptr);
        EXPECT_EQ(catalog->Find(""), nullptr);
        EXPECT_EQ(catalog->Find("PLA"), nullptr);
    }
}

TEST(MoCatalog, ADamagedFileIsRefusedWithAReason) {
    const std::string good = MakeMoFile({{"PLAY", "SPIELEN"}, {"Quit", "Beenden"}});
    auto patched = [&](std::size_t offset, std::uint32_t v) {
        std::string s = good;
        for (int i = 0; i < 4; ++i)
            s[offset + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
        return s;
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "too short"},
        {"not a catalog", std::string("GIF89a and more bytes here....."), "not a gettext catalog"},
        {"cut inside the header", good.substr(0, 10), "truncated header"},
        {"cut inside the strings", good.substr(0, good.size() - 3), "outside the file"},
        {"count past the tables", patched(8, 1000), "outside the file"},
        {"table offset past the end", patched(12, 0xfffffff0u), "outside the file"},
        {"string longer than the file", patched(28, 0x7fffffffu), "outside the file"},
        {"unknown revision", patched(4, 0x00020000u), "revision"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(cw::MoCatalog::Parse(c.bytes, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(cw::MoCatalog::LoadFile("/nonexistent/de.mo", &error));
    EXPECT_NE(error.find("/nonexistent/de.mo"), std::string::npos) << error;
}

}  // namespace
