#include "machines/car_controls.h"

#include <algorithm>

#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"

CarControls* CarControls::instance = nullptr;

namespace {

// Tells every CarControls of the world when a component is freed, so a vehicle destroyed
// between scans is skipped rather than driven through a dangling pointer.
class CarControlsRoster : public cw::System {
public:
    explicit CarControlsRoster(cw::World&) {}
    void Add(CarControls* c) { members_.push_back(c); }
    void OnComponentDestroyed(cw::Component& component) override {
        std::erase(members_, &component);
        for (CarControls* c : members_) c->Forget(component);
    }

private:
    std::vector<CarControls*> members_;
};

template <class Port>
std::vector<Port*> findPorts(cw::World& world) {
    std::vector<Port*> out;
    for (cw::GameObject* o : world.AllObjects(false))
        for (cw::Component* c : o->GetComponents<cw::Component>())
            if (auto* port = dynamic_cast<Port*>(c)) out.push_back(port);
    return out;
}

template <class Port>
void forget(std::vector<Port*>& list, const cw::Component& component) {
    for (Port*& p : list)
        if (p && dynamic_cast<const cw::Component*>(p) == &component) p = nullptr;
}

}  // namespace

CarControls::~CarControls() {
    if (spawnSubscription_) vehicle_ports::UnsubscribePlayerVehicleSpawned(spawnSubscription_);
    if (instance == this) instance = nullptr;
}

void CarControls::Start() { instance = this; }

void CarControls::OnEnable() {
    if (!inRoster_) {
        gameObject()->world().GetSystem<CarControlsRoster>().Add(this);
        inRoster_ = true;
    }
    if (!spawnSubscription_)
        spawnSubscription_ = vehicle_ports::SubscribePlayerVehicleSpawned(
            [this](vehicle_ports::Wheeled& v) { OnPlayerVehicleSpawned(v); });
    GetVehicles();
}

void CarControls::OnDisable() {
    if (spawnSubscription_) vehicle_ports::UnsubscribePlayerVehicleSpawned(spawnSubscription_);
    spawnSubscription_ = 0;
}

void CarControls::GetVehicles() {
    carControllers = findPorts<vehicle_ports::Wheeled>(gameObject()->world());
    TankControllers = findPorts<vehicle_ports::Tracked>(gameObject()->world());
}

void CarControls::OnPlayerVehicleSpawned(vehicle_ports::Wheeled& vehicle) {
    if (!vehicle.aiDriven()) GetVehicles();
}

void CarControls::Update() {
    const float gasBrake = cw::TouchInput::GetAxis(gas_brake);
    gasInput = gasBrake;  // negative while braking; only the brake is clamped
    brakeInput = std::clamp(-gasBrake, 0.0f, 1.0f);
    handbrakeInput = cw::TouchInput::GetAxis(handbrake);
    steerInput = cw::TouchInput::GetAxis(steer);
    const float steering = steerInput + steeringWheelInput + gyroInput;
    for (vehicle_ports::Wheeled* v : carControllers)
        if (v && v->canControl() && !v->aiDriven())
            v->SetInputs(gasInput, brakeInput, steering, handbrakeInput, NOSInput);
    for (vehicle_ports::Tracked* t : TankControllers)
        if (t && t->canControl()) t->SetInputs(gasInput, brakeInput, steering);
}

void CarControls::Forget(const cw::Component& component) {
    forget(carControllers, component);
    forget(TankControllers, component);
}

CW_REFLECT(CarControls, "CarControls") {
    r.field("steer", &CarControls::steer)
        .field("gas_brake", &CarControls::gas_brake)
        .field("handbrake", &CarControls::handbrake)
        .field("gasInput", &CarControls::gasInput)
        .field("brakeInput", &CarControls::brakeInput)
        .field("steerInput", &CarControls::steerInput)
        .field("steeringWheelInput", &CarControls::steeringWheelInput)
        .field("handbrakeInput", &CarControls::handbrakeInput)
        .field("NOSInput", &CarControls::NOSInput)
        .field("gyroInput", &CarControls::gyroInput);
    r.op("GetVehicles", &CarControls::GetVehicles)
        .op("ChangeCamera", &CarControls::ChangeCamera)
        .op("ChangeController", &CarControls::ChangeController);
}
