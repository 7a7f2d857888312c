#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace cw {
class Text;
}

// A zone that loads are pushed into (by a dozer's blade): it keeps the loads with `loadTag`
// whose colliders are inside its trigger volume, shows "Cleared 2/3", and once `count` of them
// are in at the same time the level is won 2 s later. A load pushed through and out again
// counts no more.
class PushZone : public cw::Behaviour {
    CW_COMPONENT(PushZone, cw::Behaviour)
public:
    std::string loadTag = "PickAble";
    int count = 3;
    std::vector<cw::GameObject*> loads;  // inside now
    cw::Text* label = nullptr;
    std::string prefix = "Cleared ";

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(cw::Collider& other) override;
    void OnTriggerExit(cw::Collider& other) override;

    int inside() const;

private:
    void show();
    bool won_ = false;
};
