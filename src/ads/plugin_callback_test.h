#pragma once

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"
#include "platform/ui/graphics.h"

// The ads test panel's callback log: subscribes to the ad controller's four lists when created
// and logs what each tells it; shows the seconds from launch until the panel is first enabled.
class PluginCallBackTest : public cw::Behaviour {
    CW_COMPONENT(PluginCallBackTest, cw::Behaviour)
public:
    static PluginCallBackTest* instance;

    cw::PrefabRef noVideoDialog;  // the no-video dialog's template
    cw::Text* timer = nullptr;
    float timeSpan = 0;
    int val = 20;

    PluginCallBackTest();
    ~PluginCallBackTest() override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;

    void LoadScene() {}
    void GaveReward();
    void CancelRewardedAd();
    void NoRewardedVideo();
    void promptReviewDialog() {}
};
