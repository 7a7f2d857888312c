#pragma once

#include "platform/core/component.h"

// A stand-in promotion component: waking and Show() do nothing.
class TestPromo : public cw::Behaviour {
    CW_COMPONENT(TestPromo, cw::Behaviour)
public:
    void Show() {}
};
