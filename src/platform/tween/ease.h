#pragma once

namespace cw {

// Easing curves: map progress 0..1 to eased progress (0 -> 0, 1 -> 1).
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,  // the package default
    QuadInOut,
    CubicOut,
    BounceOut,
};

float Evaluate(Ease ease, float t);

}  // namespace cw
