#include "loads/pick_objects.h"

#include "game/tags.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collision.h"

void PickObjects::OnCollisionEnter(const cw::Collision& collision) {
    bool loader = collision.gameObject && collision.gameObject->CompareTag(game_tags::Loader);
    cw::Log::Write(loader ? "Mission Done" : "Mission Failed");
}

CW_REFLECT(PickObjects, "PickObjects") {}
