#pragma once

#include <map>

#include "platform/core/pointer_event.h"
#include "platform/core/system.h"

namespace cw {

// Presses on the open screen, the ones no on-screen control took: one pointer dragging turns a
// view, two pointers pinching or the mouse wheel move it in and out. A view reads the frame's
// totals in its LateUpdate; they start again after every LateUpdate, so a view switched on later
// does not jump by what was dragged before.
class ScreenGestures : public System {
public:
    explicit ScreenGestures(World&) {}

    void PointerDown(const PointerEvent& e);
    void PointerMove(const PointerEvent& e);
    void PointerUp(const PointerEvent& e);
    // Wheel notches; positive turns away from the player and moves in.
    void Wheel(float notches);

    // Pixels dragged this frame by a lone pointer (x right, y down).
    Vec2 drag() const { return drag_; }
    // Factor on the viewing distance this frame: below 1 moves in (pinch apart, wheel forward).
    float zoom() const { return zoom_; }

    void LateUpdate() override {
        drag_ = Vec2(0);
        zoom_ = 1;
    }

private:
    float span() const;

    std::map<int, Vec2> down_;  // pointer id → where it is
    Vec2 drag_{0};
    float zoom_ = 1;
};

}  // namespace cw
