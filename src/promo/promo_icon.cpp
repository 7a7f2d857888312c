#include "promo/promo_icon.h"

#include "platform/core/log.h"
#include "platform/services/open_url.h"
#include "platform/ui/graphics.h"
#include "promo/shown_thumb.h"

CW_REFLECT(PromoIcon, "PromoIcon") {
    r.field("promoImage", &PromoIcon::promoImage).field("gameName", &PromoIcon::gameName);
    r.op("goPromoGame", &PromoIcon::goPromoGame);
}

void PromoIcon::goPromoGame() {
    cw::OpenUrl(link);
    Fetch();
}

void PromoIcon::OnPicked() {
    cw::Log::Write("starting thumb setting : " + thumbURL);
    setThumb();
}

void PromoIcon::setThumb() {
    StartCoroutine(
        ShowThumbWhenComplete(*this, thumbURL, promoImage, gameName, &promoText, errorPrefix()));
}
