#include "platform/ads/full_screen_ad.h"

#include <atomic>
#include <mutex>

#include "platform/ads/ad_sdk.h"

namespace cw::ads {

struct FullScreenAd::State {
    std::atomic<bool> destroyed{false};
    std::atomic<bool> loaded{false};
    std::atomic<bool> showing{false};
    std::atomic<bool> rewarded{false};
    std::atomic<unsigned> generation{0};  // bumped by every load, so a stale load is dropped
    mutable std::mutex mutex;
    ResolvedAd ad;                 // under mutex: the current one
    std::vector<ResolvedAd> more;  // under mutex: the rest of the pod, in play order
};

namespace {

std::vector<std::string> Hits(const ResolvedAd& ad, const std::string& event) {
    const auto found = ad.tracking.find(event);
    return found == ad.tracking.end() ? std::vector<std::string>{} : found->second;
}

// An ad taking the screen is told as its impressions and its start.
std::vector<std::string> OpeningHits(const ResolvedAd& ad) {
    std::vector<std::string> hits = ad.impressions;
    for (const auto& uri : Hits(ad, "start")) hits.push_back(uri);
    return hits;
}

}  // namespace

FullScreenAd::FullScreenAd(AdSdk& sdk, std::string unitId)
    : sdk_(&sdk), unitId_(std::move(unitId)), state_(std::make_shared<State>()) {}

FullScreenAd::~FullScreenAd() {
    if (state_) state_->destroyed = true;
}

void FullScreenAd::Notify(std::function<void()> notify) {
    if (!sdk_) return;
    sdk_->Post([state = state_, notify = std::move(notify)] {
        if (!state->destroyed) notify();
    });
}

void FullScreenAd::TrackEvent(const std::string& event) {
    std::vector<std::string> hits;
    MacroValues values;
    {
        std::lock_guard lock(state_->mutex);
        hits = Hits(state_->ad, event);
        values.assetUri = state_->ad.mediaUri;
    }
    sdk_->Track(std::move(hits), std::move(values));
}

void FullScreenAd::LoadAd(const AdRequest&) {
    if (!sdk_ || state_->destroyed) return;
    state_->loaded = false;
    const unsigned generation = ++state_->generation;
    const std::string url = sdk_->UnitUrl(unitId_);
    AdSdk* sdk = sdk_;
    auto state = state_;
    auto loaded = OnAdLoaded;
    auto failed = OnAdFailedToLoad;
    auto report = [state, generation, loaded, failed](ResolveResult r) {
        if (state->destroyed || state->generation != generation) return;
        if (!r.ok) {
            if (failed) failed(AdError{r.error});
            return;
        }
        {
            std::lock_guard lock(state->mutex);
            state->ad = std::move(r.ad);
            state->more = std::move(r.more);
        }
        state->loaded = true;
        if (loaded) loaded();
    };
    sdk_->Post([sdk, state, url, report] {
        if (state->destroyed) return;
        if (url.empty()) report(ResolveResult{false, {}, "the SDK has no ad server"});
        else sdk->Resolve(url, report);
    });
}

bool FullScreenAd::IsLoaded() const { return state_ && state_->loaded && !state_->destroyed; }

bool FullScreenAd::IsShowing() const { return state_ && state_->showing; }

void FullScreenAd::Show() {
    if (!IsLoaded() || state_->showing) return;
    state_->loaded = false;  // shown once
    state_->showing = true;
    state_->rewarded = false;
    std::vector<std::string> hits;
    MacroValues values{.adPlayhead = 0};
    {
        std::lock_guard lock(state_->mutex);
        hits = OpeningHits(state_->ad);
        values.assetUri = state_->ad.mediaUri;
    }
    sdk_->Track(std::move(hits), std::move(values));
    Notify([opening = OnAdOpening] {
        if (opening) opening();
    });
}

void FullScreenAd::Close() {
    if (!state_ || !state_->showing.exchange(false)) return;
    TrackEvent("closeLinear");
    Notify([closed = OnAdClosed] {
        if (closed) closed();
    });
}

bool FullScreenAd::NextInPod() {
    if (!state_ || !state_->showing) return false;
    std::vector<std::string> hits;
    MacroValues values{.adPlayhead = 0};
    {
        std::lock_guard lock(state_->mutex);
        if (state_->more.empty()) return false;
        state_->ad = std::move(state_->more.front());
        state_->more.erase(state_->more.begin());
        hits = OpeningHits(state_->ad);
        values.assetUri = state_->ad.mediaUri;
    }
    sdk_->Track(std::move(hits), std::move(values));
    return true;
}

bool FullScreenAd::Skip() {
    if (!state_ || !state_->showing) return false;
    TrackEvent("skip");
    if (NextInPod()) return true;
    state_->showing = false;
    Notify([closed = OnAdClosed] {
        if (closed) closed();
    });
    return false;
}

std::vector<double> FullScreenAd::followingSeconds() const {
    std::vector<double> out;
    if (!state_) return out;
    std::lock_guard lock(state_->mutex);
    for (const ResolvedAd& ad : state_->more) out.push_back(ad.seconds);
    return out;
}

void FullScreenAd::Destroy() {
    if (!state_) return;
    state_->destroyed = true;
    state_->showing = false;
    state_->loaded = false;
}

ResolvedAd FullScreenAd::creative() const {
    if (!state_) return {};
    std::lock_guard lock(state_->mutex);
    return state_->ad;
}

void RewardedAd::EarnReward() {
    if (!state_ || !state_->showing || state_->rewarded.exchange(true)) return;
    TrackEvent("complete");
    Notify([earned = OnUserEarnedReward] {
        if (earned) earned(Reward{});
    });
}

}  // namespace cw::ads
