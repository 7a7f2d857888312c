#pragma once

#include <string>

#include "platform/core/component.h"

// Trigger points along the tutorial truck's route. Each shows its hint when the truck drives
// in; the tutorial script hides the hint again once the player uses the control it names.
// The truck is a collider whose object bears `otherTag`; other entries and exits are ignored.
class RouteHintTrigger : public cw::Behaviour {
    CW_COMPONENT(RouteHintTrigger, cw::Behaviour)
public:
    std::string otherTag = "Loader";
    bool reached = false;  // the truck has driven in: the route goes on to the next point

    void Start() override { hintStart(); }
    void OnTriggerEnter(cw::Collider& other) override;
    void OnTriggerExit(cw::Collider& other) override;

protected:
    RouteHintTrigger() = default;
    virtual void hintStart() {}
    virtual void truckEntered() {}
    virtual void truckLeft() {}

private:
    bool isTruck(const cw::Collider& other) const;
};

class BrakeTutorialScript : public RouteHintTrigger {
    CW_COMPONENT(BrakeTutorialScript, RouteHintTrigger)
public:
    cw::GameObject* Brak_tut = nullptr;

protected:
    void hintStart() override;
    void truckEntered() override;
};

class LeftTutorialTrigger : public RouteHintTrigger {
    CW_COMPONENT(LeftTutorialTrigger, RouteHintTrigger)
public:
    cw::GameObject* left_tut = nullptr;

protected:
    void hintStart() override;
    void truckEntered() override;
};

// Also takes down the route arrow that led to it once the truck has passed.
class MoveRightTriggerScript : public RouteHintTrigger {
    CW_COMPONENT(MoveRightTriggerScript, RouteHintTrigger)
public:
    cw::GameObject* Rigt_tut = nullptr;
    cw::GameObject* Arrow1 = nullptr;

protected:
    void hintStart() override;
    void truckEntered() override;
    void truckLeft() override;
};

class ReverseTutorialtrigger : public RouteHintTrigger {
    CW_COMPONENT(ReverseTutorialtrigger, RouteHintTrigger)
public:
    cw::GameObject* Revers_tut = nullptr;

protected:
    void hintStart() override;
    void truckEntered() override;
};

// Takes down a route arrow once the truck has driven past it.
class OffPointingArrow : public RouteHintTrigger {
    CW_COMPONENT(OffPointingArrow, RouteHintTrigger)
public:
    cw::GameObject* Arrow = nullptr;

protected:
    void truckLeft() override;
};
