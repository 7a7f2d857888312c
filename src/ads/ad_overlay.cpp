#include "ads/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "ads/admob_ad_listener.h"
#include "platform/ads/ad_sdk.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/i18n/translator.h"
#include "platform/services/app_presence.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/rect_transform.h"

using cw::ads::AdPosition;

CW_REFLECT(AdOverlay, "AdOverlay") {
    r.field("banner", &AdOverlay::banner)
        .field("nativeBanner", &AdOverlay::nativeBanner)
        .field("fullScreen", &AdOverlay::fullScreen)
        .field("creative", &AdOverlay::creative)
        .field("closeButton", &AdOverlay::closeButton)
        .field("countdown", &AdOverlay::countdown)
        .field("skipButton", &AdOverlay::skipButton)
        .field("staticCloseAfter", &AdOverlay::staticCloseAfter)
        .field("videoSeconds", &AdOverlay::videoSeconds);
    r.op("CloseAd", &AdOverlay::CloseAd);
    r.op("SkipAd", &AdOverlay::SkipAd);
}

namespace {

constexpr double kViewableSeconds = 2;  // of a video at least half in view

cw::Vec2 Corner(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return {0.5f, 1.0f};
        case AdPosition::Bottom: return {0.5f, 0.0f};
        case AdPosition::TopLeft: return {0.0f, 1.0f};
        case AdPosition::TopRight: return {1.0f, 1.0f};
        case AdPosition::BottomLeft: return {0.0f, 0.0f};
        case AdPosition::BottomRight: return {1.0f, 0.0f};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 1.0f};
}

void Place(cw::GameObject& o, cw::Vec2 anchor, cw::Vec2 size, bool fullWidth) {
    auto* rect = o.GetComponent<cw::RectTransform>();
    if (!rect) return;
    rect->anchorMin = {fullWidth ? 0.0f : anchor.x, anchor.y};
    rect->anchorMax = {fullWidth ? 1.0f : anchor.x, anchor.y};
    rect->pivot = anchor;
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = {fullWidth ? 0.0f : size.x, size.y};
}

void SetActive(cw::GameObject* o, bool active) {
    if (o && o->activeSelf() != active) o->SetActive(active);
}

}  // namespace

namespace {
// The ad's picture, when it carries a button, opens the advertiser's page.
void OnPress(cw::RawImage* image, std::function<void()> pressed) {
    if (!image) return;
    if (auto* button = image->gameObject()->GetComponent<cw::Button>())
        button->onClick.AddListener(std::move(pressed));
}
}  // namespace

void AdOverlay::Awake() {
    if (closeButton) closeButton->onClick.AddListener([this] { CloseAd(); });
    if (skipButton) skipButton->onClick.AddListener([this] { SkipAd(); });
    OnPress(creative, [this] {
        if (showing_) sdk().Click(ad_);
    });
    OnPress(banner, [this] {
        if (AdmobAdListener* l = AdmobAdListener::instance; l && l->bannerView)
            sdk().Click(l->bannerView->creative());
    });
    OnPress(nativeBanner, [this] {
        if (AdmobAdListener* l = AdmobAdListener::instance; l && l->nativeBannerView)
            sdk().Click(l->nativeBannerView->creative());
    });
    SetActive(fullScreen, false);
    if (skipButton) SetActive(skipButton->gameObject(), false);
    if (banner) SetActive(banner->gameObject(), false);
    if (nativeBanner) SetActive(nativeBanner->gameObject(), false);
}

void AdOverlay::LateUpdate() {
    AdmobAdListener* listener = AdmobAdListener::instance;
    ShowBanner(banner, listener ? listener->bannerView : nullptr, bannerDrawn_);
    ShowBanner(nativeBanner, listener ? listener->nativeBannerView : nullptr, nativeDrawn_);
    FollowFullScreen();
}

void AdOverlay::ShowBanner(cw::RawImage* image, const std::shared_ptr<cw::ads::BannerView>& view,
                           std::shared_ptr<cw::ads::BannerView>& drawn) {
    if (!image) return;
    const bool visible = view && view->IsVisible();
    SetActive(image->gameObject(), visible);
    if (!visible) return;
    // A view loads once; its picture is read the first time it is drawn.
    if (drawn != view) {
        image->SetRuntimeImage(view->creative().creative);
        drawn = view;
    }
    const cw::ads::AdSize size = view->size();
    Place(*image->gameObject(), Corner(view->position()),
          {static_cast<float>(size.width), static_cast<float>(size.height)}, size.fullWidth);
}

void AdOverlay::FollowFullScreen() {
    AdmobAdListener* listener = AdmobAdListener::instance;
    std::shared_ptr<cw::ads::FullScreenAd> now;
    Kind kind = Kind::Static;
    if (listener) {
        if (listener->interstitialStatic && listener->interstitialStatic->IsShowing()) {
            now = listener->interstitialStatic;
        } else if (listener->interstitialVideo && listener->interstitialVideo->IsShowing()) {
            now = listener->interstitialVideo;
            kind = Kind::Video;
        } else if (listener->rewardBasedVideo && listener->rewardBasedVideo->IsShowing()) {
            now = listener->rewardBasedVideo;
            kind = Kind::Rewarded;
        }
    }
    if (now != showing_) {
        if (showing_) EndAd();  // gone without the overlay's close: ended by its owner
        showing_ = now;
        kind_ = kind;
        BeginAd();
    }
    SetActive(fullScreen, showing_ != nullptr);
    if (!showing_) return;

    // Out of focus the ad stands still, as a player's does when its page is hidden.
    auto& presence = gameObject()->world().context().Get<cw::AppPresence>();
    if (const bool away = !presence.focused(); away != paused_) {
        paused_ = away;
        Track(away ? "pause" : "resume");
    }
    if (const bool muted = cw::PlayerSettings::Current().Get(cw::Setting::MasterVolume) == 0;
        muted != muted_) {
        muted_ = muted;
        Track(muted ? "mute" : "unmute");
    }
    if (!paused_) shownFor_ += gameObject()->world().clock().unscaledDeltaTime;
    if (video_ && creative && video_->FrameAt(shownFor_, frame_))
        creative->SetRuntimePixels(frame_);
    if (creative && fullScreen) {
        // The picture as large as fits in nine tenths of the screen, its shape kept.
        const auto* frame = fullScreen->GetComponent<cw::RectTransform>();
        const cw::Rect area = frame ? frame->WorldRect() : cw::Rect{0, 0, 800, 450};
        const float w = ad_.width > 0 ? static_cast<float>(ad_.width) : 320.0f;
        const float h = ad_.height > 0 ? static_cast<float>(ad_.height) : 480.0f;
        const float scale = std::min(area.width * 0.9f / w, area.height * 0.9f / h);
        Place(*creative->gameObject(), {0.5f, 0.5f}, {w * scale, h * scale}, false);
    }
    // Full screen, the whole ad is in view: two seconds of it played make it viewable.
    if (!viewTold_ && shownFor_ >= kViewableSeconds) TellViewability(true);

    const double length = CurrentLength();
    const std::vector<double> following = showing_->followingSeconds();
    const double left = std::max(0.0, length - shownFor_);
    double podLeft = left;
    for (double seconds : following) podLeft += LengthOf(seconds);
    if (kind_ != Kind::Static) {
        // Quartiles of the play time, each once.
        static const char* kQuartiles[] = {"firstQuartile", "midpoint", "thirdQuartile"};
        while (quartilesSent_ < 3 && shownFor_ >= length * (quartilesSent_ + 1) / 4.0)
            Track(kQuartiles[quartilesSent_++]);
        // Progress marks at their offsets, each once.
        for (std::size_t i = 0; i < ad_.progress.size(); ++i) {
            const cw::ads::ProgressMark& mark = ad_.progress[i];
            const double due = mark.seconds >= 0 ? mark.seconds : mark.fraction * length;
            if (progressSent_[i] || shownFor_ < due) continue;
            progressSent_[i] = true;
            sdk().Track({mark.uri}, {.assetUri = ad_.mediaUri, .adPlayhead = shownFor_});
        }
    }
    // The last ad of a rewarded pod earns the reward; every other ad played out is complete.
    const bool last = following.empty();
    if (kind_ == Kind::Rewarded && last && left <= 0 && !rewarded_) {
        rewarded_ = true;
        static_cast<cw::ads::RewardedAd&>(*showing_).EarnReward();
    }
    if (kind_ != Kind::Static && !(kind_ == Kind::Rewarded && last) && left <= 0 &&
        quartilesSent_ == 3) {
        Track("complete");
        quartilesSent_ = 4;
    }
    if (!last && left <= 0) {
        EndAd();
        if (showing_->NextInPod()) BeginAd();
        return;
    }
    // A rewarded ad may be closed at any time, giving up the reward; an interstitial once its
    // countdown has run out.
    if (closeButton) closeButton->interactable = kind_ == Kind::Rewarded || podLeft <= 0;
    if (skipButton) SetActive(skipButton->gameObject(), MaySkip());
    if (countdown) {
        const int seconds = static_cast<int>(std::ceil(podLeft));
        const std::string n = std::to_string(seconds);
        if (kind_ == Kind::Rewarded && podLeft > 0)
            countdown->SetFormatted(cw::Msg("Reward in {0}"), {n});
        else if (kind_ == Kind::Rewarded) countdown->text = cw::Msg("Reward earned");
        else if (podLeft > 0) countdown->SetFormatted(cw::Msg("Close in {0}"), {n});
        else countdown->text = "";
    }
}

bool AdOverlay::MaySkip() const {
    if (!showing_) return false;
    const cw::ads::ProgressMark& skip = ad_.skipOffset;
    const double length = CurrentLength();
    if (skip.seconds < 0 && skip.fraction < 0) return false;
    const double from = skip.seconds >= 0 ? skip.seconds : skip.fraction * length;
    return shownFor_ >= from && shownFor_ < length;
}

// A creative that did not decode as a film plays as long as a picture of its kind.
double AdOverlay::CurrentLength() const { return LengthOf(video_ ? ad_.seconds : 0); }

double AdOverlay::LengthOf(double seconds) const {
    if (seconds > 0) return seconds;
    return kind_ == Kind::Static ? staticCloseAfter : videoSeconds;
}

void AdOverlay::BeginAd() {
    shownFor_ = 0;
    quartilesSent_ = 0;
    rewarded_ = false;
    paused_ = false;
    muted_ = false;
    viewTold_ = false;
    ad_ = showing_ ? showing_->creative() : cw::ads::ResolvedAd{};
    progressSent_.assign(ad_.progress.size(), false);
    if (skipButton) SetActive(skipButton->gameObject(), false);
    StartCreative();
}

void AdOverlay::EndAd() {
    if (!viewTold_) TellViewability(false);
}

void AdOverlay::TellViewability(bool reached) {
    viewTold_ = true;
    const bool canTell = gameObject()->world().context().Get<cw::AppPresence>().canTell();
    Track(!canTell ? "ViewUndetermined" : reached ? "Viewable" : "NotViewable");
}

cw::ads::AdSdk& AdOverlay::sdk() { return gameObject()->world().context().Get<cw::ads::AdSdk>(); }

void AdOverlay::StartCreative() {
    video_.reset();
    if (!showing_) return;
    if (ad_.mediaType.rfind("video/", 0) == 0) {
        // Checked when it loaded; opening it again can still fail only for want of memory.
        std::string error;
        video_ = cw::media::VideoDecoder::Open(ad_.creative, cw::media::VideoLimits{}, error);
        if (!video_) {
            cw::Log::Write("Video ad cannot play: " + error);
            sdk().ReportError(ad_, 405);
        }
        if (video_ && creative && video_->FrameAt(0, frame_)) creative->SetRuntimePixels(frame_);
        return;
    }
    if (creative) creative->SetRuntimeImage(ad_.creative);
}

void AdOverlay::Track(const char* event) {
    auto it = ad_.tracking.find(event);
    if (it == ad_.tracking.end() || it->second.empty()) return;
    sdk().Track(it->second, {.assetUri = ad_.mediaUri, .adPlayhead = shownFor_});
}

void AdOverlay::CloseAd() {
    if (!showing_) return;
    if (kind_ == Kind::Rewarded && !rewarded_) Track("skip");
    EndAd();
    showing_->Close();
    showing_.reset();
    video_.reset();
    SetActive(fullScreen, false);
}

void AdOverlay::SkipAd() {
    if (!MaySkip()) return;
    EndAd();
    if (showing_->Skip()) {
        BeginAd();
        return;
    }
    showing_.reset();
    video_.reset();
    SetActive(fullScreen, false);
}
