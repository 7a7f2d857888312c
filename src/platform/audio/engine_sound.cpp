#include "platform/audio/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace cw {

CW_REFLECT(EngineSound, "EngineSound") {
    r.field("clip", &EngineSound::clip)
        .field("reverseClip", &EngineSound::reverseClip)
        .field("volume", &EngineSound::volume)
        .field("reverseVolume", &EngineSound::reverseVolume)
        .field("idlePitch", &EngineSound::idlePitch)
        .field("topPitch", &EngineSound::topPitch)
        .field("topSpeed", &EngineSound::topSpeed)
        .field("reverseSpeed", &EngineSound::reverseSpeed)
        .field("forwardAxis", &EngineSound::forwardAxis);
}

float EngineSound::forwardSpeed() const {
    const auto* body = GetComponent<Rigidbody>();
    if (!body) return 0;
    const float length = glm::length(forwardAxis);
    const Vec3 axis = length > 0 ? forwardAxis / length : Vec3(0, 0, 1);
    const float v = glm::dot(body->velocity(), transform()->rotation() * axis);
    return std::isfinite(v) ? v : 0.0f;
}

float EngineSound::notePitch() const {
    const float share = topSpeed > 0 ? std::min(1.0f, std::fabs(forwardSpeed()) / topSpeed) : 0;
    return idlePitch + (topPitch - idlePitch) * share;
}

bool EngineSound::reversing() const { return forwardSpeed() < -reverseSpeed; }

void EngineSound::Start() {
    // Sources of its own, so a machine's other sounds on the same object stay untouched.
    note_ = gameObject()->AddComponent<AudioSource>();
    note_->clip = clip;
    note_->loop = true;
    if (!reverseClip.empty()) {
        beeper_ = gameObject()->AddComponent<AudioSource>();
        beeper_->clip = reverseClip;
        beeper_->loop = true;
    }
}

void EngineSound::OnDisable() {
    if (note_) note_->Stop();
    if (beeper_) beeper_->Stop();
}

void EngineSound::Update() {
    if (note_) {
        note_->volume = volume;
        note_->pitch = notePitch();
        if (!note_->isPlaying()) note_->Play();
    }
    if (beeper_) {
        beeper_->volume = reverseVolume;
        const bool back = reversing();
        if (back && !beeper_->isPlaying()) beeper_->Play();
        if (!back && beeper_->isPlaying()) beeper_->Stop();
    }
}

}  // namespace cw
