#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "promo/cross_promo.h"
#include "promo/promo_banner.h"
#include "promo/promo_icon.h"
#include "promo_fixture.h"

using namespace cw;

namespace {

const char* kFeed = "/Int_Velk_Google.xml";

// A widget object under the canvas: its canvas group, the widget, a picture and a text.
std::string Widget(const std::string& name, const std::string& type,
                   const std::string& extra = "") {
    const std::string label = type == "PromoBanner" ? "bannerText" : "gameName";
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"},
        {"type": "CanvasGroup", "alpha": 1},
        {"type": ")" +
           type + R"(", "promoImage": "Canvas/)" + name + R"(/Thumb", ")" + label +
           R"(": "Canvas/)" + name + R"(/Name")" + extra + R"(}],
      "children": [
        {"name": "Thumb", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]},
        {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";
}

struct Promo : PromoFixture, ::testing::Test {
    void launch(const std::string& widgets) {
        f.addScene("Menu", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [)" + widgets +
                               "]}]}");
        f.load("Menu");
    }
    void serveThumbs(int count) {
        for (int i = 1; i <= count; ++i)
            server.Serve("/t" + std::to_string(i) + ".png", PromoServer::Png(16, 16));
    }
    std::string thumbs() const { return server.Url(""); }
    GameObject* object(const std::string& name) { return f.find("Canvas/" + name); }
    float alpha(const std::string& name) {
        return object(name)->GetComponent<CanvasGroup>()->alpha;
    }
    std::string shown(const std::string& name) {
        return f.find("Canvas/" + name + "/Name")->GetComponent<Text>()->text;
    }
    bool hasPicture(const std::string& name) {
        return !f.find("Canvas/" + name + "/Thumb")
                    ->GetComponent<RawImage>()
                    ->runtimeImage()
                    .empty();
    }
    PromoIcon* icon(const std::string& name) { return object(name)->GetComponent<PromoIcon>(); }
    bool logged(const std::string& start) {
        for (const auto& line : f.log.lines())
            if (line.starts_with(start)) return true;
        return false;
    }
};

TEST_F(Promo, AnIconShowsTheRotationInTurnAndEachPressOpensItsLinkAndFetchesTheNext) {
    server.Serve(kFeed, FeedOf(3, {1, 2, 3}, thumbs()));
    serveThumbs(3);
    launch(Widget("Icon", "PromoIcon"));
    f.step();
    EXPECT_EQ(alpha("Icon"), 0);  // invisible from the start of the fetch
    for (int expected : {1, 2, 3, 1}) {
        settle();
        ASSERT_EQ(alpha("Icon"), 1) << "turn " << expected;
        EXPECT_EQ(shown("Icon"), "Game" + std::to_string(expected));
        EXPECT_TRUE(hasPicture("Icon"));
        EXPECT_TRUE(f.log.contains("starting thumb setting : " + thumbs() + "/t" +
                                   std::to_string(expected) + ".png"));
        icon("Icon")->goPromoGame();
        EXPECT_EQ(opened.back(), "https://play.google.com/store/apps/details?id=com.maker.game" +
                                     std::to_string(expected));
        EXPECT_EQ(alpha("Icon"), 0);
    }
    settle();
    EXPECT_EQ(server.Hits(kFeed), 5);
}

TEST_F(Promo, IconsShareOneTurnWhileBannersKeepTheirOwn) {
    server.Serve(kFeed, FeedOf(3, {1, 2, 3}, thumbs()));
    serveThumbs(3);
    launch(Widget("MenuIcon", "PromoIcon") + "," + Widget("LevelListIcon", "PromoIcon") + "," +
           Widget("Banner", "PromoBanner"));
    settle();
    EXPECT_EQ((std::set<std::string>{shown("MenuIcon"), shown("LevelListIcon")}),
              (std::set<std::string>{"Game1", "Game2"}));
    EXPECT_EQ(shown("Banner"), "Game1");
    EXPECT_EQ(icon("MenuIcon")->pickGame(), 2);
}

TEST_F(Promo, ACountThatDropsBelowTheTurnRestartsTheRotationAtOne) {
    server.Serve(kFeed, FeedOf(5, {1, 2, 3, 4, 5}, thumbs()));
    serveThumbs(5);
    launch(Widget("Icon", "PromoIcon"));
    for (int turn = 1; turn < 5; ++turn) {
        settle();
        icon("Icon")->goPromoGame();
    }
    settle();
    ASSERT_EQ(shown("Icon"), "Game5");
    server.Serve(kFeed, FeedOf(3, {1, 2, 3}, thumbs()));
    icon("Icon")->goPromoGame();
    settle();
    EXPECT_EQ(shown("Icon"), "Game1");
    EXPECT_EQ(icon("Icon")->countAds, 3);
}

TEST_F(Promo, ACountAboveTheGamesShowsNothingOnTheTurnsWithoutAGame) {
    server.Serve(kFeed, FeedOf(3, {1}, thumbs()));
    serveThumbs(1);
    launch(Widget("Icon", "PromoIcon"));
    settle();
    ASSERT_EQ(shown("Icon"), "Game1");
    icon("Icon")->goPromoGame();
    settle();
    EXPECT_EQ(alpha("Icon"), 0);
    EXPECT_EQ(icon("Icon")->pickGame(), 2);
}

TEST_F(Promo, ADuplicateIdReplacesThePickAndStartsASecondDownload) {
    server.Serve(kFeed,
                 "<games><count id=\"1\"/>"
                 "<game id=\"1\"><promoText>First</promoText><thumbURL>" +
                     thumbs() +
                     "/t1.png</thumbURL><Link>https://example.com/first</Link></game>"
                     "<game id=\"1\"><promoText>Second</promoText><thumbURL>" +
                     thumbs() +
                     "/t2.png</thumbURL><Link>https://example.com/second</Link></game></games>");
    serveThumbs(2);
    launch(Widget("Icon", "PromoIcon"));
    settle();
    EXPECT_EQ(server.Hits("/t1.png"), 1);
    EXPECT_EQ(server.Hits("/t2.png"), 1);
    EXPECT_EQ(icon("Icon")->link, "https://example.com/second");
    EXPECT_EQ(shown("Icon"), "Second");
}

struct ThisAppCase {
    const char* name;
    int count;
    const char* shownAfterPress;
};

class PromoThisApp : public Promo, public ::testing::WithParamInterface<ThisAppCase> {};

TEST_P(PromoThisApp, AGameThatIsThisAppIsSkippedByFetchingAgainAtOnce) {
    const ThisAppCase& c = GetParam();
    std::string feed = FeedOf(c.count, {1, 2, 3}, thumbs());
    const std::string other = "com.maker.game2";
    feed.replace(feed.find(other), other.size(), "com.cranework.game");
    server.Serve(kFeed, feed);
    serveThumbs(3);
    launch(Widget("Icon", "PromoIcon"));
    settle();
    ASSERT_EQ(shown("Icon"), "Game1");
    icon("Icon")->goPromoGame();
    settle();
    EXPECT_EQ(f.log.count("ICON name matched"), 1);
    EXPECT_EQ(shown("Icon"), c.shownAfterPress);
    EXPECT_EQ(server.Hits(kFeed), 3);
}

INSTANTIATE_TEST_SUITE_P(Counts, PromoThisApp,
                         ::testing::Values(ThisAppCase{"CountThree", 3, "Game3"},
                                           ThisAppCase{"CountTwo", 2, "Game1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a bound a feed naming only this app would be fetched again every time it arrives.
TEST_F(Promo, AFeedOfOnlyThisAppStopsAfterCountRefetchesInARow) {
    std::string feed = "<games><count id=\"3\"/>";
    for (int id = 1; id <= 3; ++id)
        feed += "<game id=\"" + std::to_string(id) + "\"><promoText>Self</promoText><thumbURL>" +
                thumbs() +
                "/t1.png</thumbURL><Link>market://details?id=com.cranework.game</Link>"
                "</game>";
    server.Serve(kFeed, feed + "</games>");
    serveThumbs(1);
    launch(Widget("Icon", "PromoIcon"));
    settle();
    settle();
    EXPECT_EQ(server.Hits(kFeed), 4);
    EXPECT_EQ(f.log.count("ICON name matched"), 4);
    EXPECT_EQ(
        f.log.count("ICON ERROR: every game of the rotation is this app; no more fetches until the "
                    "next visit"),
        1);
    EXPECT_EQ(alpha("Icon"), 0);
    EXPECT_EQ(server.Hits("/t1.png"), 0);
}

struct ThumbFault {
    const char* name;
    const char* thumbPath;  // served under the test server, or a whole address when it has "://"
    int width, height;      // 0: the body is text
    const char* errorPart;
};

class PromoThumbFault : public Promo, public ::testing::WithParamInterface<ThumbFault> {};

TEST_P(PromoThumbFault, LeavesTheIconInvisibleWithOneLogLine) {
    const ThumbFault& c = GetParam();
    const std::string path = c.thumbPath;
    const bool whole = path.find("://") != std::string::npos;
    const std::string url = whole ? path : thumbs() + path;
    if (!whole && path != "/missing.png")
        server.Serve(path, c.width ? PromoServer::Png(c.width, c.height) : "just some text");
    server.Serve(kFeed,
                 "<games><count id=\"1\"/><game id=\"1\"><promoText>X</promoText><thumbURL>" + url +
                     "</thumbURL><Link>https://example.com/x</Link></game></games>");
    launch(Widget("Icon", "PromoIcon"));
    settle();
    EXPECT_EQ(alpha("Icon"), 0);
    EXPECT_FALSE(hasPicture("Icon"));
    EXPECT_EQ(shown("Icon"), "");
    const std::string start = "ICON ERROR: thumbnail " + url + ": ";
    ASSERT_TRUE(logged(start)) << testing::PrintToString(f.log.lines());
    bool named = false;
    for (const auto& line : f.log.lines()) named |= line.find(c.errorPart) != std::string::npos;
    EXPECT_TRUE(named) << testing::PrintToString(f.log.lines());
}

INSTANTIATE_TEST_SUITE_P(
    Thumbnails, PromoThumbFault,
    ::testing::Values(ThumbFault{"Missing", "/missing.png", 0, 0, "HTTP status 404"},
                      ThumbFault{"NotAPicture", "/text.png", 0, 0, "not a PNG or JPEG"},
                      ThumbFault{"TooWide", "/wide.png", 4096, 4, "more than 2048 per side"},
                      ThumbFault{"FileAddress", "file:///etc/passwd", 0, 0, "only http and https"},
                      ThumbFault{"FtpAddress", "ftp://127.0.0.1/x.png", 0, 0,
                                 "only http and https"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FeedFault {
    const char* name;
    bool hostSet;
    const char* feed;  // nullptr: not served
    const char* line;  // the start of the one log line
};

class PromoFeedFetchFault : public Promo, public ::testing::WithParamInterface<FeedFault> {};

TEST_P(PromoFeedFetchFault, EndsInOneLogLineAndAnInvisibleWidget) {
    const FeedFault& c = GetParam();
    if (!c.hostSet) f.world.context().Get<Settings>().Set("promo_host", "");
    if (c.feed) server.Serve(kFeed, c.feed);
    launch(Widget("Icon", "PromoIcon") + "," + Widget("Banner", "PromoBanner"));
    settle();
    EXPECT_EQ(alpha("Icon"), 0);
    EXPECT_EQ(alpha("Banner"), 0);
    EXPECT_TRUE(logged(std::string("ICON ERROR: ") + c.line))
        << testing::PrintToString(f.log.lines());
    EXPECT_TRUE(logged(std::string("Zento icon ERROR: ") + c.line));
    EXPECT_EQ(f.log.lines().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, PromoFeedFetchFault,
    ::testing::Values(FeedFault{"NoHost", false, nullptr, "no promo_host is set"},
                      FeedFault{"NotFound", true, nullptr, "HTTP status 404"},
                      FeedFault{"NotXml", true, "<games><count id='1'>", "feed is not well-formed"},
                      FeedFault{"BadCount", true, "<games><count id='x'/></games>",
                                "a count id is not a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

// A feed of the right shape with no game in it, as small as it gets or nested as deep as the
// size cap allows.
std::string DeepFeed(int depth) {
    std::string xml = "<games><count id=\"1\"/>";
    for (int i = 0; i < depth; ++i) xml += "<g>";
    for (int i = 0; i < depth; ++i) xml += "</g>";
    return xml + "</games>";
}

struct GamelessFeed {
    const char* name;
    std::string feed;
};

class PromoGamelessFeed : public Promo, public ::testing::WithParamInterface<GamelessFeed> {};

TEST_P(PromoGamelessFeed, EndsInOneLogLinePerWidgetAndNothingShown) {
    const GamelessFeed& c = GetParam();
    ASSERT_LT(c.feed.size(), promo::kMaxFeedBytes);
    server.Serve(kFeed, c.feed);
    launch(Widget("Icon", "PromoIcon") + "," + Widget("Banner", "PromoBanner"));
    settle();
    EXPECT_EQ(alpha("Icon"), 0);
    EXPECT_EQ(alpha("Banner"), 0);
    EXPECT_EQ(f.log.count("ICON ERROR: the feed holds no games/game element"), 1)
        << testing::PrintToString(f.log.lines());
    EXPECT_EQ(f.log.count("Zento icon ERROR: the feed holds no games/game element"), 1);
    EXPECT_EQ(f.log.lines().size(), 2u);
    EXPECT_EQ(icon("Icon")->pickGame(), 1);  // the turn still moved on
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, PromoGamelessFeed,
    ::testing::Values(GamelessFeed{"CountOnly", "<games><count id=\"3\"/></games>"},
                      GamelessFeed{"NestedThirtyThousandDeep", DeepFeed(30000)}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlatformCase {
    const char* platform;
    const char* file;
};

class PromoFeedAddress : public Promo, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(PromoFeedAddress, IsChosenByPlatformAndReadFromThePromoHost) {
    launch(Widget("Icon", "PromoIcon",
                  R"(, "crossPromoXMLUrlAndroid": "a.xml", "crossPromoXMLUrlIOS": "i.xml",
                     "crossPromoXMLUrlWeb": "w.xml")"));
    Context::Scope scope(f.world.context());
    Device::Override({.platform = std::string(GetParam().platform)});
    EXPECT_EQ(icon("Icon")->FeedAddress(), server.Url("/") + GetParam().file);
    icon("Icon")->crossPromoXMLUrlWeb = "https://elsewhere.example/feed.xml";
    icon("Icon")->crossPromoXMLUrlAndroid = "https://elsewhere.example/feed.xml";
    icon("Icon")->crossPromoXMLUrlIOS = "https://elsewhere.example/feed.xml";
    EXPECT_EQ(icon("Icon")->FeedAddress(), "https://elsewhere.example/feed.xml");
    Device::ResetOverrides();
}

INSTANTIATE_TEST_SUITE_P(Platforms, PromoFeedAddress,
                         ::testing::Values(PlatformCase{"Android", "a.xml"},
                                           PlatformCase{"iOS", "i.xml"},
                                           PlatformCase{"Linux", "w.xml"}),
                         [](const auto& info) { return std::string(info.param.platform); });

TEST_F(Promo, DefaultFeedFilesArePerPlatform) {
    PromoIcon fresh;
    EXPECT_EQ(fresh.crossPromoXMLUrlAndroid, "Int_Velk_Google.xml");
    EXPECT_EQ(fresh.crossPromoXMLUrlIOS, "Int_Velk_Apple.xml");
    EXPECT_EQ(fresh.crossPromoXMLUrlWeb, "Int_Velk_Google.xml");
    EXPECT_EQ(fresh.countAds, 3);
}

struct CrossPromoPanel : Promo {
    CrossPromo* panel = nullptr;
    Canvas* canvas = nullptr;

    void launchPanel() {
        f.addScene("Play", R"({"objects": [
          {"name": "Hud", "components": [{"type": "Canvas", "sortingOrder": 5}]},
          {"name": "Menu", "components": [{"type": "Canvas", "sortingOrder": 2}]},
          {"name": "PromoCanvas", "components": [{"type": "Canvas", "sortingOrder": 0}],
           "children": [{"name": "Panel", "components": [{"type": "RectTransform"},
               {"type": "CanvasGroup", "alpha": 1}, {"type": "CrossPromo"}],
             "children": [
               {"name": "_t8t_title", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
               {"name": "_promo512", "components": [{"type": "RectTransform"},
                                                    {"type": "RawImage"}]}]}]}]})");
        f.load("Play");
        panel = f.find("PromoCanvas/Panel")->GetComponent<CrossPromo>();
        canvas = f.find("PromoCanvas")->GetComponent<Canvas>();
    }
    float panelAlpha() { return f.find("PromoCanvas/Panel")->GetComponent<CanvasGroup>()->alpha; }
};

TEST_F(CrossPromoPanel, StaysHiddenUntilAskedThenShowsOnTopAndEachCloseReadiesTheNextGame) {
    server.Serve(kFeed, FeedOf(3, {1, 2, 3}, thumbs()));
    serveThumbs(3);
    server.Delay(kFeed, 300);
    launchPanel();
    f.step();
    panel->showZentoAds();  // before any feed: nothing, not even a log line
    EXPECT_TRUE(f.log.lines().empty());
    // Above the highest (5 -> 6), then past itself, which it meets last (6 -> 7).
    EXPECT_EQ(canvas->sortingOrder, 7);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(panelAlpha(), 0);

    settle();
    ASSERT_TRUE(panel->network);
    EXPECT_EQ(panel->txtTitle->text, "Game1");
    EXPECT_FALSE(canvas->enabled());
    panel->showZentoAds();
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(panelAlpha(), 1);
    EXPECT_FALSE(panel->imgPromo512->runtimeImage().empty());

    server.Delay(kFeed, 0);
    panel->closePromoGame();
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(panelAlpha(), 0);
    settle();
    EXPECT_EQ(panel->txtTitle->text, "Game2");
    panel->goPromoGame();
    EXPECT_EQ(opened.back(), "https://play.google.com/store/apps/details?id=com.maker.game2");
    EXPECT_EQ(panelAlpha(), 0);
}

TEST_F(CrossPromoPanel, AskedWhileThePictureIsStillComingSaysSoAndStaysHidden) {
    server.Serve(kFeed, FeedOf(3, {1, 2, 3}, thumbs()));
    serveThumbs(3);
    server.Delay("/t1.png", 1500);
    launchPanel();
    ASSERT_TRUE(runUntil([&] { return panel->network; }));
    panel->showZentoAds();
    EXPECT_TRUE(f.log.contains("no ads available"));
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(panelAlpha(), 0);
}

TEST_F(CrossPromoPanel, AFeedWithoutGamesSaysSoOnceAndLeavesNothingToShow) {
    server.Serve(kFeed, "<games><count id=\"3\"/></games>");
    launchPanel();
    settle();
    EXPECT_EQ(f.log.lines(), std::vector<std::string>{"Zento Interstitial ERROR: the feed holds "
                                                      "no games/game element"});
    EXPECT_TRUE(panel->network);  // read without error, only empty
    panel->showZentoAds();
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(panelAlpha(), 0);
    EXPECT_EQ(f.log.lines().size(), 1u);
}

}  // namespace
