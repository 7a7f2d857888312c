#include "analytics/quor_analysis_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"

QuorAnalysisManager* QuorAnalysisManager::Instance = nullptr;

CW_REFLECT(QuorAnalysisManager, "QuorAnalysisManager") {
    r.field("analyticsType", &QuorAnalysisManager::analyticsType);
}

QuorAnalysisManager::QuorAnalysisManager() = default;

QuorAnalysisManager::~QuorAnalysisManager() {
    if (Instance == this) Instance = nullptr;
}

void QuorAnalysisManager::Awake() {
    Instance = this;
    gameObject()->world().DontDestroyOnLoad(gameObject());
}

void QuorAnalysisManager::OnEnable() { analyticsType = AnalyticsType::DEFAULT_SERVICE; }

void QuorAnalysisManager::AdAnalysis(const std::string& adType) {
    Send("Ads_Analysis", cw::Device::Version(), adType);
}

void QuorAnalysisManager::CustomeAdAnalysis(const std::string& adType) {
    Send("Ads_Analysis", cw::Device::Version(), adType);
}

void QuorAnalysisManager::miniEvents(const std::string& eventType) {
    Send("Mini_Events", "Events", eventType);
}

void QuorAnalysisManager::Send(const std::string& name, const std::string& parameter,
                               const std::string& value) {
    if (analyticsType == AnalyticsType::NONE) {
        cw::Log::Write("No analytics sent");
        return;
    }
    if (analyticsType != AnalyticsType::DEFAULT_SERVICE) return;
    gameObject()->world().context().Get<cw::Analytics>().CustomEvent(name, {{parameter, value}});
}
