#pragma once

#include "promo/promo_widget.h"

namespace cw {
class RawImage;
class Text;
}  // namespace cw

// An icon with the promoted game's picture and name; pressing it opens the game's page and
// fetches the next game of the rotation.
class PromoIcon : public PromoWidget {
    CW_COMPONENT(PromoIcon, PromoWidget)
public:
    cw::RawImage* promoImage = nullptr;
    cw::Text* gameName = nullptr;

    void goPromoGame();
    void setThumb() override;

protected:
    const char* errorPrefix() const override { return "ICON ERROR: "; }
    const char* matchText() const override { return "ICON name matched"; }
    void OnPicked() override;
};
