#pragma once

// The advertising SDK's ad objects as the game holds them: a banner view that can be shown and
// hidden, and full-screen ads whose loaded state is the SDK's own.
class AdBannerView {
public:
    virtual ~AdBannerView() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class AdFullScreen {
public:
    virtual ~AdFullScreen() = default;
    virtual bool IsLoaded() const = 0;
};
