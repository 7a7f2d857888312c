/*
 * Copies one set of driver inputs into the vehicles found by the last world scan. OnEnable joins
 * the destruction roster, subscribes to spawn events and scans; later spawns scan again through
 * GetVehicles, and Update writes to the entries that accept control. The lists hold raw pointers
 * that the vehicles do not know about, so the roster calls Forget to null an entry when its
 * component goes away. The static instance is set in Start and given up in the destructor.
 */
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
        // The freed component may itself be a CarControls, so it leaves the roster before the loop
        // calls Forget on the remaining members.
        std::erase(members_, &component);
        for (CarControls* c : members_) c->Forget(component);
    }

private:
    std::vector<CarControls*> members_;
};

template <class Vehicle>
void forget(std::vector<Vehicle*>& list, const cw::Component& component) {
    // Entries are nulled, not erased, so indices and iterators into the list stay valid; whoever
    // walks the list must test for null.
    for (Vehicle*& v : list)
        if (v == &component) v = nullptr;
}

}  // namespace

CarControls::~CarControls() {
    if (gameObject()) {
        cw::WheeledVehicle::PlayerVehicleSpawned(gameObject()->world()).Unsubscribe(this);
        cw::TrackedVehicle::Spawned(gameObject()->world()).Unsubscribe(this);
    }
    // Another CarControls may have taken over instance in its own Start, so only the current
    // holder clears it.
    if (instance == this) instance = nullptr;
}

void CarControls::Start() { instance = this; }

void CarControls::OnEnable() {
    // OnDisable leaves the roster entry in place, so enabling again must not add a second one.
    if (!inRoster_) {
        gameObject()->world().GetSystem<CarControlsRoster>().Add(this);
        inRoster_ = true;
    }
    cw::WheeledVehicle::PlayerVehicleSpawned(gameObject()->world())
        .Subscribe(this, [this](cw::WheeledVehicle& v) { OnPlayerVehicleSpawned(v); });
    // A tracked machine in a level shown after this scan would otherwise never be driven.
    cw::TrackedVehicle::Spawned(gameObject()->world()).Subscribe(this, [this](cw::TrackedVehicle&) {
        GetVehicles();
    });
    // The subscriptions report later spawns only; this scan picks up vehicles that already exist.
    GetVehicles();
}

void CarControls::OnDisable() {
    cw::WheeledVehicle::PlayerVehicleSpawned(gameObject()->world()).Unsubscribe(this);
    cw::TrackedVehicle::Spawned(gameObject()->world()).Unsubscribe(this);
}

void CarControls::GetVehicles() {
    carControllers = gameObject()->world().FindObjectsOfType<cw::WheeledVehicle>();
    TankControllers = gameObject()->world().FindObjectsOfType<cw::TrackedVehicle>();
}

void CarControls::OnPlayerVehicleSpawned(cw::WheeledVehicle& vehicle) {
    // Update skips AI vehicles anyway, so their spawning needs no scan.
    if (!vehicle.aiDriven) GetVehicles();
}

void CarControls::Update() {
    const float gasBrake = cw::TouchInput::GetAxis(gas_brake);
    gasInput = gasBrake;  // negative while braking; only the brake is clamped
    // An axis value of -0.6 gives gas -0.6 and brake 0.6, while +0.6 gives gas 0.6 and brake 0.
    brakeInput = std::clamp(-gasBrake, 0.0f, 1.0f);
    handbrakeInput = cw::TouchInput::GetAxis(handbrake);
    steerInput = cw::TouchInput::GetAxis(steer);
    // The three steering sources add up without a clamp, and steerInput itself keeps the touch
    // axis alone.
    const float steering = steerInput + steeringWheelInput + gyroInput;
    for (cw::WheeledVehicle* v : carControllers) {
        if (!v || !v->canControl || v->aiDriven) continue;
        v->gasInput = gasInput;
        v->brakeInput = brakeInput;
        v->steerInput = steering;
        v->handbrakeInput = handbrakeInput;
        v->boostInput = NOSInput;
    }
    for (cw::TrackedVehicle* t : TankControllers) {
        if (!t || !t->canControl) continue;
        t->gasInput = gasInput;
        t->brakeInput = brakeInput;
        t->steerInput = steering;
    }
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
        .field("gyroInput", &CarControls::gyroInput)
        .field("carControllers", &CarControls::carControllers)
        .field("TankControllers", &CarControls::TankControllers);
    r.op("GetVehicles", &CarControls::GetVehicles)
        .op("ChangeCamera", &CarControls::ChangeCamera)
        .op("ChangeController", &CarControls::ChangeController);
}
