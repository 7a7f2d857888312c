#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Reading the promotion feed: an XML document of the maker's games,
//   <games><count id="3"/><game id="1"><promoText>..</promoText><thumbURL>..</thumbURL>
//   <Link>..</Link></game>...</games>
// and picking the next game of the rotation from it.
namespace promo {

// Largest feed accepted; a longer answer ends the fetch with an error.
inline constexpr std::size_t kMaxFeedBytes = 256 * 1024;
// Longest text kept from a game's promoText (cut at a character boundary), and longest address
// (a longer one is dropped, which fails like a bad address).
inline constexpr std::size_t kMaxTextBytes = 256;
inline constexpr std::size_t kMaxUrlBytes = 2048;

struct PromoGame {
    std::string promoText;
    std::string thumbURL;
    std::string link;
};

struct FeedPick {
    // countAds after the feed's count elements (unchanged when it has none).
    int countAds = 0;
    // Whether the turn was advanced: the count elements were all read.
    bool advanced = false;
    // The games whose id is the picked number, in document order, up to and including the
    // first that is the running app.
    std::vector<PromoGame> matches;
    bool lastIsThisApp = false;
    // The "games/game" elements read; none in a whole feed means there is nothing to show.
    int games = 0;
    // Why processing ended early; empty when the whole feed was read.
    std::string error;
};

// Processes one feed: reads "games/count" (the last count wins), then advances `pickGame`
// (1, 2, .., countAds, 1, ..) and walks "games/game" for the picked number. A game whose Link
// contains `appId` is this app. A malformed document, a missing or bad id, or a picked game
// without its three children ends processing at that point; what was found before stays.
FeedPick ReadFeed(std::string_view xml, int countAds, double& pickGame, std::string_view appId);

// A decimal whole number in the 16-bit signed range, with optional sign and surrounding
// whitespace; false for anything else.
bool ParseInt16(std::string_view text, int& out);

}  // namespace promo
