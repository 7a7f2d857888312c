#include "levels/scripts/truck_and_crane_level.h"

#include "levels/scripts/mission_countdown.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/show.h"

using cw::Show;

void Level7::Start() {
    Show(TruckTut, false);
    Show(CraneTut, false);
    Show(TruckControls, true);
    Show(CraneControls, false);
    Show(MixtureControls, false);
    Show(WellDoneText, false);
    vehicleCamera = gameObject()->world().FindObjectOfType<cw::VehicleCamera>();
    if (vehicleCamera && Crane) vehicleCamera->SetFollowTarget(Crane->transform());
    if (missionbtn) missionbtn->onClick.AddListener([this] { LateStart(); });
}

void Level7::LateStart() {
    if (missionbtn) missionbtn->onClick.RemoveAllListeners();
    cw::Log::Write("TImer");
    level_scripts::StartMissionCountdown();
}

CW_REFLECT(Level7, "Level7") {
    r.field("missionbtn", &Level7::missionbtn)
        .field("TruckTut", &Level7::TruckTut)
        .field("CraneTut", &Level7::CraneTut)
        .field("MixtureControls", &Level7::MixtureControls)
        .field("TruckControls", &Level7::TruckControls)
        .field("CraneControls", &Level7::CraneControls)
        .field("Crane", &Level7::Crane)
        .field("vehicleCamera", &Level7::vehicleCamera)
        .field("WellDoneText", &Level7::WellDoneText);
    r.op("LateStart", &Level7::LateStart);
}
