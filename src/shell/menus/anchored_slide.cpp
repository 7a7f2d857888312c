#include "shell/menus/anchored_slide.h"

#include <algorithm>

#include "platform/core/time.h"

namespace menu_slide {

float QuadOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

cw::Routine Slide(cw::RectTransform* rect, Axis axis, float target, float seconds, float delay,
                  Ease ease) {
    if (delay > 0) co_await cw::wait(delay);
    float& value = axis == Axis::X ? rect->anchoredPosition.x : rect->anchoredPosition.y;
    const float from = value;
    double elapsed = 0;
    while (seconds > 0 && elapsed < seconds) {
        const float t = static_cast<float>(std::min(1.0, elapsed / seconds));
        value = from + (target - from) * ease(t);
        co_await cw::next_frame();
        elapsed += cw::Time::deltaTime();
    }
    value = target;
}

}  // namespace menu_slide
