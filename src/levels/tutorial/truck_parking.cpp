#include "levels/tutorial/truck_parking.h"

#include "levels/tutorial/tutorial_level.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/show.h"
#include "platform/vehicles/vehicle_camera.h"

using cw::Show;

namespace Level_1 {

void TruckParking::Start() {
    vehicleCamera = gameObject()->world().FindObjectOfType<cw::VehicleCamera>();
    Show(WellDoneText, false);
    Show(rigCamera, false);
}

void TruckParking::OnTriggerEnter(cw::Collider& other) {
    // Every entry hands over again, two seconds after it.
    if (other.gameObject() && other.gameObject()->CompareTag(otherTag)) StartCoroutine(Gotocrane());
}

cw::Routine TruckParking::Gotocrane() {
    Show(WellDoneText, true);
    co_await cw::wait(kWellDoneSeconds);
    Show(WellDoneText, false);
    Show(rigCamera, true);
    Show(VehicleCamera, false);
    Show(TruckControls, false);
    Show(CraneControls, true);
    for (cw::GameObject* hint : {Accelerat, Reverse, Brake, Left, Right}) Show(hint, false);
    Level1::choose = Level1::kCranePhase;
    handedOver = true;
}

}  // namespace Level_1

CW_REFLECT(Level_1::TruckParking, "Level_1.TruckParking") {
    using C = Level_1::TruckParking;
    r.field("otherTag", &C::otherTag)
        .field("WellDoneText", &C::WellDoneText)
        .field("TruckControls", &C::TruckControls)
        .field("CraneControls", &C::CraneControls)
        .field("Accelerat", &C::Accelerat)
        .field("Reverse", &C::Reverse)
        .field("Brake", &C::Brake)
        .field("Left", &C::Left)
        .field("Right", &C::Right)
        .field("VehicleCamera", &C::VehicleCamera)
        .field("rigCamera", &C::rigCamera)
        .field("handedOver", &C::handedOver)
        .field("vehicleCamera", &C::vehicleCamera);
}
