#include "promo/promo_feed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using promo::ReadFeed;

std::string Game(const std::string& id, const std::string& name,
                 const std::string& link = "https://example.com/other") {
    return "<game id=\"" + id + "\"><promoText>" + name + "</promoText><thumbURL>http://h/" + name +
           ".png</thumbURL><Link>" + link + "</Link></game>";
}

TEST(PromoFeedInt16, AcceptsOnlyWholeNumbersOfSixteenBits) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {{"3", true, 3},           {" +12 ", true, 12},
                          {"-32768", true, -32768}, {"32767", true, 32767},
                          {"32768", false, 0},      {"-32769", false, 0},
                          {"", false, 0},           {"1.0", false, 0},
                          {"0x10", false, 0},       {"99999999999", false, 0},
                          {"3a", false, 0},         {"-", false, 0}};
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(promo::ParseInt16(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

struct BadFeed {
    const char* name;
    std::string xml;
    bool advanced;           // the turn moved on before the fault
    std::size_t matches;     // games picked before the fault
    const char* errorStart;  // how the error begins
};

class PromoFeedFault : public ::testing::TestWithParam<BadFeed> {};

// A fault ends processing where it is; what was read before it stays.
TEST_P(PromoFeedFault, EndsProcessingThereKeepingWhatCameBefore) {
    const BadFeed& c = GetParam();
    double pick = 0;
    const auto result = ReadFeed(c.xml, 3, pick, "com.cranework.game");
    EXPECT_EQ(result.advanced, c.advanced);
    EXPECT_EQ(pick, c.advanced ? 1 : 0);
    EXPECT_EQ(result.matches.size(), c.matches);
    EXPECT_TRUE(result.error.starts_with(c.errorStart)) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, PromoFeedFault,
    ::testing::Values(BadFeed{"NotWellFormed", "<games><count id=\"3\"></games>", false, 0,
                              "feed is not well-formed XML"},
                      BadFeed{"Empty", "", false, 0, "feed is not well-formed XML"},
                      BadFeed{"CountWithoutId", "<games><count/>" + Game("1", "a") + "</games>",
                              false, 0, "a count element has no id"},
                      BadFeed{"CountOutOfRange", "<games><count id=\"40000\"/></games>", false, 0,
                              "a count id is not a whole number"},
                      BadFeed{"LaterGameWithoutId",
                              "<games><count id=\"3\"/>" + Game("1", "a") + "<game/></games>", true,
                              1, "a game element has no id"},
                      BadFeed{"PickedGameWithoutLink",
                              "<games><count id=\"3\"/><game id=\"1\"><promoText>a</promoText>"
                              "<thumbURL>http://h/a.png</thumbURL></game></games>",
                              true, 0, "game 1 lacks promoText, thumbURL or Link"},
                      BadFeed{"TooLarge", std::string(promo::kMaxFeedBytes + 1, ' '), false, 0,
                              "feed larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PromoFeed, NamesMatchExactlyTheLastCountWinsAndOthersAreIgnored) {
    const std::string xml =
        "<games><count id=\"9\"/><Count id=\"1\"/><count id=\"2\" extra=\"x\"/>"
        "<note>ignored</note>" +
        Game("2", "two") +
        "<game id=\"1\"><promoText>one</promoText><thumburl>http://h/x.png</thumburl>"
        "<thumbURL>\n  http://h/one.png\n</thumbURL><Link> https://h/one </Link></game></games>";
    double pick = 0;
    const auto result = ReadFeed(xml, 3, pick, "com.cranework.game");
    EXPECT_EQ(result.countAds, 2);
    EXPECT_EQ(pick, 1);
    ASSERT_EQ(result.matches.size(), 1u);
    EXPECT_EQ(result.matches[0].promoText, "one");
    EXPECT_EQ(result.matches[0].thumbURL, "http://h/one.png");  // line breaks around it dropped
    EXPECT_EQ(result.matches[0].link, "https://h/one");
    EXPECT_TRUE(result.error.empty());
}

TEST(PromoFeed, AFeedWithoutCountKeepsThePreviousOne) {
    double pick = 4;
    const auto result = ReadFeed("<games>" + Game("5", "five") + "</games>", 5, pick, "app");
    EXPECT_EQ(result.countAds, 5);
    EXPECT_EQ(pick, 5);
    ASSERT_EQ(result.matches.size(), 1u);
}

TEST(PromoFeed, StopsWalkingAtTheFirstGameThatIsThisApp) {
    const std::string xml = "<games><count id=\"2\"/>" + Game("1", "a") +
                            Game("1", "self", "https://store/details?id=com.cranework.game") +
                            Game("1", "after") + "</games>";
    double pick = 0;
    const auto result = ReadFeed(xml, 3, pick, "com.cranework.game");
    ASSERT_EQ(result.matches.size(), 2u);
    EXPECT_TRUE(result.lastIsThisApp);
    EXPECT_EQ(result.matches[1].promoText, "self");
}

TEST(PromoFeed, OverlongTextIsCutAtACharacterAndAnOverlongAddressIsDropped) {
    std::string text;
    while (text.size() < promo::kMaxTextBytes + 10) text += "\xc3\xa9";  // é
    const std::string longUrl = "http://h/" + std::string(promo::kMaxUrlBytes, 'x');
    const std::string xml = "<games><count id=\"1\"/><game id=\"1\"><promoText>" + text +
                            "</promoText><thumbURL>" + longUrl + "</thumbURL><Link>" + longUrl +
                            "</Link></game></games>";
    double pick = 0;
    const auto result = ReadFeed(xml, 3, pick, "app");
    ASSERT_EQ(result.matches.size(), 1u);
    const std::string& cut = result.matches[0].promoText;
    EXPECT_LE(cut.size(), promo::kMaxTextBytes);
    EXPECT_EQ(cut.size() % 2, 0u);  // never half of a character
    EXPECT_TRUE(result.matches[0].thumbURL.empty());
    EXPECT_TRUE(result.matches[0].link.empty());
}

// The size cap alone lets a feed nest some 30000 elements deep; reading the text inside must
// not take a stack frame per level.
TEST(PromoFeed, TextNestedThousandsDeepIsReadWhole) {
    const int depth = 30000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<b>";
    text += "deep";
    for (int i = 0; i < depth; ++i) text += "</b>";
    const std::string xml = "<games><count id=\"1\"/><game id=\"1\"><promoText>a" + text +
                            "z</promoText><thumbURL>http://h/a.png</thumbURL><Link>https://h/a"
                            "</Link></game></games>";
    ASSERT_LT(xml.size(), promo::kMaxFeedBytes);
    double pick = 0;
    const auto result = ReadFeed(xml, 3, pick, "app");
    ASSERT_EQ(result.matches.size(), 1u);
    EXPECT_EQ(result.matches[0].promoText, "adeepz");
    EXPECT_EQ(result.games, 1);
}

}  // namespace
