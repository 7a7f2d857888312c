#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/graphics.h"

// The mission briefing of the play scene: opens on the text of the saved level.
class MissionUI : public cw::Behaviour {
    CW_COMPONENT(MissionUI, cw::Behaviour)
public:
    cw::Text* txtMission = nullptr;
    cw::GameObject* panelMission = nullptr;
    std::vector<std::string> missions;

    void Start() override;

    void btnCloseBriefing();
    void btnOpenBriefing();
};
