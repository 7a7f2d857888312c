#pragma once

#include "platform/core/component.h"

namespace cw {

// Turns its object about local Y; the runner's demo scene uses it.
class DemoSpinner : public Behaviour {
    CW_COMPONENT(DemoSpinner, Behaviour)
public:
    float degreesPerSecond = 45;
    void Update() override;
    void Stop();
};

}  // namespace cw
