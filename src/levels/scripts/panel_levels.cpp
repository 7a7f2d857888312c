#include "levels/scripts/panel_levels.h"

#include "platform/ui/show.h"

void Level2::Start() { cw::Show(TruckControls, true); }

void Level3::Start() {
    cw::Show(vehicleCamera, false);
    cw::Show(CraneControlz, true);
}

void Level4::Start() { cw::Show(LoaderControls, true); }

void Level5::Start() {
    cw::Show(vehicleCamera, false);
    cw::Show(craneCamera, true);
    cw::Show(CraneControlz, true);
}

void Level6::Start() { cw::Show(MixtureControlz, true); }

void Level8::Start() { cw::Show(TrainControls, true); }

CW_REFLECT(Level2, "Level2") { r.field("TruckControls", &Level2::TruckControls); }

CW_REFLECT(Level3, "Level3") {
    r.field("vehicleCamera", &Level3::vehicleCamera).field("CraneControlz", &Level3::CraneControlz);
}

CW_REFLECT(Level4, "Level4") { r.field("LoaderControls", &Level4::LoaderControls); }

CW_REFLECT(Level5, "Level5") {
    r.field("vehicleCamera", &Level5::vehicleCamera)
        .field("craneCamera", &Level5::craneCamera)
        .field("CraneControlz", &Level5::CraneControlz);
}

CW_REFLECT(Level6, "Level6") { r.field("MixtureControlz", &Level6::MixtureControlz); }

CW_REFLECT(Level8, "Level8") { r.field("TrainControls", &Level8::TrainControls); }
