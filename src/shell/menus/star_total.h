#pragma once

#include "platform/core/component.h"

// The main menu's count of stars won over all levels, "★ 12 / 60", written into the Text of
// its own object whenever the menu shows.
class StarTotal : public cw::Behaviour {
    CW_COMPONENT(StarTotal, cw::Behaviour)
public:
    void OnEnable() override;
};
