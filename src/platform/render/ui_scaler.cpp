/*
 * Computes one canvas-to-screen factor in the constructor and applies it to positions and sizes
 * alike.
 */
#include "platform/render/ui_scaler.h"

#include <algorithm>
#include <cmath>

namespace cw::render {

UiScaler::UiScaler(glm::vec2 screenPx, glm::vec2 reference, float match)
    : screen_(glm::max(screenPx, glm::vec2(1.0f))) {
    reference = glm::max(reference, glm::vec2(1.0f));
    match = std::isnan(match) ? 0.5f : std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen_.x / reference.x);
    const float logHeight = std::log2(screen_.y / reference.y);
    // A 1440 x 1080 screen on the default reference has ratios 0.75 and 1, giving sqrt(0.75),
    // about 0.866.
    scale_ = std::exp2(logWidth + (logHeight - logWidth) * match);
}

Rect UiScaler::ToScreen(const Rect& r) const {
    return {r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_};
}

}  // namespace cw::render
