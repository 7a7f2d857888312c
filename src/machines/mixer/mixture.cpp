#include "machines/mixer/mixture.h"

#include "machines/machine_input.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/particles/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

using machine_input::JointAxis;

const cw::Vec3 Mixture::kWorkingPosition{0.05f, 1.52f, -0.37f};
const cw::Vec3 Mixture::kWorkingEuler{0, 90, 7};
const cw::Vec3 Mixture::kRestPosition{0.05f, 0.8f, -1.2f};
const cw::Vec3 Mixture::kRestEuler{0, 90, 90};

namespace {
void show(cw::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

void Mixture::Start() {
    vec = cw::Vec3(0, 0, 0.4f);
    if (particle) particle->maxParticles = 0;
}

void Mixture::Update() {
    if (on && body2) body2->Rotate(cw::Vec3(1, 0, 0), cw::Time::deltaTime() * speed);
}

void Mixture::FixedUpdate() {
    StateBody = machine_input::ReadAxisState("Mixture");
    if (StateBody == 0 && unloading) StateBody = 1;
    if (!body || (StateBody != 0 && StateBody != 1)) return;
    angle = machine_input::SignedJointAngle(*body, JointAxis::Z);
    if (StateBody == 1) {
        if (!(minBody < angle)) return;
        body->setLocalEulerAngles(body->localEulerAngles() - vec);
        if (particle && particle->maxParticles < kMaxStream) ++particle->maxParticles;
    } else {
        if (!(angle < maxBody)) return;
        body->setLocalEulerAngles(body->localEulerAngles() + vec);
        if (particle && particle->maxParticles >= 1) --particle->maxParticles;
    }
}

void Mixture::On() {
    show(offbtn, true);
    show(onbtn, false);
    if (!body3) return;
    swing(kWorkingPosition, kWorkingEuler);
    swingTurn_
        .setOnComplete([this] {
            on = true;
            show(unloadbtn, true);
        })
        .endWith(this);
}

void Mixture::off() {
    on = false;
    StateBody = 0;
    unloading = false;
    if (body3) swing(kRestPosition, kRestEuler);
    show(onbtn, true);
    show(offbtn, false);
    show(unloadbtn, false);
}

void Mixture::swing(const cw::Vec3& position, const cw::Vec3& euler) {
    swingMove_.Cancel();
    swingTurn_.Cancel();
    swingMove_ = cw::Tween::MoveLocal(body3, position, kSwingSeconds);
    swingTurn_ = cw::Tween::RotateLocal(body3, euler, kSwingSeconds);
}

void Mixture::Unload() {
    StateBody = StateBody == 0 ? 1 : 0;
    unloading = StateBody == 1;
}

CW_REFLECT(Mixture, "Mixture") {
    r.field("speed", &Mixture::speed)
        .field("body", &Mixture::body)
        .field("body2", &Mixture::body2)
        .field("body3", &Mixture::body3)
        .field("onbtn", &Mixture::onbtn)
        .field("offbtn", &Mixture::offbtn)
        .field("unloadbtn", &Mixture::unloadbtn)
        .field("particle", &Mixture::particle)
        .field("minBody", &Mixture::minBody)
        .field("maxBody", &Mixture::maxBody)
        .field("angle", &Mixture::angle)
        .field("vec", &Mixture::vec)
        .field("on", &Mixture::on)
        .field("StateBody", &Mixture::StateBody)
        .field("unload", &Mixture::unload)
        .field("moveRight", &Mixture::moveRight)
        .field("unloading", &Mixture::unloading);
    r.op("On", &Mixture::On).op("off", &Mixture::off).op("Unload", &Mixture::Unload);
}
