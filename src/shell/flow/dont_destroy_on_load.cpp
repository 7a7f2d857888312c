#include "shell/flow/dont_destroy_on_load.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

bool DontDestroyOnLoad::created = false;

CW_REFLECT(DontDestroyOnLoad, "DontDestroyOnLoad") {}

void DontDestroyOnLoad::Awake() {
    cw::Log::Write("Dont destroy : " + gameObject()->name());
    cw::World& world = gameObject()->world();
    if (created) {
        world.Destroy(gameObject());
        return;
    }
    world.DontDestroyOnLoad(gameObject());
    created = true;
}
