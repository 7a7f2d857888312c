#include "shell/flow/mission_ui.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "shell/preferences.h"

CW_REFLECT(MissionUI, "MissionUI") {
    r.field("txtMission", &MissionUI::txtMission)
        .field("panelMission", &MissionUI::panelMission)
        .field("missions", &MissionUI::missions);
    r.op("btnCloseBriefing", &MissionUI::btnCloseBriefing)
        .op("btnOpenBriefing", &MissionUI::btnOpenBriefing);
}

void MissionUI::Start() {
    if (panelMission) panelMission->SetActive(true);
    const int level = Preferences::Instance().Level();
    if (level < 1 || level > static_cast<int>(missions.size())) {
        // Scene data lacks this level's text: keep whatever the panel shows.
        cw::Log::Write("MissionUI: no briefing text for level " + std::to_string(level));
        return;
    }
    if (txtMission) txtMission->text = missions[static_cast<size_t>(level - 1)];
}

void MissionUI::btnCloseBriefing() {
    if (panelMission) panelMission->SetActive(false);
}

void MissionUI::btnOpenBriefing() {
    if (panelMission) panelMission->SetActive(true);
}
