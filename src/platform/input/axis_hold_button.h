#pragma once

#include <string>

#include "platform/ui/hold_control.h"

namespace cw {

// An on-screen hold button: writes `value` to its axis while pressed and 0 when released.
class AxisHoldButton : public HoldControl {
    CW_COMPONENT(AxisHoldButton, HoldControl)
public:
    std::string axis;
    float value = 1;

protected:
    void Pressed() override;
    void Released() override;
};

}  // namespace cw
