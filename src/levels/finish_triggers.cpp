#include "levels/finish_triggers.h"

#include "game/tags.h"
#include "levels/level_report.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace finish_triggers {

void SnapAndFreeze(cw::GameObject& vehicle, const cw::Transform& point) {
    vehicle.transform()->setPositionAndRotation(point.position(), point.rotation());
    if (auto* body = vehicle.GetComponent<cw::Rigidbody>())
        body->constraints = cw::RigidbodyConstraints::FreezeAll;
}

}  // namespace finish_triggers

namespace {

bool tagged(cw::Collider& other, std::string_view tag) {
    return other.gameObject() && other.gameObject()->CompareTag(tag);
}

}  // namespace

void Completion::OnTriggerEnter(cw::Collider& other) {
    if (tagged(other, game_tags::Player)) StartCoroutine(level_report::CompleteAfter(2));
}

void TrainPointStop::OnTriggerEnter(cw::Collider& other) {
    if (tagged(other, game_tags::Player)) StartCoroutine(level_report::CompleteAfter(2));
}

void LoaderFinishPoint::OnTriggerEnter(cw::Collider& other) {
    if (!tagged(other, game_tags::Loader)) return;
    finish_triggers::SnapAndFreeze(*other.gameObject(), *transform());
    StartCoroutine(level_report::CompleteAfter(2));
}

void LoaderFinishPoint4::OnTriggerEnter(cw::Collider& other) {
    if (!tagged(other, game_tags::Loader)) return;
    finish_triggers::SnapAndFreeze(*other.gameObject(), *transform());
    StartCoroutine(level_report::CompleteAfter(2));
}

void DropRoofParking::OnTriggerEnter(cw::Collider& other) {
    if (tagged(other, game_tags::Loader)) level_report::Complete();
}

CW_REFLECT(Completion, "Completion") { r.field("rollerr", &Completion::rollerr); }
CW_REFLECT(TrainPointStop, "TrainPointStop") {}
CW_REFLECT(LoaderFinishPoint, "LoaderFinishPoint") {}
CW_REFLECT(LoaderFinishPoint4, "LoaderFinishPoint4") {}
CW_REFLECT(DropRoofParking, "DropRoofParking") {}
