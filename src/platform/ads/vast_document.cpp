#include "platform/ads/vast_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace cw::ads {
namespace {

std::string Trimmed(const char* text) {
    std::string s = text ? text : "";
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), space));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), space).base(), s.end());
    return s;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Showable(const std::string& type) {
    return IsImageType(type) || type == "video/mp4" || type == "video/webm";
}

void ReadErrors(const pugi::xml_node& parent, VastDocument& doc) {
    for (const pugi::xml_node& x : parent.children("Error")) {
        const std::string uri = Trimmed(x.child_value());
        if (IsWebAddress(uri)) doc.errors.push_back(uri);
    }
}

// The major version of the document, 0 when it says none that reads as a number.
int MajorVersion(const pugi::xml_node& vast) {
    const std::string version = Trimmed(vast.attribute("version").value());
    int major = 0;
    for (char c : version) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        major = std::min(major * 10 + (c - '0'), 1000);
    }
    return major;
}

void ReadTracking(const pugi::xml_node& ad, VastDocument& doc, bool vast2) {
    for (const auto& x : ad.select_nodes(".//Impression")) {
        const std::string uri = Trimmed(x.node().child_value());
        if (IsWebAddress(uri)) doc.impressions.push_back(uri);
    }
    for (const auto& x : ad.select_nodes(".//Linear/TrackingEvents/Tracking")) {
        const std::string uri = Trimmed(x.node().child_value());
        const std::string event = x.node().attribute("event").value();
        if (event.empty() || !IsWebAddress(uri)) continue;
        if (event == "progress") {
            // Without a readable offset it cannot be placed; it is dropped.
            ProgressMark mark;
            mark.uri = uri;
            if (ReadOffset(Trimmed(x.node().attribute("offset").value()), mark))
                doc.progress.push_back(std::move(mark));
            continue;
        }
        // VAST 2 named the linear close `close`; later versions keep that for non-linear ads.
        doc.tracking[vast2 && event == "close" ? "closeLinear" : event].push_back(uri);
    }
    for (const char* view : {"Viewable", "NotViewable", "ViewUndetermined"}) {
        for (const auto& x :
             ad.select_nodes((std::string(".//ViewableImpression/") + view).c_str())) {
            const std::string uri = Trimmed(x.node().child_value());
            if (IsWebAddress(uri)) doc.tracking[view].push_back(uri);
        }
    }
    for (const auto& x : ad.select_nodes(".//Linear/VideoClicks/ClickTracking")) {
        const std::string uri = Trimmed(x.node().child_value());
        if (IsWebAddress(uri)) doc.tracking["clickTracking"].push_back(uri);
    }
}

}  // namespace

bool IsWebAddress(const std::string& uri) {
    const std::string lower = Lower(uri.substr(0, 8));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

bool ReadOffset(const std::string& offset, ProgressMark& mark) {
    const auto digits = [&](std::size_t from, std::size_t count, int& value) {
        if (from + count > offset.size()) return false;
        value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(offset[i]))) return false;
            value = value * 10 + (offset[i] - '0');
        }
        return true;
    };
    if (!offset.empty() && offset.back() == '%') {
        const std::string number = offset.substr(0, offset.size() - 1);
        if (number.empty() || number.size() > 8) return false;
        double value = 0, scale = 0;
        for (char c : number) {
            if (c == '.' && scale == 0) scale = 1;
            else if (std::isdigit(static_cast<unsigned char>(c))) {
                if (scale > 0) value += (c - '0') * (scale /= 10);
                else value = value * 10 + (c - '0');
            } else return false;
        }
        if (value > 100) return false;
        mark.fraction = value / 100;
        return true;
    }
    int h = 0, m = 0, s = 0, ms = 0;
    if (offset.size() != 8 && offset.size() != 12) return false;
    if (!digits(0, 2, h) || offset[2] != ':' || !digits(3, 2, m) || offset[5] != ':' ||
        !digits(6, 2, s) || m > 59 || s > 59)
        return false;
    if (offset.size() == 12 && (offset[8] != '.' || !digits(9, 3, ms))) return false;
    mark.seconds = h * 3600.0 + m * 60.0 + s + ms / 1000.0;
    return true;
}

bool IsImageType(const std::string& mediaType) {
    return mediaType == "image/png" || mediaType == "image/jpeg" || mediaType == "image/jpg";
}

namespace {

// The part of an <Ad> that carries its Error addresses: its Wrapper, else its InLine.
pugi::xml_node AdBody(const pugi::xml_node& ad) {
    const pugi::xml_node wrapper = ad.child("Wrapper");
    return wrapper ? wrapper : ad.child("InLine");
}

// One <Ad> of a document whose version has been checked.
VastReadResult ReadAd(const pugi::xml_node& ad, int major) {
    VastReadResult out;
    const auto fail = [&out](int code, std::string error) {
        out.errorCode = code;
        out.error = std::move(error);
        return out;
    };
    VastDocument& doc = out.document;
    const pugi::xml_node wrapper = ad.child("Wrapper");
    const pugi::xml_node inLine = ad.child("InLine");
    ReadErrors(AdBody(ad), doc);
    if (ad.attribute("conditionalAd").as_bool())
        return fail(408, "conditional ad: the SDK does not run conditional ads");
    ReadTracking(ad, doc, major == 2);
    if (wrapper) {
        doc.wrapper = true;
        doc.followAdditionalWrappers = wrapper.attribute("followAdditionalWrappers").as_bool(true);
        doc.allowMultipleAds = wrapper.attribute("allowMultipleAds").as_bool(false);
        doc.fallbackOnNoAd = wrapper.attribute("fallbackOnNoAd").as_bool(false);
        doc.nextUri = Trimmed(wrapper.child("VASTAdTagURI").child_value());
        if (!IsWebAddress(doc.nextUri)) return fail(101, "wrapper without an http(s) VASTAdTagURI");
        out.ok = true;
        return out;
    }
    if (!inLine) return fail(101, "ad is neither InLine nor Wrapper");
    const pugi::xml_node linear = inLine.select_node(".//Creative/Linear").node();
    if (!linear && inLine.select_node(".//Creative/NonLinearAds"))
        return fail(201, "only non-linear creatives: the SDK shows linear ones");
    for (const auto& x : inLine.select_nodes(".//Creative/Linear/MediaFiles/MediaFile")) {
        const std::string type = Lower(x.node().attribute("type").value());
        const std::string uri = Trimmed(x.node().child_value());
        if (Showable(type) && IsWebAddress(uri)) {
            doc.mediaType = type;
            doc.mediaUri = uri;
            break;
        }
    }
    if (doc.mediaUri.empty())
        return fail(403, "no MediaFile of a supported type at an http(s) address");
    // An offset that cannot be read leaves the ad unskippable, as one without it.
    if (!ReadOffset(Trimmed(linear.attribute("skipoffset").value()), doc.skipOffset))
        doc.skipOffset = {};
    const std::string click =
        Trimmed(inLine.select_node(".//Linear/VideoClicks/ClickThrough").node().child_value());
    // Not filtered here: AdSdk::Click passes it through the one open-address check, which says
    // in the log why an address is refused.
    doc.clickThrough = click;
    out.ok = true;
    return out;
}

// A pod position: a whole number above 0; anything else makes the ad a stand-alone one.
int Sequence(const pugi::xml_node& ad) {
    constexpr std::size_t kMostDigits = 6;  // far past any real pod, and no int overflow
    const std::string text = Trimmed(ad.attribute("sequence").value());
    if (text.empty() || text.size() > kMostDigits) return 0;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

VastAdsReadResult ReadVastAds(const std::string& xml, std::size_t maxAds) {
    VastAdsReadResult out;
    const auto fail = [&out](int code, std::string error) {
        out.errorCode = code;
        out.error = std::move(error);
        return out;
    };
    pugi::xml_document dom;
    // No entity expansion beyond the XML built-ins: pugixml never fetches or expands DTDs.
    const pugi::xml_parse_result parsed = dom.load_buffer(xml.data(), xml.size());
    if (!parsed) return fail(100, std::string("malformed VAST: ") + parsed.description());
    const pugi::xml_node vast = dom.child("VAST");
    if (!vast) return fail(101, "not a VAST document");
    const pugi::xml_node first = vast.child("Ad");
    if (!first) {
        // An empty answer may still name where to report that it had no ad.
        VastDocument doc;
        ReadErrors(vast, doc);
        out.errors = std::move(doc.errors);
        out.noFill = true;
        return fail(303, "no fill");
    }
    const int major = MajorVersion(vast);
    if (major != 0 && (major < 2 || major > 4)) {
        // Told through the first ad's addresses: the document as a whole has none.
        VastDocument doc;
        ReadErrors(AdBody(first), doc);
        out.errors = std::move(doc.errors);
        return fail(102, "VAST version " + Trimmed(vast.attribute("version").value()) +
                             " is not supported");
    }
    for (const pugi::xml_node& ad : vast.children("Ad")) {
        if (out.ads.size() >= maxAds) break;
        out.ads.push_back({Sequence(ad), ReadAd(ad, major)});
    }
    out.ok = true;
    return out;
}

VastReadResult ReadVast(const std::string& xml) {
    VastAdsReadResult all = ReadVastAds(xml, 1);
    if (all.ok) return std::move(all.ads.front().read);
    VastReadResult out;
    out.noFill = all.noFill;
    out.error = std::move(all.error);
    out.errorCode = all.errorCode;
    out.document.errors = std::move(all.errors);
    return out;
}

}  // namespace cw::ads
