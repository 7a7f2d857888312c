#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace cw {
class AudioSource;
class Rigidbody;
}  // namespace cw

// The hook of a crane's rope: takes hold of a load whose tag matches when it enters the hook's
// trigger volume, carries it as a child (the rope's end body takes over its mass), and lets it
// go from the drop button or a delivery zone.
class AttachOnCollision_Tarvo : public cw::Behaviour {
    CW_COMPONENT(AttachOnCollision_Tarvo, cw::Behaviour)
public:
    // True while any hook in the scene holds a load: only one load is held at a time.
    static bool Picked;

    std::string tagToAttach;
    std::string newtag;
    bool oldtag = true;
    bool add_rigidbody = true;
    bool addnew_rigidboy = false;
    bool newparent = false;
    bool disbale_colliders = false;
    bool change_layer = true;
    cw::GameObject* btnDrop = nullptr;
    cw::GameObject* parent = nullptr;
    cw::GameObject* ropend = nullptr;
    cw::GameObject* arrow = nullptr;
    cw::GameObject* drop = nullptr;

    cw::GameObject* picked = nullptr;
    cw::GameObject* lastobject = nullptr;
    float mass = 100;
    float ropemass = 0;
    bool rigidbody = false;
    std::string layer;
    cw::Asset attachClip;   // played when the hook takes a load
    cw::Asset releaseClip;  // played when it lets one go

    void Start() override;
    void Update() override;
    void OnTriggerEnter(cw::Collider& other) override;

    void Detach();
    // Restores the released load's tag; invoked by name a quarter second after a release.
    void EnableBoxCollider();

private:
    void setRopeEndMass(float value);
    void catchLoad(const cw::Rigidbody& load);
    void startSettling(cw::GameObject& load);
    void playClip(cw::AudioSource*& source, const cw::Asset& clip);

    cw::AudioSource* attachSound_ = nullptr;
    cw::AudioSource* releaseSound_ = nullptr;

    // A load is taken where it touched the hook, often off to one side or tilted; over a short
    // while after that it eases over to hang level under the hook, as it would on its slings.
    static constexpr float kSettleTime = 0.6f;  // seconds
    float settled_ = 1;                         // 0..1 of the way to hanging level
    cw::Vec3 takenAt_{0.0f};
    cw::Quat takenTurned_{1, 0, 0, 0};
    cw::Vec3 hangAt_{0.0f};
    cw::Quat hangTurned_{1, 0, 0, 0};
};
