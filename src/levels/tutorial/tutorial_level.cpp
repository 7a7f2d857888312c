#include "levels/tutorial/tutorial_level.h"

#include <algorithm>

#include "levels/scripts/mission_countdown.h"
#include "machines/machine_input.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/core/world_end_hooks.h"
#include "platform/input/axes.h"
#include "platform/ui/button.h"
#include "platform/ui/show.h"
#include "platform/vehicles/vehicle_camera.h"

using cw::Show;

namespace Level_1 {

int32_t Level1::choose = Level1::kTruckPhase;

namespace {

const bool kResetWithWorld =
    cw::AddWorldEndHook([](cw::World&) { Level1::choose = Level1::kTruckPhase; });

// A hint goes once its control is used; one already gone is left alone.
void HideIfShown(cw::GameObject* hint, bool used) {
    if (hint && used && hint->activeInHierarchy()) hint->SetActive(false);
}

}  // namespace

void Level1::Start() {
    // Every run of the level begins with the truck, also after an earlier run reached the crane.
    choose = kTruckPhase;
    Show(TruckControls, false);
    Show(CraneControls, false);
    StartCoroutine(SetTruckControlsActive());
    vehicleCamera = gameObject()->world().FindObjectOfType<cw::VehicleCamera>();
    if (vehicleCamera && Truck) vehicleCamera->SetFollowTarget(Truck);
    Show(MixtureControls, false);
    if (missionbtn) missionbtn->onClick.AddListener([this] { LateStart(); });
}

cw::Routine Level1::SetTruckControlsActive() {
    co_await cw::next_frame();
    Show(TruckControls, true);
}

void Level1::LateStart() {
    if (missionbtn) missionbtn->onClick.RemoveAllListeners();
    cw::Log::Write("TImer");
    level_scripts::StartMissionCountdown();
}

void Level1::Update() {
    if (choose == kCranePhase) {
        craneHints();
        Show(CraneControlTut, true);
    } else if (choose == kTruckPhase) {
        truckHints();
        Show(CraneControlTut, false);
    }
}

void Level1::truckHints() {
    const float gasBrake = cw::TouchInput::GetAxis(gas_brake);
    gasInput = gasBrake;
    brakeInput = std::clamp(-gasBrake, 0.0f, 1.0f);
    handbrakeInput = cw::TouchInput::GetAxis(handbrake);
    steerInput = cw::TouchInput::GetAxis(steer);
    HideIfShown(gas_tut, gasInput != 0);
    HideIfShown(Rev_tut, brakeInput != 0);
    HideIfShown(brak_tut, handbrakeInput != 0);
    HideIfShown(left_tut, steerInput < 0);
    HideIfShown(rigt_tut, steerInput > 0);
}

void Level1::craneHints() {
    StateRope = machine_input::ReadAxisState(ropecontroll);
    // The on-screen controls deliver exactly -1 or +1.
    const float slew = cw::TouchInput::GetAxis("MCLR");
    const float trolley = cw::TouchInput::GetAxis("MCUD");
    if (slew == -1) {
        Show(BodyRight_tut, false);
        Show(PulyForward_tut, true);
    }
    if (slew == 1) Show(BodyLeft_tut, false);
    if (trolley == -1) {
        Show(PulyForward_tut, false);
        Show(PulyBackward_tut, true);
        Show(RopeDown_tut, true);
    }
    if (trolley == 1) Show(PulyBackward_tut, false);
    if (StateRope == -1) Show(RopeUp_tut, false);
    if (StateRope == 1) {
        Show(RopeDown_tut, false);
        Show(RopeUp_tut, true);
    }
}

}  // namespace Level_1

CW_REFLECT(Level_1::Level1, "Level_1.Level1") {
    using C = Level_1::Level1;
    r.field("TruckControls", &C::TruckControls)
        .field("CraneControls", &C::CraneControls)
        .field("MixtureControls", &C::MixtureControls)
        .field("Truck", &C::Truck)
        .field("vehicleCamera", &C::vehicleCamera)
        .field("missionbtn", &C::missionbtn)
        .field("gas_tut", &C::gas_tut)
        .field("Rev_tut", &C::Rev_tut)
        .field("brak_tut", &C::brak_tut)
        .field("left_tut", &C::left_tut)
        .field("rigt_tut", &C::rigt_tut)
        .field("BodyLeft_tut", &C::BodyLeft_tut)
        .field("BodyRight_tut", &C::BodyRight_tut)
        .field("PulyForward_tut", &C::PulyForward_tut)
        .field("PulyBackward_tut", &C::PulyBackward_tut)
        .field("RopeDown_tut", &C::RopeDown_tut)
        .field("RopeUp_tut", &C::RopeUp_tut)
        .field("CraneControlTut", &C::CraneControlTut)
        .field("gas_brake", &C::gas_brake)
        .field("handbrake", &C::handbrake)
        .field("steer", &C::steer)
        .field("ropecontroll", &C::ropecontroll)
        .field("gasInput", &C::gasInput)
        .field("brakeInput", &C::brakeInput)
        .field("handbrakeInput", &C::handbrakeInput)
        .field("steerInput", &C::steerInput)
        .field("StateRope", &C::StateRope);
    r.op("LateStart", &C::LateStart);
}
