#include "ad_units.h"

namespace devserver {
namespace {

std::string Tracking(const std::string& base, const std::string& unit) {
    std::string events;
    for (const char* e :
         {"start", "firstQuartile", "midpoint", "thirdQuartile", "complete", "skip", "closeLinear"})
        events += "<Tracking event=\"" + std::string(e) + "\"><![CDATA[" + base +
                  "/track?unit=" + unit + "&event=" + e + "]]></Tracking>";
    // Progress marks in both forms: a time and a share of the 5 s play time.
    for (const char* offset : {"00:00:02.000", "80%"})
        events += "<Tracking event=\"progress\" offset=\"" + std::string(offset) + "\"><![CDATA[" +
                  base + "/track?unit=" + unit +
                  "&event=progress&at=" + (offset[2] == ':' ? "2s" : "80pct") + "]]></Tracking>";
    return "<TrackingEvents>" + events + "</TrackingEvents>";
}

// Where a document asks to be told why its ad failed, with the macros the player fills.
std::string Error(const std::string& base, const std::string& unit) {
    return "<Error><![CDATA[" + base + "/track?unit=" + unit +
           "&event=error&code=[ERRORCODE]&t=[TIMESTAMP]&cb=[CACHEBUSTING]&asset=[ASSETURI]]]>"
           "</Error>";
}

// One InLine ad: an image creative, or a short linear one for the video formats.
std::string InLine(const std::string& base, const std::string& unit, const std::string& media,
                   const std::string& mediaType) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<VAST version=\"4.0\"><Ad id=\"" +
           unit + "\"><InLine><AdSystem>devserver</AdSystem><AdTitle>Test ad</AdTitle>" +
           Error(base, unit) + "<Impression><![CDATA[" + base + "/track?unit=" + unit +
           "&event=impression&asset=[ASSETURI]]]></Impression>"
           "<Creatives><Creative><Linear><Duration>00:00:05</Duration>" +
           Tracking(base, unit) + "<VideoClicks><ClickThrough><![CDATA[" + base +
           "/landing]]></ClickThrough><ClickTracking><![CDATA[" + base + "/track?unit=" + unit +
           "&event=click]]></ClickTracking></VideoClicks><MediaFiles>"
           "<MediaFile delivery=\"progressive\" type=\"" +
           mediaType + "\" width=\"320\" height=\"480\"><![CDATA[" + base + "/creatives/" + media +
           "]]></MediaFile></MediaFiles></Linear></Creative></Creatives>"
           "</InLine></Ad></VAST>";
}

std::string Wrapper(const std::string& base, const std::string& unit, const std::string& next,
                    bool followMore = true) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<VAST version=\"4.0\"><Ad id=\"" +
           unit + "\"><Wrapper" + (followMore ? "" : " followAdditionalWrappers=\"false\"") +
           "><AdSystem>devserver</AdSystem>" + Error(base, unit) + "<Impression><![CDATA[" + base +
           "/track?unit=" + unit + "&event=wrapper-impression]]></Impression>" +
           "<VASTAdTagURI><![CDATA[" + base + "/ads/" + next +
           "]]></VASTAdTagURI></Wrapper></Ad></VAST>";
}

}  // namespace

// Units:
//   test/banner, test/interstitial, test/rewarded   always filled (image; image; video)
//   any other "fill/<name>", the game's "cranework/<name>"   filled: "video", "rewarded" and the
//                                                   game's "interstitial" with the video
//                                                   creative, the rest with an image
//   nofill                                          an empty VAST document
//   wrap/<n>/<unit>                                 n wrappers in front of <unit>
//   loop                                            a wrapper that points at itself
//   last-wrapper/<unit>                             a wrapper that allows no more wrappers
//   bad-xml, no-media, bad-media-type, bad-image, bad-video, file-media, missing-media,
//   non-linear, bad-version, conditional   broken answers; each but bad-xml names an Error address
std::optional<std::string> VastForUnit(const std::string& unit, const std::string& base) {
    if (unit == "nofill")
        return "<?xml version=\"1.0\"?><VAST version=\"4.0\">" + Error(base, unit) + "</VAST>";
    if (unit.rfind("last-wrapper/", 0) == 0) return Wrapper(base, unit, unit.substr(13), false);
    if (unit == "conditional") {
        std::string ad = InLine(base, unit, "interstitial.png", "image/png");
        ad.insert(ad.find("<Ad ") + 3, " conditionalAd=\"true\"");
        return ad;
    }
    if (unit == "missing-media") return InLine(base, unit, "missing.png", "image/png");
    if (unit == "bad-version")
        return "<VAST version=\"9.0\"><Ad><InLine>" + Error(base, unit) + "</InLine></Ad></VAST>";
    if (unit == "non-linear")
        return "<VAST version=\"4.2\"><Ad><InLine>" + Error(base, unit) +
               "<Creatives><Creative><NonLinearAds><NonLinear width=\"320\" height=\"50\">"
               "<StaticResource creativeType=\"image/png\"><![CDATA[" +
               base +
               "/creatives/banner.png]]></StaticResource></NonLinear></NonLinearAds>"
               "</Creative></Creatives></InLine></Ad></VAST>";
    if (unit == "loop") return Wrapper(base, unit, "loop");
    if (unit == "bad-xml") return std::string("<VAST version=\"4.0\"><Ad><InLine>");
    if (unit == "no-media")
        return "<VAST version=\"4.0\"><Ad><InLine>" + Error(base, unit) + "<Impression>" + base +
               "/track?event=impression</Impression><Creatives><Creative><Linear><MediaFiles/>"
               "</Linear></Creative></Creatives></InLine></Ad></VAST>";
    if (unit == "bad-media-type") return InLine(base, unit, "banner.png", "application/x-flash");
    if (unit == "bad-image") return InLine(base, unit, "not-an-image.png", "image/png");
    if (unit == "file-media")
        return "<VAST version=\"4.0\"><Ad><InLine><Creatives><Creative><Linear><MediaFiles>"
               "<MediaFile type=\"image/png\">file:///etc/passwd</MediaFile></MediaFiles>"
               "</Linear></Creative></Creatives></InLine></Ad></VAST>";
    if (unit.rfind("wrap/", 0) == 0) {
        const auto slash = unit.find('/', 5);
        if (slash == std::string::npos) return std::nullopt;
        int hops = 0;
        try {
            hops = std::stoi(unit.substr(5, slash - 5));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        const std::string inner = unit.substr(slash + 1);
        if (hops <= 0) return VastForUnit(inner, base);
        return Wrapper(base, unit, "wrap/" + std::to_string(hops - 1) + "/" + inner);
    }
    if (unit == "bad-video") return InLine(base, unit, "not-a-video.mp4", "video/mp4");
    if (unit.rfind("test/", 0) == 0 || unit.rfind("fill/", 0) == 0 ||
        unit.rfind("cranework/", 0) == 0) {
        const std::string name = unit.substr(unit.find('/') + 1);
        // The video formats play a film; the rest show a picture.
        if (name == "video" || name == "rewarded" ||
            (name == "interstitial" && unit != "test/interstitial"))
            return InLine(base, unit, "video.mp4", "video/mp4");
        const bool wide = name.find("banner") != std::string::npos;
        return InLine(base, unit, wide ? "banner.png" : "interstitial.png", "image/png");
    }
    return std::nullopt;
}

}  // namespace devserver
