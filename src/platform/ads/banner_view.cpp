#include "platform/ads/banner_view.h"

#include <atomic>
#include <mutex>

#include "platform/ads/ad_sdk.h"

namespace cw::ads {

struct BannerView::State {
    std::atomic<bool> destroyed{false};
    std::atomic<bool> loaded{false};
    std::atomic<bool> hidden{false};
    std::atomic<AdPosition> position{AdPosition::Top};
    mutable std::mutex mutex;
    ResolvedAd ad;  // under mutex
};

BannerView::BannerView(AdSdk& sdk, std::string unitId, AdSize size, AdPosition position)
    : sdk_(&sdk), unitId_(std::move(unitId)), size_(size), state_(std::make_shared<State>()) {
    state_->position = position;
}

BannerView::~BannerView() {
    if (state_) state_->destroyed = true;
}

void BannerView::LoadAd(const AdRequest&) {
    if (!sdk_ || state_->destroyed) return;
    const std::string url = sdk_->UnitUrl(unitId_);
    AdSdk* sdk = sdk_;
    auto state = state_;
    auto loaded = OnAdLoaded;
    auto failed = OnAdFailedToLoad;
    auto report = [sdk, state, loaded, failed](ResolveResult r) {
        if (state->destroyed) return;
        if (!r.ok) {
            if (failed) failed(AdError{r.error});
            return;
        }
        std::vector<std::string> impressions = r.ad.impressions;
        {
            std::lock_guard lock(state->mutex);
            state->ad = std::move(r.ad);
        }
        state->loaded = true;
        sdk->Track(std::move(impressions));
        if (loaded) loaded();
    };
    sdk_->Post([sdk, state, url, report] {
        if (state->destroyed) return;
        if (url.empty()) report(ResolveResult{false, {}, "the SDK has no ad server"});
        else sdk->Resolve(url, report);
    });
}

void BannerView::Show() {
    if (state_) state_->hidden = false;
}
void BannerView::Hide() {
    if (state_) state_->hidden = true;
}
void BannerView::SetPosition(AdPosition position) {
    if (state_) state_->position = position;
}
void BannerView::Destroy() {
    if (state_) state_->destroyed = true;
}

bool BannerView::IsLoaded() const { return state_ && state_->loaded && !state_->destroyed; }
bool BannerView::IsVisible() const { return IsLoaded() && !state_->hidden; }
AdPosition BannerView::position() const {
    return state_ ? state_->position.load() : AdPosition::Top;
}

ResolvedAd BannerView::creative() const {
    if (!state_) return {};
    std::lock_guard lock(state_->mutex);
    return state_->ad;
}

}  // namespace cw::ads
