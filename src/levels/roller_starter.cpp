#include "levels/roller_starter.h"

#include "game/tags.h"
#include "platform/camera/camera_rig.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace {
void show(cw::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void RollerStarter::Start() { show(mixture, true); }

void RollerStarter::OnTriggerEnter(cw::Collider& other) {
    if (other.gameObject() && other.gameObject()->CompareTag(game_tags::Player))
        StartCoroutine(Waiting());
}

cw::Routine RollerStarter::Waiting() {
    co_await cw::wait(kSwapSeconds);
    show(mixture, false);
    show(Roller, true);
    show(End, true);
    if (Camera && Roller)
        if (auto* rig = Camera->GetComponent<cw::CameraRig>()) rig->SetAnchor(Roller->transform());
    tookOver = true;
}

CW_REFLECT(RollerStarter, "RollerStarter") {
    r.field("mixture", &RollerStarter::mixture)
        .field("Roller", &RollerStarter::Roller)
        .field("End", &RollerStarter::End)
        .field("Camera", &RollerStarter::Camera)
        .field("tookOver", &RollerStarter::tookOver);
}
