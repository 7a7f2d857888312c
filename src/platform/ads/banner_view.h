#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_resolver.h"
#include "platform/ads/ad_types.h"

namespace cw::ads {

class AdSdk;

// A banner ad placed at a screen position. It comes on screen by itself once its creative has
// loaded; Show and Hide then switch it on and off without a new load. Notifications run on the
// SDK's worker thread; set them before LoadAd.
class BannerView {
public:
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;

    BannerView(AdSdk& sdk, std::string unitId, AdSize size, AdPosition position);
    virtual ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    virtual void Show();
    virtual void Hide();
    void SetPosition(AdPosition position);
    void Destroy();

    bool IsLoaded() const;
    // On screen: loaded, not hidden, not destroyed.
    virtual bool IsVisible() const;
    AdSize size() const { return size_; }
    AdPosition position() const;
    const std::string& unitId() const { return unitId_; }
    ResolvedAd creative() const;

protected:
    BannerView() = default;  // a stand-in with no SDK behind it

private:
    struct State;
    AdSdk* sdk_ = nullptr;
    std::string unitId_;
    AdSize size_;
    std::shared_ptr<State> state_;
};

}  // namespace cw::ads
