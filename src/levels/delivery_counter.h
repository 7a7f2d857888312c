#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace cw {
class AudioSource;
class Text;
}  // namespace cw

// Shows how many of a level's delivery zones have taken their load, as "Delivered 1/3", on a
// text of the play panel while the level's group is active.
class DeliveryCounter : public cw::Behaviour {
    CW_COMPONENT(DeliveryCounter, cw::Behaviour)
public:
    std::vector<cw::GameObject*> zones;  // each with a RopeDeliveryZone
    cw::Text* label = nullptr;
    std::string prefix = "Delivered ";
    cw::Asset deliveredClip;  // played each time the count rises

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    int delivered() const;

private:
    int counted_ = -1;  // the count last shown; -1 before the first frame
    cw::AudioSource* deliveredSound_ = nullptr;
};
