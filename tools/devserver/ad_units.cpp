#include "ad_units.h"

namespace devserver {
namespace {

std::string Tracking(const std::string& base, const std::string& unit) {
    std::string events;
    for (const char* e :
         {"start", "firstQuartile", "midpoint", "thirdQuartile", "complete", "skip", "close"})
        events += "<Tracking event=\"" + std::string(e) + "\"><![CDATA[" + base +
                  "/track?unit=" + unit + "&event=" + e + "]]></Tracking>";
    // Progress marks in both forms: a time and a share of the 5 s play time.
    for (const char* offset : {"00:00:02.000", "80%"})
        events += "<Tracking event=\"progress\" offset=\"" + std::string(offset) + "\"><![CDATA[" +
                  base + "/track?unit=" + unit +
                  "&event=progress&at=" + (offset[2] == ':' ? "2s" : "80pct") + "]]></Tracking>";
    return "<TrackingEvents>" + events + "</TrackingEvents>";
}

// One InLine ad: an image creative, or a short linear one for the video formats.
std::string InLine(const std::string& base, const std::string& unit, const std::string& media,
                   const std::string& mediaType) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<VAST version=\"4.0\"><Ad id=\"" +
           unit +
           "\"><InLine><AdSystem>devserver</AdSystem><AdTitle>Test ad</AdTitle>"
           "<Impression><![CDATA[" +
           base + "/track?unit=" + unit +
           "&event=impression]]></Impression>"
           "<Creatives><Creative><Linear><Duration>00:00:05</Duration>" +
           Tracking(base, unit) + "<VideoClicks><ClickThrough><![CDATA[" + base +
           "/landing]]></ClickThrough><ClickTracking><![CDATA[" + base + "/track?unit=" + unit +
           "&event=click]]></ClickTracking></VideoClicks><MediaFiles>"
           "<MediaFile delivery=\"progressive\" type=\"" +
           mediaType + "\" width=\"320\" height=\"480\"><![CDATA[" + base + "/creatives/" + media +
           "]]></MediaFile></MediaFiles></Linear></Creative></Creatives>"
           "</InLine></Ad></VAST>";
}

std::string Wrapper(const std::string& base, const std::string& unit, const std::string& next) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<VAST version=\"4.0\"><Ad id=\"" +
           unit +
           "\"><Wrapper><AdSystem>devserver</AdSystem>"
           "<Impression><![CDATA[" +
           base + "/track?unit=" + unit + "&event=wrapper-impression]]></Impression>" +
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
//   bad-xml, no-media, bad-media-type, bad-image, bad-video, file-media   broken answers
std::optional<std::string> VastForUnit(const std::string& unit, const std::string& base) {
    if (unit == "nofill") return std::string("<?xml version=\"1.0\"?><VAST version=\"4.0\"/>");
    if (unit == "loop") return Wrapper(base, unit, "loop");
    if (unit == "bad-xml") return std::string("<VAST version=\"4.0\"><Ad><InLine>");
    if (unit == "no-media")
        return "<VAST version=\"4.0\"><Ad><InLine><Impression>" + base +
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
