#include "ads/ad_analysis.h"

#include "analytics/quor_analysis_manager.h"

void AdAnalysis(const std::string& adType) {
    // With no manager the report is skipped.
    if (QuorAnalysisManager::Instance) QuorAnalysisManager::Instance->AdAnalysis(adType);
}
