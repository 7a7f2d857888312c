#pragma once

#include "platform/core/component.h"

// The way onto the free-play site from the menus: its button loads the site's scene.
class FreePlayEntry : public cw::Behaviour {
    CW_COMPONENT(FreePlayEntry, cw::Behaviour)
public:
    void Open();

private:
    cw::Routine OpenWhenReady();
    bool waiting_ = false;  // a press came before the play data; the scene opens when it is in
};
