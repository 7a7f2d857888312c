#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace cw {

class CameraView;

// The views one camera object can show: the view components on its object, in the order they
// stand there. Exactly one is on; `Next()` (the camera button) turns on the following one and
// wraps round. `current` is the view a level starts in.
class CameraViews : public Behaviour {
    CW_COMPONENT(CameraViews, Behaviour)
public:
    int32_t current = 0;

    // Both: views added after this component (at run time) are sorted out before the first frame.
    void OnEnable() override { apply(); }
    void Start() override { apply(); }
    void Next();
    std::vector<CameraView*> views() const;
    CameraView* currentView() const;

    // The views of the camera that draws the frame, or null when it has none.
    static CameraViews* OfDrawingCamera(World& world);

private:
    void apply();
};

// The camera button's target: cycles the views of whichever camera is drawing, so one button
// on each control panel serves every machine and every hand-over between cameras.
class CameraSwitch : public Behaviour {
    CW_COMPONENT(CameraSwitch, Behaviour)
public:
    void NextView();
};

}  // namespace cw
