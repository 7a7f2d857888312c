#pragma once

#include <string>

#include "platform/core/component.h"
#include "promo/promo_feed.h"

namespace cw {
class CanvasGroup;
}

// What the three promotion widgets share: the feed addresses, the picked game, and the fetch
// that reads the feed and picks the next game of the rotation. The rotation's turn is kept per
// widget class for the whole run (see PromoTurn), so every icon advances the same counter.
class PromoWidget : public cw::Behaviour {
    CW_COMPONENT(PromoWidget, cw::Behaviour)
public:
    // The maker's promotion server; feed addresses that are plain file names are read from it.
    static constexpr const char* kHostSetting = "promo_host";
    static constexpr int kFeedTimeoutSeconds = 10;
    // Logged after the widget's error prefix for a feed without any "games/game" element.
    static constexpr const char* kNoGamesText = "the feed holds no games/game element";

    int countAds = 3;
    std::string promoText;
    std::string thumbURL;
    std::string link;
    std::string crossPromoXMLUrlAndroid = "Int_Velk_Google.xml";
    std::string crossPromoXMLUrlIOS = "Int_Velk_Apple.xml";
    std::string crossPromoXMLUrlWeb = "Int_Velk_Google.xml";

    void Start() override;

    // The feed address for the platform the app runs on, resolved against the host setting.
    std::string FeedAddress() const;
    // The number of the game this widget class picked last; 0 until its first feed.
    double pickGame() const;

    // The thumbnail routine of the picked game.
    virtual void setThumb() {}

protected:
    // Runs the fetch routine from its first step. A refetch because the picked game was this
    // app counts towards the bound on such refetches in a row.
    void Fetch(bool becauseThisApp = false);
    cw::CanvasGroup* group() const;
    void SetVisible(bool visible);

    // The widget's log texts: the prefix of its error lines, and the line for a picked game
    // that is this app.
    virtual const char* errorPrefix() const { return "PROMO ERROR: "; }
    virtual const char* matchText() const { return "promo name matched"; }
    // The steps of the fetch before the feed is requested.
    virtual void BeforeFetch() { SetVisible(false); }
    // A game other than this app was picked; the picked values are set.
    virtual void OnPicked();
    // The whole feed was processed without error.
    virtual void OnFeedProcessed() {}

private:
    cw::Routine FetchRoutine(bool becauseThisApp);
    void Apply(const promo::FeedPick& pick);

    int thisAppRefetches_ = 0;  // in a row; bounded by countAds
};
