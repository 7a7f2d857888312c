#pragma once

#include "platform/core/component.h"

// A zone that takes a load hanging from the joint connector: the load is let go, frozen,
// untagged and glides into the pose of the zone's `rooftop` marker. At the count target the
// level is won 3 s later.
class SlotDeliveryZone : public cw::Behaviour {
    CW_COMPONENT(SlotDeliveryZone, cw::Behaviour)
public:
    cw::GameObject* rooftop = nullptr;
    int count = 0;

    void Start() override;
    void OnTriggerEnter(cw::Collider& other) override;

protected:
    SlotDeliveryZone() = default;
    virtual void hideAtStart() {}
    // Done on each delivery before it is counted.
    virtual void beforeCounting() {}
    // Asks the connector to let its load go.
    virtual void requestRelease();
    virtual void afterDelivery() {}
    virtual int target() const { return 2; }
    virtual void atTarget() {}

    void setZoneRenderer(bool on);
    void setZoneCollider(bool on);
};

class Drop1 : public SlotDeliveryZone {
    CW_COMPONENT(Drop1, SlotDeliveryZone)
public:
    cw::GameObject* Dropnext = nullptr;

protected:
    void hideAtStart() override;
    void beforeCounting() override;
    void afterDelivery() override;
};

class Drop2 : public SlotDeliveryZone {
    CW_COMPONENT(Drop2, SlotDeliveryZone)
public:
    cw::GameObject* DropPrevious = nullptr;

protected:
    void beforeCounting() override;
    void afterDelivery() override;
    int target() const override { return 1; }
};

class Level3Drop : public SlotDeliveryZone {
    CW_COMPONENT(Level3Drop, SlotDeliveryZone)
protected:
    void requestRelease() override;
    void atTarget() override;
};

class Level7Drop1 : public SlotDeliveryZone {
    CW_COMPONENT(Level7Drop1, SlotDeliveryZone)
public:
    cw::GameObject* Dropnext = nullptr;
    cw::GameObject* ArrowNext = nullptr;

protected:
    void hideAtStart() override;
    void beforeCounting() override;
    void requestRelease() override;
    void afterDelivery() override;
};

class Level7Drop2 : public SlotDeliveryZone {
    CW_COMPONENT(Level7Drop2, SlotDeliveryZone)
public:
    cw::GameObject* DropPrevious = nullptr;
    cw::GameObject* ArrowPrevious = nullptr;

protected:
    void hideAtStart() override;
    void beforeCounting() override;
    void requestRelease() override;
    void afterDelivery() override;
    int target() const override { return 1; }
};
