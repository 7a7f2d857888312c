#pragma once

#include <string>

#include "platform/core/component.h"

// The one way the ad code reports what it showed to the analytics service, behind a switch that
// picks whether events go out. Persistent: it lives from the first scene to the end of the run.
class QuorAnalysisManager : public cw::Behaviour {
    CW_COMPONENT(QuorAnalysisManager, cw::Behaviour)
public:
    enum class AnalyticsType {
        DEFAULT_SERVICE = 0,
        ALT_SERVICE_A = 1,
        ALT_SERVICE_B = 2,
        NONE = 3
    };

    // The most recently created manager; empty while none exists.
    static QuorAnalysisManager* Instance;

    AnalyticsType analyticsType = AnalyticsType::DEFAULT_SERVICE;

    QuorAnalysisManager();
    ~QuorAnalysisManager() override;
    void Awake() override;
    void OnEnable() override;

    // "Ads_Analysis" with one parameter: the app's version -> `adType`.
    void AdAnalysis(const std::string& adType);
    void CustomeAdAnalysis(const std::string& adType);
    // "Mini_Events" with one parameter: "Events" -> `eventType`.
    void miniEvents(const std::string& eventType);

private:
    void Send(const std::string& name, const std::string& parameter, const std::string& value);
};
