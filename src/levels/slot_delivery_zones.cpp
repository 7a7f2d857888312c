#include "levels/slot_delivery_zones.h"

#include "game/tags.h"
#include "levels/level_report.h"
#include "loads/connectable.h"
#include "platform/core/game_object.h"
#include "platform/core/tags.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "platform/ui/show.h"

using cw::Show;

namespace {

void detachConnector() {
    if (Connectable::Instance) Connectable::Instance->Detach();
}

}  // namespace

void SlotDeliveryZone::Start() {
    Show(rooftop, false);
    hideAtStart();
}

void SlotDeliveryZone::setZoneRenderer(bool on) {
    if (auto* r = GetComponent<cw::MeshRenderer>()) r->setEnabled(on);
}

void SlotDeliveryZone::setZoneCollider(bool on) {
    if (auto* c = GetComponent<cw::BoxCollider>()) c->setEnabled(on);
}

void SlotDeliveryZone::requestRelease() {
    if (Connectable::Instance) Connectable::Instance->isButtonPressed = true;
}

void SlotDeliveryZone::OnTriggerEnter(cw::Collider& other) {
    cw::GameObject* load = other.gameObject();
    if (!load || !load->CompareTag(game_tags::Connect)) return;
    beforeCounting();
    count += 1;
    if (auto* body = load->GetComponent<cw::Rigidbody>()) body->isKinematic = true;
    load->setTag(std::string(cw::tags::Untagged));
    requestRelease();
    if (rooftop) {
        load->transform()->SetParent(rooftop->transform()->parent(), true);
        cw::Tween::MoveLocal(load->transform(), rooftop->transform()->localPosition(), 2);
        cw::Tween::RotateLocal(load->transform(), rooftop->transform()->localEulerAngles(), 2);
    }
    requestRelease();
    afterDelivery();
    if (count == target()) {
        atTarget();
        StartCoroutine(level_report::CompleteAfter(3));
    }
}

void Drop1::hideAtStart() { Show(Dropnext, false); }
void Drop1::beforeCounting() {
    setZoneRenderer(false);
    setZoneCollider(false);
}
void Drop1::afterDelivery() { Show(Dropnext, true); }

void Drop2::beforeCounting() { setZoneRenderer(false); }
void Drop2::afterDelivery() { Show(DropPrevious, true); }

void Level3Drop::requestRelease() { detachConnector(); }
void Level3Drop::atTarget() {
    setZoneRenderer(false);
    setZoneCollider(false);
}

void Level7Drop1::hideAtStart() {
    Show(Dropnext, false);
    Show(ArrowNext, false);
}
void Level7Drop1::beforeCounting() {
    setZoneRenderer(false);
    setZoneCollider(false);
}
void Level7Drop1::requestRelease() { detachConnector(); }
void Level7Drop1::afterDelivery() { Show(Dropnext, true); }

void Level7Drop2::hideAtStart() { Show(ArrowPrevious, false); }
void Level7Drop2::beforeCounting() { setZoneRenderer(false); }
void Level7Drop2::requestRelease() { detachConnector(); }
void Level7Drop2::afterDelivery() { Show(DropPrevious, true); }

CW_REFLECT(SlotDeliveryZone, "SlotDeliveryZone") {
    r.field("rooftop", &SlotDeliveryZone::rooftop).field("count", &SlotDeliveryZone::count);
}
CW_REFLECT(Drop1, "Drop1") { r.field("Dropnext", &Drop1::Dropnext); }
CW_REFLECT(Drop2, "Drop2") { r.field("DropPrevious", &Drop2::DropPrevious); }
CW_REFLECT(Level3Drop, "Level3Drop") {}
CW_REFLECT(Level7Drop1, "Level7Drop1") {
    r.field("Dropnext", &Level7Drop1::Dropnext).field("ArrowNext", &Level7Drop1::ArrowNext);
}
CW_REFLECT(Level7Drop2, "Level7Drop2") {
    r.field("DropPrevious", &Level7Drop2::DropPrevious)
        .field("ArrowPrevious", &Level7Drop2::ArrowPrevious);
}
