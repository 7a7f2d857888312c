#include "shell/free_play/free_play_entry.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/data_packages.h"
#include "shell/flow/loading_scene.h"

void FreePlayEntry::Open() {
    if (cw::DataPackageReady(LoadingScene::kPlayPackage)) {
        gameObject()->world().LoadScene("FreePlay");
        return;
    }
    // A browser page may still be fetching the site's models: the scene opens when they are in.
    if (waiting_) return;
    waiting_ = true;
    StartCoroutine(OpenWhenReady());
}

cw::Routine FreePlayEntry::OpenWhenReady() {
    co_await cw::until([] { return cw::DataPackageReady(LoadingScene::kPlayPackage); });
    gameObject()->world().LoadScene("FreePlay");
}

CW_REFLECT(FreePlayEntry, "FreePlayEntry") { r.op("Open", &FreePlayEntry::Open); }
