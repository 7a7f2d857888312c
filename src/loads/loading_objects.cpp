#include "loads/loading_objects.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace {

void showFirstChild(cw::Collider& other, const std::string& name, bool visible) {
    cw::GameObject* object = other.gameObject();
    if (!object || object->name() != name) return;
    if (object->transform()->childCount() == 0) return;
    object->transform()->GetChild(0)->gameObject()->SetActive(visible);
}

}  // namespace

void LoadingObjects::OnTriggerEnter(cw::Collider& other) {
    showFirstChild(other, objectName, false);
}

void LoadingObjects::OnTriggerExit(cw::Collider& other) { showFirstChild(other, objectName, true); }

CW_REFLECT(LoadingObjects, "LoadingObjects") { r.field("objectName", &LoadingObjects::objectName); }
