#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace cw {

class AudioSource;

// The running note of a machine's engine and its reverse warning. Any vehicle can carry one
// next to its Rigidbody: it reads only the body's velocity, so it works the same for wheels,
// tracks or rails and needs nothing from the machine's controller.
//
// While enabled the note loops; its pitch rises in a straight line from `idlePitch` at a
// standstill to `topPitch` at `topSpeed` (m/s, forwards or backwards) and holds there. The
// beeper loops only while the machine moves backwards (against `forwardAxis`) faster than
// `reverseSpeed`. Both sounds are on the effects bus and stop when the component is disabled.
class EngineSound : public Behaviour {
    CW_COMPONENT(EngineSound, Behaviour)
public:
    Asset clip;         // the engine note, a seamless loop
    Asset reverseClip;  // the reverse beeper, a seamless loop; empty for a machine without one
    float volume = 0.5f;
    float reverseVolume = 0.6f;
    float idlePitch = 0.8f;
    float topPitch = 1.8f;
    float topSpeed = 12;        // m/s
    float reverseSpeed = 0.3f;  // m/s backwards before the beeper sounds
    // The machine's own forward, for one modelled facing another way than +Z.
    Vec3 forwardAxis{0, 0, 1};

    // What the sounds are doing this frame, from the body's velocity.
    float forwardSpeed() const;  // m/s, negative backwards
    float notePitch() const;
    bool reversing() const;

    AudioSource* note() const { return note_; }
    AudioSource* beeper() const { return beeper_; }

    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    AudioSource* note_ = nullptr;
    AudioSource* beeper_ = nullptr;
};

}  // namespace cw
