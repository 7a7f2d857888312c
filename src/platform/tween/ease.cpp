#include "platform/tween/ease.h"

#include <algorithm>

namespace cw {
namespace {
float bounceOut(float t) {
    // Four falling arcs of decreasing height, the classic bounce shape.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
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
}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return t * (2 - t);
        case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::CubicOut: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::BounceOut: return t >= 1 ? 1.0f : bounceOut(t);
    }
    return t;
}

}  // namespace cw
