#pragma once

#include "platform/core/component.h"
#include "platform/vehicles/static_event.h"

// One gate of a guided route. Any collider entering it raises the event; the route's controller
// listens to the gate it shows and nothing else.
class Checkpoint : public cw::Behaviour {
    CW_COMPONENT(Checkpoint, cw::Behaviour)
public:
    cw::StaticEvent<> CheckpointActivated;  // not reflected: callbacks only, no scene data

    void OnTriggerEnter(cw::Collider& other) override;
};
