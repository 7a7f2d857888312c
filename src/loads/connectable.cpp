#include "loads/connectable.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

Connectable* Connectable::Instance = nullptr;

Connectable::~Connectable() {
    if (Instance == this) Instance = nullptr;
}

void Connectable::Awake() { Instance = this; }

void Connectable::OnCollisionEnter(const cw::Collision& collision) {
    cw::GameObject* other = collision.gameObject;
    if (!other || other->tag() != connectedTag) return;
    auto* joint = other->GetComponent<cw::CharacterJoint>();
    if (!joint) return;
    joint->connectedBody = GetComponent<cw::Rigidbody>();
    currentConnected = other;
    isConnect = true;
}

void Connectable::Detach() { isButtonPressed = true; }

void Connectable::Update() {
    if (!isConnect || !isButtonPressed) return;
    if (currentConnected) {
        if (auto* joint = currentConnected->GetComponent<cw::CharacterJoint>())
            gameObject()->world().Destroy(joint);
    }
    isConnect = false;
    isButtonPressed = false;
}

CW_REFLECT(Connectable, "Connectable") {
    r.field("connectedTag", &Connectable::connectedTag)
        .field("currentConnected", &Connectable::currentConnected)
        .field("isConnect", &Connectable::isConnect)
        .field("isButtonPressed", &Connectable::isButtonPressed);
    r.op("Detach", &Connectable::Detach);
}
