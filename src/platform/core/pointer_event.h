#pragma once

#include "platform/core/math.h"

namespace cw {

// A finger or the mouse: screen pixels, origin top-left.
struct PointerEvent {
    int pointerId = 0;
    Vec2 screen{0.0f};
};

}  // namespace cw
