#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace cw {
class MeshRenderer;
}
class AttachOnCollision_Tarvo;

// A zone that takes the load off a crane's rope hook: the load is released, glides to the
// zone's centre, the zone's marker goes dark and the next zone of its chain is shown.
class RopeDeliveryZone : public cw::Behaviour {
    CW_COMPONENT(RopeDeliveryZone, cw::Behaviour)
public:
    AttachOnCollision_Tarvo* rope = nullptr;
    std::string otherTag = "Picked";
    cw::MeshRenderer* rend = nullptr;
    int32_t deliveries = 0;  // loads this zone has taken, for the level's delivery counter

    void Start() override;
    void OnTriggerEnter(cw::Collider& other) override;

protected:
    RopeDeliveryZone() = default;
    // Chain links hidden when the zone starts.
    virtual void hideChain() {}
    // What follows a delivery: the next zone shown, or the level reported won.
    virtual void afterDelivery() {}
};

// The single zone of a level: the level is won 3 s after each delivery.
class DropArea : public RopeDeliveryZone {
    CW_COMPONENT(DropArea, RopeDeliveryZone)
protected:
    void afterDelivery() override;
};

// First of a three-zone chain.
class DropArea1 : public RopeDeliveryZone {
    CW_COMPONENT(DropArea1, RopeDeliveryZone)
public:
    cw::GameObject* DropPoint2 = nullptr;
    cw::GameObject* Droppoint3 = nullptr;

protected:
    void hideChain() override;
    void afterDelivery() override;
};

// Second of a three-zone chain.
class DropArea2 : public RopeDeliveryZone {
    CW_COMPONENT(DropArea2, RopeDeliveryZone)
public:
    cw::GameObject* Droppoint3 = nullptr;

protected:
    void hideChain() override;
    void afterDelivery() override;
};

// Last zone of a chain: the level is won at once.
class DropPoint3 : public RopeDeliveryZone {
    CW_COMPONENT(DropPoint3, RopeDeliveryZone)
protected:
    void afterDelivery() override;
};

namespace Level_5 {

class DropArea1 : public RopeDeliveryZone {
    CW_COMPONENT(DropArea1, RopeDeliveryZone)
public:
    cw::GameObject* DropPoint2 = nullptr;

protected:
    void hideChain() override;
    void afterDelivery() override;
};

class DropArea2 : public RopeDeliveryZone {
    CW_COMPONENT(DropArea2, RopeDeliveryZone)
protected:
    void afterDelivery() override;
};

}  // namespace Level_5

namespace Level_7 {

class DropPoint1 : public RopeDeliveryZone {
    CW_COMPONENT(DropPoint1, RopeDeliveryZone)
public:
    cw::GameObject* DropPoint2 = nullptr;

protected:
    void hideChain() override;
    void afterDelivery() override;
};

class DropPoint2 : public RopeDeliveryZone {
    CW_COMPONENT(DropPoint2, RopeDeliveryZone)
protected:
    void afterDelivery() override;
};

}  // namespace Level_7
