#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"

// Points that win the level when the right vehicle reaches them.

namespace finish_triggers {
// Parks a loader exactly on the point and locks its body on every axis.
void SnapAndFreeze(cw::GameObject& vehicle, const cw::Transform& point);
}  // namespace finish_triggers

class Completion : public cw::Behaviour {
    CW_COMPONENT(Completion, cw::Behaviour)
public:
    cw::GameObject* rollerr = nullptr;  // scene reference; nothing reads it
    void OnTriggerEnter(cw::Collider& other) override;
};

class TrainPointStop : public cw::Behaviour {
    CW_COMPONENT(TrainPointStop, cw::Behaviour)
public:
    void OnTriggerEnter(cw::Collider& other) override;
};

class LoaderFinishPoint : public cw::Behaviour {
    CW_COMPONENT(LoaderFinishPoint, cw::Behaviour)
public:
    void OnTriggerEnter(cw::Collider& other) override;
};

class LoaderFinishPoint4 : public cw::Behaviour {
    CW_COMPONENT(LoaderFinishPoint4, cw::Behaviour)
public:
    void OnTriggerEnter(cw::Collider& other) override;
};

class DropRoofParking : public cw::Behaviour {
    CW_COMPONENT(DropRoofParking, cw::Behaviour)
public:
    void OnTriggerEnter(cw::Collider& other) override;
};
