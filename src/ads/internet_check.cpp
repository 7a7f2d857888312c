#include "ads/internet_check.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "ads/mediation_initialization.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"
#include "platform/services/http_client.h"
#include "platform/services/pending_request.h"
#include "platform/settings/settings.h"

InternetCheck* InternetCheck::Instance = nullptr;

CW_REFLECT(InternetCheck, "InternetCheck") {
    r.field("maxInternetCheckTimer", &InternetCheck::maxInternetCheckTimer)
        .field("isInternetAvailable", &InternetCheck::isInternetAvailable)
        .field("initializeMediation", &InternetCheck::initializeMediation)
        .field("initializeAdController", &InternetCheck::initializeAdController);
    r.op("CheckInternetAvailablity", &InternetCheck::CheckInternetAvailablity);
}

InternetCheck::InternetCheck() { Instance = this; }

InternetCheck::~InternetCheck() {
    if (Instance == this) Instance = nullptr;
}

void InternetCheck::Awake() {
    Instance = this;
    cw::Time::setTimeScale(1);
    CheckInternetAvailablity();
}

void InternetCheck::CheckInternetAvailablity() { StartCoroutine(CheckForInternetAvailability()); }

cw::Routine InternetCheck::CheckForInternetAvailability() {
    cw::HttpOptions options;
    options.timeoutSeconds = std::max(1, maxInternetCheckTimer);
    options.maxBytes = kMaxProbeBytes;
    const std::string url = cw::Settings::Current().Get(kProbeUrlSetting, kDefaultProbeUrl);

    auto answer = std::make_shared<std::optional<bool>>();
    cw::HttpClient& http = gameObject()->world().context().Get<cw::HttpClient>();
    cw::PendingRequest pending(
        http, http.Get(url, options, [answer](const cw::HttpResult& r) { *answer = r.ok; }));
    // Not `until` with a capturing lambda: this compiler (GCC 12) destroys the temporaries of a
    // co_await expression twice, which released `answer` one time too many and left the
    // routine reading freed memory.
    while (!answer->has_value()) co_await cw::next_frame();
    pending.answered();
    Finish(**answer);
}

void InternetCheck::Finish(bool online) {
    auto* mediation = gameObject()->GetComponent<MediationInitialization>();
    if (!online) {
        cw::Log::Write("------No Internet------");
        isInternetAvailable = false;
        if (!initializeAdController) {
            if (mediation) mediation->initializeAdController();
            initializeAdController = true;
        }
    } else {
        isInternetAvailable = true;
        cw::Log::Write("------Internet Available------");
        // The probes still waiting are answered by this one. This routine is stopped too, but
        // runs to the end of its current step.
        StopAllCoroutines();
        if (!initializeMediation) {
            if (mediation) mediation->InitializeAdmobMediation();
            initializeMediation = true;
        }
    }
    cw::Analytics::Shared().CustomEvent(
        "Ads_Analysis",
        {{cw::Device::Version(), std::string("Net_") + (isInternetAvailable ? "True" : "False")}});
}
