#include "levels/machine_panel.h"

#include "platform/core/game_object.h"

void MachinePanel::OnEnable() {
    if (panel) panel->SetActive(true);
}

void MachinePanel::OnDisable() {
    if (panel) panel->SetActive(false);
}

CW_REFLECT(MachinePanel, "MachinePanel") { r.field("panel", &MachinePanel::panel); }
