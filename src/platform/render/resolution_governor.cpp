#include "platform/render/resolution_governor.h"

#include <algorithm>
#include <cmath>

namespace cw::render {

ResolutionGovernor::ResolutionGovernor(const ResolutionGovernorConfig& config) : config_(config) {}

float ResolutionGovernor::BudgetScale(double pixelBudget, int widthPx, int heightPx) {
    const double pixels = static_cast<double>(widthPx) * static_cast<double>(heightPx);
    if (pixelBudget <= 0.0 || pixels <= pixelBudget) return 1.0f;
    return static_cast<float>(std::sqrt(pixelBudget / pixels));
}

float ResolutionGovernor::Update(double frameSeconds, int widthPx, int heightPx,
                                 float settingScale) {
    if (widthPx <= 0 || heightPx <= 0) return scale_;
    const float setting = std::isfinite(settingScale) ? std::clamp(settingScale, 0.0f, 1.0f) : 1.0f;
    const float cap = std::min(setting, BudgetScale(config_.pixelBudget, widthPx, heightPx));
    // The floor gives way to a cap below it: the player's choice is the limit either way.
    const float floor = std::min(config_.minScale, cap);

    const double target = config_.targetFrameSeconds;
    if (std::isfinite(frameSeconds) && frameSeconds >= 0.0 && target > 0.0) {
        const double counted = std::min(frameSeconds, target * config_.spikeLimit);
        smoothed_ = started_ ? smoothed_ + config_.smoothing * (counted - smoothed_) : counted;
        started_ = true;
        // Between the two thresholds neither count grows, so a frame time that hovers around
        // the target does not move the scale back and forth.
        over_ = smoothed_ > target ? over_ + 1 : 0;
        under_ = smoothed_ < target * config_.roomFraction ? under_ + 1 : 0;
        if (over_ >= config_.framesOverToLower) {
            scale_ -= config_.stepDown;
            over_ = 0;
            under_ = 0;
        } else if (under_ >= config_.framesUnderToRaise) {
            scale_ += config_.stepUp;
            over_ = 0;
            under_ = 0;
        }
    }
    scale_ = std::clamp(scale_, floor, cap);
    return scale_;
}

}  // namespace cw::render
