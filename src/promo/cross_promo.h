#pragma once

#include <memory>

#include "promo/promo_thumb.h"
#include "promo/promo_widget.h"

namespace cw {
class Canvas;
class RawImage;
class Text;
}  // namespace cw

// A full-screen panel on a canvas of its own with the promoted game's large picture and title.
// It stays hidden until showZentoAds() and is closed by the player; each close fetches the next
// game of the rotation.
class CrossPromo : public PromoWidget {
    CW_COMPONENT(CrossPromo, PromoWidget)
public:
    cw::Canvas* thisCanv = nullptr;
    cw::Text* txtTitle = nullptr;
    cw::RawImage* imgPromo512 = nullptr;
    std::shared_ptr<ThumbDownload> www;  // not reflected: a run-time download
    bool network = false;

    void goPromoGame();
    void closePromoGame();
    void showZentoAds();
    void requestZentoAds();
    void setThumb() override;

protected:
    const char* errorPrefix() const override { return "Zento Interstitial ERROR: "; }
    const char* matchText() const override { return "name matched intersitial"; }
    void BeforeFetch() override;
    void OnFeedProcessed() override { network = true; }

private:
    cw::Routine ThumbRoutine(std::string url, std::shared_ptr<ThumbDownload> into);
};
