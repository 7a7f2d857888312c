#include "ad_units.h"

#include <utility>

namespace devserver {
namespace {

// The address at which the dev server counts `event` of `unit`.
std::string Track(const std::string& base, const std::string& unit, const std::string& event) {
    return base + "/track?unit=" + unit + "&event=" + event;
}

std::string Tracking(const std::string& base, const std::string& unit) {
    std::string events;
    for (const char* e : {"start", "firstQuartile", "midpoint", "thirdQuartile", "complete", "skip",
                          "closeLinear", "pause", "resume", "mute", "unmute"})
        events += "<Tracking event=\"" + std::string(e) + "\"><![CDATA[" + Track(base, unit, e) +
                  "]]></Tracking>";
    // Progress marks in both forms: a time and a share of the 5 s play time.
    for (const char* offset : {"00:00:02.000", "80%"})
        events += "<Tracking event=\"progress\" offset=\"" + std::string(offset) + "\"><![CDATA[" +
                  Track(base, unit, "progress") + "&at=" + (offset[2] == ':' ? "2s" : "80pct") +
                  "]]></Tracking>";
    return "<TrackingEvents>" + events + "</TrackingEvents>";
}

// Where the player says whether the ad could be seen.
std::string Viewability(const std::string& base, const std::string& unit) {
    std::string out;
    for (const char* e : {"Viewable", "NotViewable", "ViewUndetermined"})
        out += "<" + std::string(e) + "><![CDATA[" + Track(base, unit, e) + "]]></" + e + ">";
    return "<ViewableImpression>" + out + "</ViewableImpression>";
}

// Where a document asks to be told why its ad failed, with the macros the player fills.
std::string Error(const std::string& base, const std::string& unit) {
    return "<Error><![CDATA[" + Track(base, unit, "error") +
           "&code=[ERRORCODE]&t=[TIMESTAMP]&cb=[CACHEBUSTING]&asset=[ASSETURI]]]>"
           "</Error>";
}

std::string Document(const std::string& ads) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VAST version=\"4.2\">" + ads + "</VAST>";
}

// One InLine <Ad>: an image creative, or a short linear one for the video formats. `attributes`
// go on the <Ad> (a pod's sequence), `skipOffset` on the Linear.
std::string InLineAd(const std::string& base, const std::string& unit, const std::string& media,
                     const std::string& mediaType, const std::string& attributes = "",
                     const std::string& skipOffset = "") {
    return "<Ad id=\"" + unit + "\"" + attributes +
           "><InLine><AdSystem>devserver</AdSystem><AdTitle>Test ad</AdTitle>" + Error(base, unit) +
           "<Impression><![CDATA[" + Track(base, unit, "impression") +
           "&asset=[ASSETURI]]]></Impression>" + Viewability(base, unit) +
           "<Creatives><Creative><Linear" +
           (skipOffset.empty() ? "" : " skipoffset=\"" + skipOffset + "\"") +
           "><Duration>00:00:05</Duration>" + Tracking(base, unit) +
           "<VideoClicks><ClickThrough><![CDATA[" + base +
           "/landing]]></ClickThrough><ClickTracking><![CDATA[" + Track(base, unit, "click") +
           "]]></ClickTracking></VideoClicks><MediaFiles>"
           "<MediaFile delivery=\"progressive\" type=\"" +
           mediaType + "\" width=\"320\" height=\"480\"><![CDATA[" + base + "/creatives/" + media +
           "]]></MediaFile></MediaFiles></Linear></Creative></Creatives>"
           "</InLine></Ad>";
}

std::string InLine(const std::string& base, const std::string& unit, const std::string& media,
                   const std::string& mediaType) {
    return Document(InLineAd(base, unit, media, mediaType));
}

std::string Picture(const std::string& base, const std::string& unit,
                    const std::string& attributes = "") {
    return InLineAd(base, unit, "interstitial.png", "image/png", attributes);
}

// One Wrapper <Ad>; `attributes` go on the <Wrapper>.
std::string WrapperAd(const std::string& base, const std::string& unit, const std::string& next,
                      const std::string& attributes) {
    return "<Ad id=\"" + unit + "\"><Wrapper" + attributes + "><AdSystem>devserver</AdSystem>" +
           Error(base, unit) + "<Impression><![CDATA[" + Track(base, unit, "wrapper-impression") +
           "]]></Impression>" + "<VASTAdTagURI><![CDATA[" + base + "/ads/" + next +
           "]]></VASTAdTagURI></Wrapper></Ad>";
}

std::string Wrapper(const std::string& base, const std::string& unit, const std::string& next,
                    bool followMore = true) {
    return Document(
        WrapperAd(base, unit, next, followMore ? "" : " followAdditionalWrappers=\"false\""));
}

// "<prefix><yes|no>/<rest>": the choice and the rest, or nothing when `unit` is not of the form.
std::optional<std::pair<bool, std::string>> Choice(const std::string& unit,
                                                   const std::string& prefix) {
    if (unit.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string rest = unit.substr(prefix.size());
    if (rest.rfind("yes/", 0) == 0) return std::pair{true, rest.substr(4)};
    if (rest.rfind("no/", 0) == 0) return std::pair{false, rest.substr(3)};
    return std::nullopt;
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
//   pod                                             a pod of three pictures, written out of order
//   pod-fallback                                    a pod of three whose second creative is
//                                                   missing, and one stand-alone picture
//   buffet                                          three stand-alone ads, the first one's
//                                                   creative missing
//   multi-wrapper/<yes|no>/<unit>                   a wrapper allowing a pod in <unit> or not
//   fallback-wrapper/<yes|no>/<unit>                a wrapper to <unit> with fallbackOnNoAd, and
//                                                   a stand-alone picture beside it
//   skippable                                       the video, skippable after 2 s
// Every InLine ad tracks each event it can reach (and its viewability) at /track with its own
// unit name: "pod/1", "buffet/2", "fallback-wrapper/yes/nofill/standin", ...
std::optional<std::string> VastForUnit(const std::string& unit, const std::string& base) {
    if (unit == "pod")
        return Document(Picture(base, "pod/2", " sequence=\"2\"") +
                        Picture(base, "pod/3", " sequence=\"3\"") +
                        Picture(base, "pod/1", " sequence=\"1\""));
    if (unit == "pod-fallback")
        return Document(
            Picture(base, "pod-fallback/1", " sequence=\"1\"") +
            InLineAd(base, "pod-fallback/2", "missing.png", "image/png", " sequence=\"2\"") +
            Picture(base, "pod-fallback/3", " sequence=\"3\"") +
            Picture(base, "pod-fallback/standin"));
    if (unit == "buffet")
        return Document(InLineAd(base, "buffet/1", "missing.png", "image/png") +
                        Picture(base, "buffet/2") + Picture(base, "buffet/3"));
    if (unit == "skippable")
        return Document(InLineAd(base, unit, "video.mp4", "video/mp4", "", "00:00:02"));
    if (const auto c = Choice(unit, "multi-wrapper/"))
        return Document(
            WrapperAd(base, unit, c->second,
                      c->first ? " allowMultipleAds=\"true\"" : " allowMultipleAds=\"false\""));
    if (const auto c = Choice(unit, "fallback-wrapper/"))
        return Document(
            WrapperAd(base, unit, c->second,
                      c->first ? " fallbackOnNoAd=\"true\"" : " fallbackOnNoAd=\"false\"") +
            Picture(base, unit + "/standin"));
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
