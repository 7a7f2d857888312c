// libFuzzer target for the promotion feed reader: any bytes as a feed, read twice in a row as
// two widgets of one class would. The reader must never crash, hang or pick outside the rules:
// after an advanced turn the pick lies in 1..max(count, 1).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "promo/promo_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    double pick = 0;
    int count = 3;
    for (int round = 0; round < 2; ++round) {
        const promo::FeedPick result = promo::ReadFeed(xml, count, pick, "com.cranework.game");
        count = result.countAds;
        if (result.advanced && (pick < 1 || pick > (count > 1 ? count : 1))) std::abort();
        if (!result.advanced && round == 0 && pick != 0) std::abort();
        for (const auto& game : result.matches)
            if (game.promoText.size() > promo::kMaxTextBytes ||
                game.thumbURL.size() > promo::kMaxUrlBytes ||
                game.link.size() > promo::kMaxUrlBytes)
                std::abort();
    }
    return 0;
}
