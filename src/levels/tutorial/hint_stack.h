#pragma once

#include <vector>

#include "platform/core/component.h"

// Lays the shown ones of `hints` out top to bottom under the screen's top edge, each `gap`
// canvas units below the one before, by each one's own height: the hints the triggers and the
// level script show and hide in any combination never cover each other, and the ones shown
// stay in the top rows, clear of the machine in the middle of the view.
class HintStack : public cw::Behaviour {
    CW_COMPONENT(HintStack, cw::Behaviour)
public:
    std::vector<cw::GameObject*> hints;
    // Anchored y of the first hint's top edge (hints are anchored to the top of the screen).
    float top = -215;
    float gap = 11;

    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }
    void Layout();
};
