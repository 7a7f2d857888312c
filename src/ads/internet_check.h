#pragma once

#include <string>

#include "platform/core/component.h"

// The connectivity probe: one HTTP GET of a web page when the app starts. Its result gates
// every ad load, and its first success starts the advertising SDK through the
// MediationInitialization on the same object.
class InternetCheck : public cw::Behaviour {
    CW_COMPONENT(InternetCheck, cw::Behaviour)
public:
    static InternetCheck* Instance;

    // The probe address's setting, and the address used when no setting gives one.
    static constexpr const char* kProbeUrlSetting = "probe_url";
    static constexpr const char* kDefaultProbeUrl = "https://www.gstatic.com/generate_204";
    // A probe page is small; a larger answer is cut off and counts as no answer.
    static constexpr std::size_t kMaxProbeBytes = 1024 * 1024;

    int maxInternetCheckTimer = 6;  // seconds; values below 1 count as 1, so a probe always ends
    bool isInternetAvailable = false;
    bool initializeMediation = false;
    bool initializeAdController = false;

    InternetCheck();
    ~InternetCheck() override;
    void Awake() override;

    // Starts one more probe on this component.
    void CheckInternetAvailablity();
    cw::Routine CheckForInternetAvailability();

private:
    void Finish(bool online);
};
