#pragma once

#include "platform/core/routine.h"
#include "platform/ui/rect_transform.h"

// The menu buttons' slide-in: moves one coordinate of a rectangle's anchored position from
// where it is to a target, after a delay, in scaled time, without snapping to whole units.
// TODO(tween): move onto the tween package's anchored x/y move once the engine has one.
namespace menu_slide {

enum class Axis { X, Y };
using Ease = float (*)(float);

float QuadOut(float t);
float BounceOut(float t);

cw::Routine Slide(cw::RectTransform* rect, Axis axis, float target, float seconds, float delay,
                  Ease ease);

}  // namespace menu_slide
