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

void ReadTracking(const pugi::xml_node& ad, VastDocument& doc) {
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
        doc.tracking[event].push_back(uri);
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

VastReadResult ReadVast(const std::string& xml) {
    VastReadResult out;
    pugi::xml_document dom;
    // No entity expansion beyond the XML built-ins: pugixml never fetches or expands DTDs.
    const pugi::xml_parse_result parsed = dom.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        out.error = std::string("malformed VAST: ") + parsed.description();
        return out;
    }
    const pugi::xml_node vast = dom.child("VAST");
    if (!vast) {
        out.error = "not a VAST document";
        return out;
    }
    const pugi::xml_node ad = vast.child("Ad");
    if (!ad) {
        out.noFill = true;
        out.error = "no fill";
        return out;
    }
    VastDocument& doc = out.document;
    ReadTracking(ad, doc);
    if (const pugi::xml_node wrapper = ad.child("Wrapper")) {
        doc.wrapper = true;
        doc.nextUri = Trimmed(wrapper.child("VASTAdTagURI").child_value());
        if (!IsWebAddress(doc.nextUri)) {
            out.error = "wrapper without an http(s) VASTAdTagURI";
            return out;
        }
        out.ok = true;
        return out;
    }
    const pugi::xml_node inLine = ad.child("InLine");
    if (!inLine) {
        out.error = "ad is neither InLine nor Wrapper";
        return out;
    }
    for (const auto& x : inLine.select_nodes(".//Creative/Linear/MediaFiles/MediaFile")) {
        const std::string type = Lower(x.node().attribute("type").value());
        const std::string uri = Trimmed(x.node().child_value());
        if (Showable(type) && IsWebAddress(uri)) {
            doc.mediaType = type;
            doc.mediaUri = uri;
            break;
        }
    }
    if (doc.mediaUri.empty()) {
        out.error = "no MediaFile of a supported type at an http(s) address";
        return out;
    }
    const std::string click =
        Trimmed(inLine.select_node(".//Linear/VideoClicks/ClickThrough").node().child_value());
    if (IsWebAddress(click)) doc.clickThrough = click;
    out.ok = true;
    return out;
}

}  // namespace cw::ads
