#pragma once

#include "platform/core/component.h"

// Where the truck collects a roof piece: anything entering puts the piece on the truck.
class PickRoofPrking : public cw::Behaviour {
    CW_COMPONENT(PickRoofPrking, cw::Behaviour)
public:
    cw::GameObject* TruckRoof = nullptr;
    cw::GameObject* placeRoof = nullptr;

    void OnTriggerEnter(cw::Collider& other) override;
};
