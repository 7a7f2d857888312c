#pragma once

#include <vector>

#include "platform/core/component.h"

namespace cw {

// Stacks the shown ones of `items` (UI objects) top to bottom, `step` canvas units apart, as a
// group centred on `center` (their anchored y): a hidden button leaves no gap. Laid out every
// frame, so items shown or hidden by code close up at once.
class StackLayout : public Behaviour {
    CW_COMPONENT(StackLayout, Behaviour)
public:
    std::vector<GameObject*> items;
    float center = 0;
    float step = 160;

    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }
    void Layout();
};

}  // namespace cw
