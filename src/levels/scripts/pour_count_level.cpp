#include "levels/scripts/pour_count_level.h"

#include "machines/machine_input.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/show.h"
#include "shell/game_manager.h"

using cw::Show;

void Level1::Start() {
    Show(vehicleCamera, false);
    Show(Roof, false);
    Show(MixtureControls, true);
}

void Level1::Update() {
    StateBody = machine_input::ReadAxisState("Mixture");
    if (StateBody != 1) return;
    UnloadCount = UnloadCount + 1;
    if (UnloadCount >= kPourFrames) {
        Show(Mixture, false);
        Show(Roof, true);
        StartCoroutine(completeLater());
    }
}

cw::Routine Level1::completeLater() {
    co_await cw::wait(3);
    if (GameManager::instance) GameManager::instance->LevelComplete();
}

void Level1::LateStart() {
    if (missionbtn) missionbtn->onClick.RemoveAllListeners();
    cw::Log::Write("TImer");
}

CW_REFLECT(Level1, "Level1") {
    r.field("MixtureControls", &Level1::MixtureControls)
        .field("vehicleCamera", &Level1::vehicleCamera)
        .field("missionbtn", &Level1::missionbtn)
        .field("StateBody", &Level1::StateBody)
        .field("UnloadCount", &Level1::UnloadCount)
        .field("Mixture", &Level1::Mixture)
        .field("Roof", &Level1::Roof);
    r.op("LateStart", &Level1::LateStart);
}
