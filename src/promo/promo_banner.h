#pragma once

#include "promo/promo_widget.h"

namespace cw {
class RawImage;
class Text;
}  // namespace cw

// A banner with the promoted game's picture and a text line; pressing it opens the game's page
// and fetches the next game of the rotation.
class PromoBanner : public PromoWidget {
    CW_COMPONENT(PromoBanner, PromoWidget)
public:
    cw::RawImage* promoImage = nullptr;
    cw::Text* bannerText = nullptr;

    void goPromoGame();
    void setThumb() override;

protected:
    const char* errorPrefix() const override { return "Zento icon ERROR: "; }
    const char* matchText() const override { return "zento icon name matched"; }
    void OnPicked() override;
};
