#include "promo/promo_banner.h"

#include "platform/core/log.h"
#include "platform/services/open_url.h"
#include "platform/ui/graphics.h"
#include "promo/shown_thumb.h"

CW_REFLECT(PromoBanner, "PromoBanner") {
    r.field("promoImage", &PromoBanner::promoImage).field("bannerText", &PromoBanner::bannerText);
    r.op("goPromoGame", &PromoBanner::goPromoGame);
}

void PromoBanner::goPromoGame() {
    cw::OpenUrl(link);
    Fetch();
}

void PromoBanner::OnPicked() {
    cw::Log::Write("starting thumb setting : " + thumbURL);
    setThumb();
}

void PromoBanner::setThumb() {
    StartCoroutine(
        ShowThumbWhenComplete(*this, thumbURL, promoImage, bannerText, &promoText, errorPrefix()));
}
