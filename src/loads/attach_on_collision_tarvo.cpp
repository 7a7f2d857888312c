#include "loads/attach_on_collision_tarvo.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/tags.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/core/world_end_hooks.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"

bool AttachOnCollision_Tarvo::Picked = false;
static const bool kResetWithWorld =
    cw::AddWorldEndHook([](cw::World&) { AttachOnCollision_Tarvo::Picked = false; });

void AttachOnCollision_Tarvo::Start() {
    Picked = false;
    if (btnDrop) {
        if (auto* button = btnDrop->GetComponent<cw::Button>()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this] { Detach(); });
        }
    }
    if (ropend) {
        if (auto* body = ropend->GetComponent<cw::Rigidbody>()) ropemass = body->mass;
    }
}

void AttachOnCollision_Tarvo::playClip(cw::AudioSource*& source, const cw::Asset& clip) {
    if (clip.empty()) return;
    if (!source) {
        source = gameObject()->AddComponent<cw::AudioSource>();
        source->clip = clip;
    }
    source->Play();
}

void AttachOnCollision_Tarvo::setRopeEndMass(float value) {
    if (!ropend) return;
    if (auto* body = ropend->GetComponent<cw::Rigidbody>()) body->mass = value;
}

void AttachOnCollision_Tarvo::OnTriggerEnter(cw::Collider& other) {
    cw::GameObject* load = other.gameObject();
    if (!load || load->tag() != tagToAttach || Picked) return;

    picked = load;
    if (!newparent) {
        cw::Transform* p = load->transform()->parent();
        parent = p ? p->gameObject() : nullptr;
    }
    if (auto* body = load->GetComponent<cw::Rigidbody>()) {
        mass = body->mass;
        catchLoad(*body);
        setRopeEndMass(mass);
        load->world().Destroy(body);
        rigidbody = true;
    } else {
        rigidbody = false;
    }
    for (auto* box : load->GetComponents<cw::BoxCollider>()) box->isTrigger = disbale_colliders;
    Picked = true;
    load->transform()->SetParent(transform(), true);
    startSettling(*load);
    if (btnDrop) btnDrop->SetActive(true);
    load->setTag(newtag);
    if (arrow) arrow->SetActive(false);
    if (drop) drop->SetActive(true);
    if (change_layer) {
        layer = std::to_string(load->layer());
        load->setLayer(gameObject()->layer());
    }
    playClip(attachSound_, attachClip);
}

void AttachOnCollision_Tarvo::catchLoad(const cw::Rigidbody& load) {
    auto* end = ropend ? ropend->GetComponent<cw::Rigidbody>() : nullptr;
    if (!end || end->isKinematic || end->mass + load.mass <= 0) return;
    // The hook and the load it takes move on as one: the hook does not keep the speed it came
    // down at, now with the load's weight, and drive the load into what it rests on.
    end->setVelocity((end->mass * end->velocity() + load.mass * load.velocity()) /
                     (end->mass + load.mass));
}

void AttachOnCollision_Tarvo::startSettling(cw::GameObject& load) {
    cw::Transform* t = load.transform();
    takenAt_ = t->localPosition();
    takenTurned_ = t->localRotation();
    // Turn the load's up onto the hook's by the shortest way, keeping its heading.
    const cw::Vec3 up(0, 1, 0);
    const cw::Vec3 loadUp = glm::normalize(takenTurned_ * up);
    const float cosine = std::clamp(glm::dot(loadUp, up), -1.0f, 1.0f);
    cw::Vec3 axis = glm::cross(loadUp, up);
    if (glm::length(axis) < 1e-5f) axis = takenTurned_ * cw::Vec3(1, 0, 0);
    hangTurned_ = glm::angleAxis(std::acos(cosine), glm::normalize(axis)) * takenTurned_;
    // Straight below the hook, its top no higher than where the hook took it.
    float halfHeight = 0;
    if (auto* box = load.GetComponent<cw::BoxCollider>())
        halfHeight = 0.5f * box->size.y * std::abs(t->localScale().y);
    hangAt_ = cw::Vec3(0, std::min(takenAt_.y, -halfHeight), 0);
    settled_ = 0;
}

void AttachOnCollision_Tarvo::Update() {
    if (!picked || settled_ >= 1) return;
    settled_ = std::min(1.0f, settled_ + cw::Time::deltaTime() / kSettleTime);
    const float e = settled_ * settled_ * (3 - 2 * settled_);
    cw::Transform* t = picked->transform();
    t->setLocalPosition(glm::mix(takenAt_, hangAt_, e));
    t->setLocalRotation(glm::slerp(takenTurned_, hangTurned_, e));
}

void AttachOnCollision_Tarvo::Detach() {
    cw::GameObject* load = picked;
    if (!load) return;
    if (parent) load->transform()->SetParent(parent->transform(), true);
    if ((rigidbody && add_rigidbody) || addnew_rigidboy) {
        if (!load->GetComponent<cw::Rigidbody>()) {
            auto* body = load->AddComponent<cw::Rigidbody>();
            body->mass = mass;
            body->interpolation = cw::RigidbodyInterpolation::Interpolate;
        }
        setRopeEndMass(ropemass);
    }
    if (auto* box = load->GetComponent<cw::BoxCollider>()) box->isTrigger = false;
    lastobject = load;
    picked = nullptr;
    settled_ = 1;
    setRopeEndMass(ropemass);
    if (btnDrop) btnDrop->SetActive(false);
    Picked = false;
    Invoke("EnableBoxCollider", 0.25f);
    if (drop) drop->SetActive(false);
    playClip(releaseSound_, releaseClip);
}

void AttachOnCollision_Tarvo::EnableBoxCollider() {
    if (!lastobject) return;
    lastobject->setTag(oldtag ? tagToAttach : std::string(cw::tags::Untagged));
}

CW_REFLECT(AttachOnCollision_Tarvo, "AttachOnCollision_Tarvo") {
    r.field("tagToAttach", &AttachOnCollision_Tarvo::tagToAttach)
        .field("newtag", &AttachOnCollision_Tarvo::newtag)
        .field("oldtag", &AttachOnCollision_Tarvo::oldtag)
        .field("add_rigidbody", &AttachOnCollision_Tarvo::add_rigidbody)
        .field("addnew_rigidboy", &AttachOnCollision_Tarvo::addnew_rigidboy)
        .field("newparent", &AttachOnCollision_Tarvo::newparent)
        .field("disbale_colliders", &AttachOnCollision_Tarvo::disbale_colliders)
        .field("change_layer", &AttachOnCollision_Tarvo::change_layer)
        .field("btnDrop", &AttachOnCollision_Tarvo::btnDrop)
        .field("parent", &AttachOnCollision_Tarvo::parent)
        .field("ropend", &AttachOnCollision_Tarvo::ropend)
        .field("arrow", &AttachOnCollision_Tarvo::arrow)
        .field("drop", &AttachOnCollision_Tarvo::drop)
        .field("picked", &AttachOnCollision_Tarvo::picked)
        .field("lastobject", &AttachOnCollision_Tarvo::lastobject)
        .field("mass", &AttachOnCollision_Tarvo::mass)
        .field("ropemass", &AttachOnCollision_Tarvo::ropemass)
        .field("rigidbody", &AttachOnCollision_Tarvo::rigidbody)
        .field("layer", &AttachOnCollision_Tarvo::layer)
        .field("attachClip", &AttachOnCollision_Tarvo::attachClip)
        .field("releaseClip", &AttachOnCollision_Tarvo::releaseClip);
    r.op("Detach", &AttachOnCollision_Tarvo::Detach)
        .op("EnableBoxCollider", &AttachOnCollision_Tarvo::EnableBoxCollider);
}
