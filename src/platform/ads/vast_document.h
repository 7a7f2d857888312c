#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace cw::ads {

// A `progress` tracking address and the play position it is due at: a time from the start, or
// a share of the play time.
struct ProgressMark {
    double seconds = -1;   // >= 0 for "HH:MM:SS(.mmm)"
    double fraction = -1;  // 0..1 for "n%"
    std::string uri;
};

// What one VAST document says about its first ad: either a wrapper pointing at the next
// document, or an inline ad with its creative. Every address it fetches is http or https; the
// click-through is kept as written, and checked when pressed like every address the game opens.
struct VastDocument {
    bool wrapper = false;
    std::string nextUri;                   // wrapper: where the rest of the ad is
    bool followAdditionalWrappers = true;  // wrapper: false when the next must be an InLine
    std::vector<std::string> impressions;
    std::vector<std::string> errors;  // <Error> addresses, told the error code when the ad fails
    // Event name -> addresses; the click's are under "clickTracking". Progress is apart.
    std::map<std::string, std::vector<std::string>> tracking;
    std::vector<ProgressMark> progress;
    std::string clickThrough;  // as written; empty when the document has none
    std::string mediaUri;      // inline: the creative
    std::string mediaType;     // "image/png", "video/mp4", ...
};

struct VastReadResult {
    bool ok = false;
    bool noFill = false;    // a well-formed document with no ad in it
    VastDocument document;  // when not ok: as far as it was read, its Error addresses included
    std::string error;      // one line for the log when not ok
    int errorCode = 0;      // when not ok: the VAST error code (100, 101, 102, 201, 303, 403, 408)
};

// Reads a VAST 2-4 document; in a VAST 2 one the linear `close` event counts as `closeLinear`.
// A conditional ad is refused: the SDK runs no ad code that would decide on it.
// Accepts only linear creatives of the media types the SDK can show
// (PNG and JPEG images, MP4 and WebM video) at http or https addresses; anything else in the
// document is ignored, and a document left without a usable creative is an error.
VastReadResult ReadVast(const std::string& xml);

bool IsWebAddress(const std::string& uri);
// Reads a progress offset, "HH:MM:SS", "HH:MM:SS.mmm" or "n%", into `mark`; false when it is
// neither.
bool ReadOffset(const std::string& offset, ProgressMark& mark);
bool IsImageType(const std::string& mediaType);

}  // namespace cw::ads
