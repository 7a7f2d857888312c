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

// What one VAST document says about one of its ads: either a wrapper pointing at the next
// document, or an inline ad with its creative. Every address it fetches is http or https; the
// click-through is kept as written, and checked when pressed like every address the game opens.
struct VastDocument {
    bool wrapper = false;
    std::string nextUri;                   // wrapper: where the rest of the ad is
    bool followAdditionalWrappers = true;  // wrapper: false when the next must be an InLine
    // wrapper: whether the next document may answer with a pod; when not, only its first
    // stand-alone ad counts
    bool allowMultipleAds = false;
    // wrapper: when the next document has no ad, whether a stand-alone ad of this document may
    // take this one's place
    bool fallbackOnNoAd = false;
    std::vector<std::string> impressions;
    std::vector<std::string> errors;  // <Error> addresses, told the error code when the ad fails
    // Event name -> addresses; the click's are under "clickTracking", the ViewableImpression's
    // under "Viewable", "NotViewable" and "ViewUndetermined". Progress is apart.
    std::map<std::string, std::vector<std::string>> tracking;
    std::vector<ProgressMark> progress;
    ProgressMark skipOffset;   // inline: when the skip control appears; neither time set: never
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

// One <Ad> of a document and its place: `sequence` > 0 in a pod, 0 for a stand-alone ad.
struct VastAd {
    int sequence = 0;
    VastReadResult read;
};

struct VastAdsReadResult {
    bool ok = false;      // the document could be read; its ads may still have failed one by one
    bool noFill = false;  // a well-formed document with no ad in it
    std::vector<std::string> errors;  // no fill: the document's own Error addresses
    std::string error;
    int errorCode = 0;
    std::vector<VastAd> ads;  // in document order, at most `maxAds`
};

// Reads every <Ad> of a document (the first `maxAds`), each as ReadVast reads the first.
VastAdsReadResult ReadVastAds(const std::string& xml, std::size_t maxAds = 16);

// Reads a VAST 2-4 document's first ad; in a VAST 2 one the linear `close` event counts as
// `closeLinear`.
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
