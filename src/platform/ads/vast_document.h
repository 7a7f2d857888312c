#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace cw::ads {

// What one VAST document says about its first ad: either a wrapper pointing at the next
// document, or an inline ad with its creative. Every address it fetches is http or https; the
// click-through is kept as written, and checked when pressed like every address the game opens.
struct VastDocument {
    bool wrapper = false;
    std::string nextUri;  // wrapper: where the rest of the ad is
    std::vector<std::string> impressions;
    // Event name -> addresses; the click's are under "clickTracking".
    std::map<std::string, std::vector<std::string>> tracking;
    std::string clickThrough;  // as written; empty when the document has none
    std::string mediaUri;      // inline: the creative
    std::string mediaType;     // "image/png", "video/mp4", ...
};

struct VastReadResult {
    bool ok = false;
    bool noFill = false;  // a well-formed document with no ad in it
    VastDocument document;
    std::string error;  // one line for the log when not ok
};

// Reads a VAST 2-4 document. Accepts only creatives of the media types the SDK can show
// (PNG and JPEG images, MP4 and WebM video) at http or https addresses; anything else in the
// document is ignored, and a document left without a usable creative is an error.
VastReadResult ReadVast(const std::string& xml);

bool IsWebAddress(const std::string& uri);
bool IsImageType(const std::string& mediaType);

}  // namespace cw::ads
