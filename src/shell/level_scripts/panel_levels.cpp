#include "shell/level_scripts/panel_levels.h"

#include "shell/level_scripts/level_helpers.h"

void Level2::Start() { level_scripts::Show(TruckControls, true); }

void Level3::Start() {
    level_scripts::Show(vehicleCamera, false);
    level_scripts::Show(CraneControlz, true);
}

void Level4::Start() { level_scripts::Show(LoaderControls, true); }

void Level5::Start() {
    level_scripts::Show(vehicleCamera, false);
    level_scripts::Show(craneCamera, true);
    level_scripts::Show(CraneControlz, true);
}

void Level6::Start() { level_scripts::Show(MixtureControlz, true); }

void Level8::Start() { level_scripts::Show(TrainControls, true); }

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
