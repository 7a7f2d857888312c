#include "shell/flow/dont_destroy_on_load.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/core/world_end_hooks.h"

bool DontDestroyOnLoad::created = false;
// The kept objects go with their world, so the next world keeps its own again.
static const bool kResetWithWorld =
    cw::AddWorldEndHook([](cw::World&) { DontDestroyOnLoad::created = false; });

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
