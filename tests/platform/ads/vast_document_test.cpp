#include "platform/ads/vast_document.h"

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
