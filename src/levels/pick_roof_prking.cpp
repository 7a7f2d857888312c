#include "levels/pick_roof_prking.h"

#include "platform/core/game_object.h"

void PickRoofPrking::OnTriggerEnter(cw::Collider&) {
    if (TruckRoof) TruckRoof->SetActive(true);
    if (placeRoof) placeRoof->SetActive(false);
}

CW_REFLECT(PickRoofPrking, "PickRoofPrking") {
    r.field("TruckRoof", &PickRoofPrking::TruckRoof).field("placeRoof", &PickRoofPrking::placeRoof);
}
