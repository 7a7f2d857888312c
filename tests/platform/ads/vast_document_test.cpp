#include "platform/ads/vast_document.h"

#include <chrono>

#include "platform/ads/vast_macros.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace cw::ads
