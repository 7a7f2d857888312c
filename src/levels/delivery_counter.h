#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace cw {
class Text;
}

// Shows how many of a level's delivery zones have taken their load, as "Delivered 1/3", on a
// text of the play panel while the level's group is active.
class DeliveryCounter : public cw::Behaviour {
    CW_COMPONENT(DeliveryCounter, cw::Behaviour)
public:
    std::vector<cw::GameObject*> zones;  // each with a RopeDeliveryZone
    cw::Text* label = nullptr;
    std::string prefix = "Delivered ";

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    int delivered() const;
};
