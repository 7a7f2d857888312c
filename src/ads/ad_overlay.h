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
//
// A pod plays ad after ad, each as long as it lasts; the countdown is the pod's. A skippable ad
// shows its skip control from its skip offset on. While the app is out of focus the ad stands
// still (told as pause and resume); the game's master volume at 0 is the ad muted (told as mute
// and unmute, also when it starts so). Each ad says once whether it was viewable: full screen,
// that is 2 s of it played; not viewable when it ends before; undetermined where no window on
// screen can tell.
class AdOverlay : public cw::Behaviour {
    CW_COMPONENT(AdOverlay, cw::Behaviour)
public:
    cw::RawImage* banner = nullptr;
    cw::RawImage* nativeBanner = nullptr;
    cw::GameObject* fullScreen = nullptr;  // the backdrop; its children below
    cw::RawImage* creative = nullptr;
    cw::Button* closeButton = nullptr;
    cw::Text* countdown = nullptr;
    cw::Button* skipButton = nullptr;  // shown once the ad may be skipped

    float staticCloseAfter = 3;  // seconds until a static interstitial can be closed
    float videoSeconds = 5;      // play time of a video-format ad whose creative is a picture

    void Awake() override;
    void LateUpdate() override;

    // The close control: the showing ad goes off screen and reports its close.
    void CloseAd();
    // The skip control: the showing ad ends, reports its skip, and the pod's next one plays.
    void SkipAd();

private:
    enum class Kind { Static, Video, Rewarded };
    void ShowBanner(cw::RawImage* image, const std::shared_ptr<cw::ads::BannerView>& view,
                    std::shared_ptr<cw::ads::BannerView>& drawn);
    void FollowFullScreen();
    void StartCreative();
    // The pod's current ad from its start: its creative and the overlay's count of it.
    void BeginAd();
    // The current ad leaves the screen: its viewability is told when still open.
    void EndAd();
    void TellViewability(bool reached);
    // The play time of an ad whose creative lasts `seconds`; 0 (a picture) takes the overlay's
    // own time for its kind.
    double LengthOf(double seconds) const;
    double CurrentLength() const;  // the showing ad's
    // The showing ad is past its skip offset and not yet over.
    bool MaySkip() const;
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
    bool paused_ = false;    // the app is out of focus
    bool muted_ = false;     // as last told
    bool viewTold_ = false;  // the current ad's viewability
};
