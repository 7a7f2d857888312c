#include "levels/scripts/crane_mission_level.h"

#include "levels/scripts/mission_countdown.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/show.h"

using cw::Show;

namespace Level_4 {

void Level4::Start() {
    Show(VehicleCamera, false);
    Show(TruckTut, false);
    Show(CraneTut, false);
    Show(TruckControls, false);
    Show(CraneControls, true);
    Show(WellDoneText, false);
    Show(MixtureController, false);
    if (missionbtn) missionbtn->onClick.AddListener([this] { LateStart(); });
}

void Level4::LateStart() {
    if (missionbtn) missionbtn->onClick.RemoveAllListeners();
    cw::Log::Write("TImer");
    level_scripts::StartMissionCountdown();
}

}  // namespace Level_4

CW_REFLECT(Level_4::Level4, "Level_4.Level4") {
    using C = Level_4::Level4;
    r.field("missionbtn", &C::missionbtn)
        .field("VehicleCamera", &C::VehicleCamera)
        .field("TruckTut", &C::TruckTut)
        .field("CraneTut", &C::CraneTut)
        .field("TruckControls", &C::TruckControls)
        .field("CraneControls", &C::CraneControls)
        .field("WellDoneText", &C::WellDoneText)
        .field("MixtureController", &C::MixtureController);
    r.op("LateStart", &C::LateStart);
}
