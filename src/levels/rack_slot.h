#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace cw {
class Transform;
}

// A slot of a pallet rack that a load is set into: once a load with `loadTag` has its origin
// inside the slot's box collider (a trigger), at rest, with the machine's forks drawn back more
// than `clearance` metres from it, for `settleTime` seconds on end, the level is won 2 s later.
// A load still on the forks, or one that falls through, does not count.
class RackSlot : public cw::Behaviour {
    CW_COMPONENT(RackSlot, cw::Behaviour)
public:
    std::string loadTag = "PickAble";
    cw::Transform* forks = nullptr;
    float clearance = 1.6f;  // horizontal, from the forks' backrest to the load's origin
    float restSpeed = 0.05f;
    float settleTime = 1;
    std::vector<cw::GameObject*> loads;  // every load that has entered the trigger
    float settled = 0;                   // seconds the slot's condition has held

    void OnTriggerEnter(cw::Collider& other) override;
    void Update() override;

    // A load inside the box, at rest and clear of the forks.
    bool Holds() const;

private:
    bool won_ = false;
};
