#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace cw {
class Button;
class VehicleCamera;
}  // namespace cw

namespace Level_1 {

// The tutorial: first the truck, whose hints go as soon as the player uses the matching
// control, then (once the truck is parked) the crane, whose hints lead from one control to the
// next. The countdown starts when the briefing is closed; the level's zones and the countdown
// decide it, never this script. Scene data names it "Level_1.Level1"; the plain "Level1" is the
// pour-count script (scripts/pour_count_level.h).
class Level1 : public cw::Behaviour {
    CW_COMPONENT(Level1, cw::Behaviour)
public:
    static constexpr int32_t kTruckPhase = 1;
    static constexpr int32_t kCranePhase = 2;
    // The phase, game-wide; parking the truck moves it on.
    static int32_t choose;

    cw::GameObject* TruckControls = nullptr;
    cw::GameObject* CraneControls = nullptr;
    cw::GameObject* MixtureControls = nullptr;
    cw::Transform* Truck = nullptr;
    // Found in the scene at start.
    cw::VehicleCamera* vehicleCamera = nullptr;
    cw::Button* missionbtn = nullptr;

    // Truck hints: accelerate, reverse, brake, left, right.
    cw::GameObject* gas_tut = nullptr;
    cw::GameObject* Rev_tut = nullptr;
    cw::GameObject* brak_tut = nullptr;
    cw::GameObject* left_tut = nullptr;
    cw::GameObject* rigt_tut = nullptr;
    // Crane hints: slew left and right, trolley forward and backward, rope down and up.
    cw::GameObject* BodyLeft_tut = nullptr;
    cw::GameObject* BodyRight_tut = nullptr;
    cw::GameObject* PulyForward_tut = nullptr;
    cw::GameObject* PulyBackward_tut = nullptr;
    cw::GameObject* RopeDown_tut = nullptr;
    cw::GameObject* RopeUp_tut = nullptr;
    // Shown exactly while the crane phase runs.
    cw::GameObject* CraneControlTut = nullptr;

    // Axis names of the on-screen controls.
    std::string gas_brake;
    std::string handbrake;
    std::string steer;
    std::string ropecontroll;

    // This frame's readings.
    float gasInput = 0;
    float brakeInput = 0;
    float handbrakeInput = 0;
    float steerInput = 0;
    int32_t StateRope = 0;

    void Start() override;
    void Update() override;
    // Bound to the briefing button at start; runs once.
    void LateStart();

private:
    cw::Routine SetTruckControlsActive();
    void truckHints();
    void craneHints();
};

}  // namespace Level_1
