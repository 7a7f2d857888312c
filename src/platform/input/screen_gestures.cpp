#include "platform/input/screen_gestures.h"

#include <cmath>

namespace cw {
namespace {
constexpr float kWheelNotchZoom = 0.88f;  // distance factor per notch moved in
constexpr float kMinPinchSpan = 10;       // pixels; closer fingers give no usable ratio
}  // namespace

void ScreenGestures::PointerDown(const PointerEvent& e) { down_[e.pointerId] = e.screen; }

void ScreenGestures::PointerMove(const PointerEvent& e) {
    auto it = down_.find(e.pointerId);
    if (it == down_.end()) return;  // a mouse moving with no button held, or a control's press
    if (down_.size() == 1) {
        drag_ += e.screen - it->second;
        it->second = e.screen;
        return;
    }
    const float before = span();
    it->second = e.screen;
    const float after = span();
    if (before > kMinPinchSpan && after > kMinPinchSpan) zoom_ *= before / after;
}

void ScreenGestures::PointerUp(const PointerEvent& e) { down_.erase(e.pointerId); }

void ScreenGestures::Wheel(float notches) { zoom_ *= std::pow(kWheelNotchZoom, notches); }

float ScreenGestures::span() const {
    // The two lowest ids (fingers are numbered as they land); a third finger leaves it be.
    auto it = down_.begin();
    const Vec2 a = it->second;
    const Vec2 b = std::next(it)->second;
    return glm::length(a - b);
}

}  // namespace cw
