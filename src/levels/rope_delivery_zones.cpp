#include "levels/rope_delivery_zones.h"

#include "levels/level_report.h"
#include "loads/attach_on_collision_tarvo.h"
#include "platform/core/game_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "platform/ui/show.h"

using cw::Show;

void RopeDeliveryZone::Start() {
    rend = GetComponent<cw::MeshRenderer>();
    hideChain();
}

void RopeDeliveryZone::OnTriggerEnter(cw::Collider& other) {
    if (!other.gameObject() || other.gameObject()->tag() != otherTag) return;
    if (!rope || !rope->picked) return;
    rope->Detach();
    if (cw::GameObject* load = rope->lastobject) {
        cw::Tween::Move(load->transform(), transform()->position(), 1);
        cw::Tween::Rotate(load->transform(), transform()->rotation(), 1);
    }
    if (rend) rend->setEnabled(false);
    ++deliveries;
    afterDelivery();
}

void DropArea::afterDelivery() { StartCoroutine(level_report::CompleteAfter(3)); }

void DropArea1::hideChain() {
    Show(DropPoint2, false);
    Show(Droppoint3, false);
}
void DropArea1::afterDelivery() { Show(DropPoint2, true); }

void DropArea2::hideChain() { Show(Droppoint3, false); }
void DropArea2::afterDelivery() { Show(Droppoint3, true); }

void DropPoint3::afterDelivery() { level_report::Complete(); }

namespace Level_5 {
void DropArea1::hideChain() { Show(DropPoint2, false); }
void DropArea1::afterDelivery() { Show(DropPoint2, true); }
void DropArea2::afterDelivery() { level_report::Complete(); }
}  // namespace Level_5

namespace Level_7 {
void DropPoint1::hideChain() { Show(DropPoint2, false); }
void DropPoint1::afterDelivery() { Show(DropPoint2, true); }
void DropPoint2::afterDelivery() { level_report::Complete(); }
}  // namespace Level_7

CW_REFLECT(RopeDeliveryZone, "RopeDeliveryZone") {
    r.field("rope", &RopeDeliveryZone::rope)
        .field("otherTag", &RopeDeliveryZone::otherTag)
        .field("rend", &RopeDeliveryZone::rend)
        .field("deliveries", &RopeDeliveryZone::deliveries);
}
CW_REFLECT(DropArea, "DropArea") {}
CW_REFLECT(DropArea1, "DropArea1") {
    r.field("DropPoint2", &DropArea1::DropPoint2).field("Droppoint3", &DropArea1::Droppoint3);
}
CW_REFLECT(DropArea2, "DropArea2") { r.field("Droppoint3", &DropArea2::Droppoint3); }
CW_REFLECT(DropPoint3, "DropPoint3") {}
CW_REFLECT(Level_5::DropArea1, "Level_5.DropArea1") {
    r.field("DropPoint2", &Level_5::DropArea1::DropPoint2);
}
CW_REFLECT(Level_5::DropArea2, "Level_5.DropArea2") {}
CW_REFLECT(Level_7::DropPoint1, "Level_7.DropPoint1") {
    r.field("DropPoint2", &Level_7::DropPoint1::DropPoint2);
}
CW_REFLECT(Level_7::DropPoint2, "Level_7.DropPoint2") {}
