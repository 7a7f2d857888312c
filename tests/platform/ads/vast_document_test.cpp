#include "platform/ads/vast_document.h"

#include <chrono>

#include "platform/ads/vast_macros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cw::ads {
namespace {

TEST(VastOffset, ReadsTimesAndSharesAndRejectsTheRest) {
    struct Case {
        const char* offset;
        bool ok;
        double seconds, fraction;
    };
    for (const Case& c : {
             Case{"00:00:10", true, 10, -1},
             Case{"01:02:03.250", true, 3723.25, -1},
             Case{"25%", true, -1, 0.25},
             Case{"12.5%", true, -1, 0.125},
             Case{"100%", true, -1, 1},
             Case{"101%", false, -1, -1},
             Case{"%", false, -1, -1},
             Case{"1.2.3%", false, -1, -1},
             Case{"-5%", false, -1, -1},
             Case{"00:60:00", false, -1, -1},
             Case{"0:00:10", false, -1, -1},
             Case{"00:00:10.5", false, -1, -1},
             Case{"00:00:1x", false, -1, -1},
             Case{"", false, -1, -1},
             Case{"10", false, -1, -1},
         }) {
        ProgressMark mark;
        EXPECT_EQ(ReadOffset(c.offset, mark), c.ok) << c.offset;
        EXPECT_DOUBLE_EQ(mark.seconds, c.seconds) << c.offset;
        EXPECT_DOUBLE_EQ(mark.fraction, c.fraction) << c.offset;
    }
}

TEST(VastDocument, ProgressTrackingKeepsItsOffsetAndOneWithoutAReadableOffsetIsDropped) {
    const VastReadResult r = ReadVast(
        "<VAST version=\"4.2\"><Ad><InLine><Creatives><Creative><Linear><TrackingEvents>"
        "<Tracking event=\"progress\" offset=\"00:00:10\">http://ads.test/p10</Tracking>"
        "<Tracking event=\"progress\" offset=\"50%\">http://ads.test/p50</Tracking>"
        "<Tracking event=\"progress\">http://ads.test/none</Tracking>"
        "<Tracking event=\"progress\" offset=\"soon\">http://ads.test/bad</Tracking>"
        "</TrackingEvents><MediaFiles><MediaFile type=\"video/mp4\">http://ads.test/v.mp4"
        "</MediaFile></MediaFiles></Linear></Creative></Creatives></InLine></Ad></VAST>");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.document.progress.size(), 2u);
    EXPECT_EQ(r.document.progress[0].uri, "http://ads.test/p10");
    EXPECT_DOUBLE_EQ(r.document.progress[0].seconds, 10);
    EXPECT_EQ(r.document.progress[1].uri, "http://ads.test/p50");
    EXPECT_DOUBLE_EQ(r.document.progress[1].fraction, 0.5);
    EXPECT_EQ(r.document.tracking.count("progress"), 0u);
}

}  // namespace
}  // namespace cw::ads

namespace cw::ads {
namespace {

TEST(VastMacros, FillsWhatThePlayerKnowsEncodedAndLeavesTheRest) {
    // 2027-01-04T06:05:04.321Z
    const auto now =
        std::chrono::system_clock::time_point(std::chrono::milliseconds(1799042704321));
    MacroValues values;
    values.errorCode = 403;
    values.assetUri = "http://ads.test/a b.mp4";
    values.adPlayhead = 62.5;
    EXPECT_EQ(FillMacros("http://t.test/e?c=[ERRORCODE]&t=[TIMESTAMP]&cb=[CACHEBUSTING]"
                         "&a=[ASSETURI]&p=[ADPLAYHEAD]&m=[MEDIAPLAYHEAD]&x=[ERRORCODE",
                         values, now, 42),
              "http://t.test/e?c=403&t=2027-01-04T06%3A05%3A04.321Z&cb=00000042"
              "&a=http%3A%2F%2Fads.test%2Fa%20b.mp4&p=00%3A01%3A02.500&m=[MEDIAPLAYHEAD]"
              "&x=[ERRORCODE");
    // Unknown values keep their macros; the clock and the cache-buster are always known.
    EXPECT_EQ(FillMacros("http://t.test/e?c=[ERRORCODE]&a=[ASSETURI]&cb=[CACHEBUSTING]",
                         MacroValues{}, now, 123456789),
              "http://t.test/e?c=[ERRORCODE]&a=[ASSETURI]&cb=23456789");
}

TEST(VastDocument, EachRefusalHasItsErrorCodeAndKeepsTheDocumentsErrorAddresses) {
    const std::string error = "<Error>http://ads.test/err?c=[ERRORCODE]</Error>";
    const std::string linear =
        "<Creatives><Creative><Linear><MediaFiles><MediaFile type=\"video/mp4\">"
        "http://ads.test/v.mp4</MediaFile></MediaFiles></Linear></Creative></Creatives>";
    struct Case {
        std::string xml;
        int code;
        bool errorAddress;
    };
    for (const Case& c : {
             Case{"<VAST version=\"4.2\"><Ad><InLine>", 100, false},
             Case{"<NotVast/>", 101, false},
             Case{"<VAST version=\"4.2\">" + error + "</VAST>", 303, true},
             Case{"<VAST version=\"1.0\"><Ad><InLine>" + error + linear + "</InLine></Ad></VAST>",
                  102, true},
             Case{"<VAST version=\"5\"><Ad><InLine>" + error + linear + "</InLine></Ad></VAST>",
                  102, true},
             Case{"<VAST version=\"4.2\"><Ad conditionalAd=\"true\"><InLine>" + error + linear +
                      "</InLine></Ad></VAST>",
                  408, true},
             Case{"<VAST version=\"4.2\"><Ad><Wrapper>" + error + "</Wrapper></Ad></VAST>", 101,
                  true},
             Case{"<VAST version=\"4.2\"><Ad><InLine>" + error +
                      "<Creatives><Creative><NonLinearAds><NonLinear/></NonLinearAds></Creative>"
                      "</Creatives></InLine></Ad></VAST>",
                  201, true},
             Case{"<VAST version=\"4.2\"><Ad><InLine>" + error +
                      "<Creatives><Creative><Linear><MediaFiles><MediaFile type=\"video/x-flv\">"
                      "http://ads.test/v.flv</MediaFile></MediaFiles></Linear></Creative>"
                      "</Creatives></InLine></Ad></VAST>",
                  403, true},
         }) {
        const VastReadResult r = ReadVast(c.xml);
        EXPECT_FALSE(r.ok) << c.xml;
        EXPECT_EQ(r.errorCode, c.code) << c.xml;
        EXPECT_EQ(r.document.errors.size(), c.errorAddress ? 1u : 0u) << c.xml;
    }
}

TEST(VastDocument, AVast2LinearCloseIsCloseLinearAndLaterVersionsKeepTheirNames) {
    const auto closeOf = [](const char* version, const char* event) {
        const VastReadResult r = ReadVast(
            std::string("<VAST version=\"") + version +
            "\"><Ad><InLine><Creatives><Creative><Linear><TrackingEvents><Tracking event=\"" +
            event +
            "\">http://ads.test/c</Tracking></TrackingEvents><MediaFiles><MediaFile "
            "type=\"video/mp4\">http://ads.test/v.mp4</MediaFile></MediaFiles></Linear>"
            "</Creative></Creatives></InLine></Ad></VAST>");
        EXPECT_TRUE(r.ok) << r.error;
        return r.document.tracking.count("closeLinear");
    };
    EXPECT_EQ(closeOf("2.0", "close"), 1u);
    EXPECT_EQ(closeOf("4.2", "close"), 0u);
    EXPECT_EQ(closeOf("4.2", "closeLinear"), 1u);
}

// Pod positions, the wrapper attributes with their defaults, the skip offset and the
// viewability addresses, read from one document of several ads.
TEST(VastDocument, EveryAdOfADocumentKeepsItsPlaceAndItsOwnAttributes) {
    const auto inLine = [](const std::string& attributes, const std::string& linear) {
        return "<Ad" + attributes + "><InLine><Creatives><Creative><Linear" + linear +
               "><MediaFiles><MediaFile type=\"video/mp4\">http://ads.test/v.mp4</MediaFile>"
               "</MediaFiles></Linear></Creative></Creatives></InLine></Ad>";
    };
    const VastAdsReadResult r = ReadVastAds(
        "<VAST version=\"4.2\">" + inLine(" sequence=\"2\"", " skipoffset=\"00:00:05\"") +
        inLine(" sequence=\"0\"", " skipoffset=\"25%\"") +
        inLine(" sequence=\"-1\"", " skipoffset=\"later\"") + inLine(" sequence=\"x\"", "") +
        "<Ad><Wrapper><VASTAdTagURI>http://ads.test/a</VASTAdTagURI></Wrapper></Ad>"
        "<Ad sequence=\"1\"><Wrapper allowMultipleAds=\"true\" fallbackOnNoAd=\"true\">"
        "<ViewableImpression><Viewable>http://ads.test/v</Viewable>"
        "<NotViewable>http://ads.test/n</NotViewable>"
        "<ViewUndetermined>http://ads.test/u</ViewUndetermined>"
        "<Viewable>javascript:alert(1)</Viewable></ViewableImpression>"
        "<VASTAdTagURI>http://ads.test/b</VASTAdTagURI></Wrapper></Ad></VAST>");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.ads.size(), 6u);
    struct Expect {
        int sequence;
        double skipSeconds, skipFraction;
    };
    const Expect inLines[] = {{2, 5, -1}, {0, -1, 0.25}, {0, -1, -1}, {0, -1, -1}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(r.ads[i].read.ok) << r.ads[i].read.error;
        EXPECT_EQ(r.ads[i].sequence, inLines[i].sequence);
        EXPECT_DOUBLE_EQ(r.ads[i].read.document.skipOffset.seconds, inLines[i].skipSeconds);
        EXPECT_DOUBLE_EQ(r.ads[i].read.document.skipOffset.fraction, inLines[i].skipFraction);
    }
    const VastDocument& plain = r.ads[4].read.document;
    EXPECT_TRUE(plain.wrapper);
    EXPECT_FALSE(plain.allowMultipleAds);
    EXPECT_FALSE(plain.fallbackOnNoAd);
    EXPECT_TRUE(plain.followAdditionalWrappers);
    const VastDocument& open = r.ads[5].read.document;
    EXPECT_EQ(r.ads[5].sequence, 1);
    EXPECT_TRUE(open.allowMultipleAds);
    EXPECT_TRUE(open.fallbackOnNoAd);
    using Uris = std::vector<std::string>;
    EXPECT_EQ(open.tracking.at("Viewable"), Uris{"http://ads.test/v"});
    EXPECT_EQ(open.tracking.at("NotViewable"), Uris{"http://ads.test/n"});
    EXPECT_EQ(open.tracking.at("ViewUndetermined"), Uris{"http://ads.test/u"});

    // A document of more ads than the reader takes keeps the first ones.
    std::string many = "<VAST version=\"4.2\">";
    for (int i = 0; i < 40; ++i) many += inLine("", "");
    EXPECT_EQ(ReadVastAds(many + "</VAST>", 16).ads.size(), 16u);
}

}  // namespace
}  // namespace cw::ads
