#pragma once

#include <memory>
#include <vector>

#include "platform/ads/ad_sdk.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/core/component.h"
#include "platform/media/video_decoder.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"

// Draws the listener's ads above the game's own UI, on a canvas that sorts above every other and
// is kept across scenes with the listener: each banner view at its size and screen position
// while it is on screen, and the full-screen ad that is showing, over a backdrop that takes
// every press, with its close control and countdown; a video creative plays as the picture. A
// press on an ad opens the advertiser's page. Lengths
// are in the canvas's units, so ads scale with the screen like the rest of the UI. Its clock is
// real time: the game stands still behind an interstitial.
class AdOverlay : public cw::Behaviour {
    CW_COMPONENT(AdOverlay, cw::Behaviour)
public:
    cw::RawImage* banner = nullptr;
    cw::RawImage* nativeBanner = nullptr;
    cw::GameObject* fullScreen = nullptr;  // the backdrop; its children below
    cw::RawImage* creative = nullptr;
    cw::Button* closeButton = nullptr;
    cw::Text* countdown = nullptr;

    float staticCloseAfter = 3;  // seconds until a static interstitial can be closed
    float videoSeconds = 5;      // play time of a video-format ad whose creative is a picture

    void Awake() override;
    void LateUpdate() override;

    // The close control: the showing ad goes off screen and reports its close.
    void CloseAd();

private:
    enum class Kind { Static, Video, Rewarded };
    void ShowBanner(cw::RawImage* image, const std::shared_ptr<cw::ads::BannerView>& view,
                    std::shared_ptr<cw::ads::BannerView>& drawn);
    void FollowFullScreen();
    void StartCreative();
    void Track(const char* event);
    cw::ads::AdSdk& sdk();

    std::shared_ptr<cw::ads::BannerView> bannerDrawn_, nativeDrawn_;
    std::shared_ptr<cw::ads::FullScreenAd> showing_;
    Kind kind_ = Kind::Static;
    cw::ads::ResolvedAd ad_;  // the showing ad's creative and tracking addresses
    std::unique_ptr<cw::media::VideoDecoder> video_;  // while a video creative plays
    cw::render::ImageRGBA frame_;
    double shownFor_ = 0;  // real seconds on screen
    int quartilesSent_ = 0;
    std::vector<bool> progressSent_;  // by ad_.progress
    bool rewarded_ = false;
};
