#pragma once

#include <string>

#include "platform/core/component.h"

// The consent screen: asks once, remembers the answer, then hands over to the next scene in
// build order.
class PrivacyPolicyController : public cw::Behaviour {
    CW_COMPONENT(PrivacyPolicyController, cw::Behaviour)
public:
    static constexpr const char* kPolicyAgreedKey = "PolicyAgreed";
    static constexpr const char* kPolicyLinkSetting = "privacy_policy_url";

    // The privacy-policy page, from the installation's settings.
    static std::string PrivacyPolicyLink();

    void Start() override;

    void OnClickContinueButton();
    void OnClickQuitButton();
    void OnClickPrivayButton();

private:
    void LoadNextScene();
};
