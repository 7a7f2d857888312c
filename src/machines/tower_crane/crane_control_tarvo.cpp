/*
 * Drives a crane's slewing, trolley and rope from input axes, with a sound for each motion. Update
 * turns the axes into velocities and a wanted rope extension, and moves the jib and trolley
 * directly. FixedUpdate then brings the rope to that extension, so m_fRopeExtension is the link
 * between the two. Clearing enable stops Update alone; the rope and projector are still served
 * each physics step.
 */
#include "machines/tower_crane/crane_control_tarvo.h"

#include <algorithm>

#include "machines/machine_input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/axes.h"
#include "platform/rope/rope.h"

void CraneControl_Tarvo::Start() {
    // startSound indexes sounds_ by Sound, so the clip order here must match the values of that
    // enum.
    const cw::Asset* clips[3] = {&clipRope, &clipCrane, &clipTrolly};
    for (int i = 0; i < 3; ++i) {
        sounds_[i] = gameObject()->AddComponent<cw::AudioSource>();
        sounds_[i]->clip = *clips[i];
    }
    StartCoroutine(placeTrolley());
}

cw::Routine CraneControl_Tarvo::placeTrolley() {
    co_await cw::wait(0.1);
    // This sets the transform but not trollyPosition, from which runTrolley computes the place
    // again on each enabled frame.
    if (trollyObject && trollyInStop) trollyObject->setPosition(trollyInStop->position());
    done = true;
    co_await cw::wait(0.5);
    cw::Log::Write("setting rope pos");
}

void CraneControl_Tarvo::Update() {
    if (!enable) return;
    const float dt = cw::Time::deltaTime();

    StateRope = machine_input::ReadAxisState(ropecontroll);
    // The extension may run past either end here; FixedUpdate clamps it before the rope sees it.
    if (StateRope == -1) m_fRopeExtension -= dt * (RopeExtensionSpeed - RopeShortenSpeed);
    else if (StateRope == 1) m_fRopeExtension += dt * RopeExtensionSpeed;

    slew(dt);
    runTrolley(dt);

    const float vertical = cw::TouchInput::GetAxis("Vertical");
    if (vertical == -1.0f) startSound(Hoist);
    if (vertical == 1.0f) startSound(Hoist);
    // The on-screen hoist buttons drive the rope axis alone; the winch sounds for them too.
    if (StateRope != 0) startSound(Hoist);
}

void CraneControl_Tarvo::slew(float dt) {
    const float v = cw::TouchInput::GetAxis("MCLR");
    // Only a full deflection accelerates the jib. With rotationAccel 10 and a frame of 0.02
    // seconds, the velocity changes by 0.2.
    if (v == 1.0f) {
        rotationVelocity -= rotationAccel * dt;
        startSound(Slewing);
    } else if (v == -1.0f) {
        rotationVelocity += rotationAccel * dt;
        startSound(Slewing);
    } else {
        // Applied once per frame without a full command, so a factor below 1 lets the jib coast to
        // rest.
        rotationVelocity *= rotationDampening;
    }
    // maxRotationVelocity must not be negative, or the clamp bounds would be reversed.
    rotationVelocity = std::clamp(rotationVelocity, -maxRotationVelocity, maxRotationVelocity);
    if (craneRotationObject) craneRotationObject->Rotate(cw::Vec3(0, 1, 0), rotationVelocity * dt);
}

void CraneControl_Tarvo::runTrolley(float dt) {
    const float v = cw::TouchInput::GetAxis("MCUD");
    if (v == -1.0f) {
        trollyVelocity += trollyAccel * 0.1f * dt;
        startSound(Trolley);
    } else if (v == 1.0f) {
        trollyVelocity += trollyAccel * -0.1f * dt;
        startSound(Trolley);
    } else {
        trollyVelocity *= trollyDampening;
    }
    // Velocity is in fractions of the travel per second: a maxTrollyVelocity of 1 caps it at 0.1,
    // so a full run takes at least 10 seconds.
    trollyVelocity =
        std::clamp(trollyVelocity, maxTrollyVelocity * -0.1f, maxTrollyVelocity * 0.1f);
    trollyPosition = std::clamp(trollyPosition + trollyVelocity * dt, 0.0f, 1.0f);
    // The clamp returns its bounds exactly, so the equality tests are reliable. Dropping the
    // velocity at a stop lets a reverse command act at once instead of first cancelling leftover
    // speed.
    if (trollyPosition == 0.0f || trollyPosition == 1.0f) trollyVelocity = 0;
    if (trollyObject && trollyInStop && trollyOutStop) {
        const cw::Vec3 in = trollyInStop->position();
        // Position 0 is the inner stop and 1 the outer; 0.25 between X 2 and X 10 gives 4. The
        // stops are read every frame, so the trolley follows them if they move.
        trollyObject->setPosition(in + trollyPosition * (trollyOutStop->position() - in));
    }
}

void CraneControl_Tarvo::startSound(Sound which) {
    cw::AudioSource* source = sounds_[which];
    // Starting only a silent source keeps a held control from restarting the clip every frame.
    if (source && !source->isPlaying()) source->Play();
}

void CraneControl_Tarvo::FixedUpdate() {
    if (Rope) {
        // Storing the clamped value back keeps a held control from building up excess: with a
        // length of 20, a wanted 20.3 becomes 20, and reversing takes effect at once.
        m_fRopeExtension = std::clamp(m_fRopeExtension, 0.0f, Rope->extensibleLength);
        // The rope takes an increment, so the current extension is subtracted: a wanted 5 with 4.8
        // already out passes 0.2.
        Rope->ExtendRope(cw::RopeExtensionMode::LinearExtensionIncrement,
                         m_fRopeExtension - Rope->extension);
    }
    if (projector && pos) projector->setPosition(pos->position());
}

CW_REFLECT(CraneControl_Tarvo, "CraneControl_Tarvo") {
    r.field("craneRotationObject", &CraneControl_Tarvo::craneRotationObject)
        .field("trollyObject", &CraneControl_Tarvo::trollyObject)
        .field("trollyInStop", &CraneControl_Tarvo::trollyInStop)
        .field("trollyOutStop", &CraneControl_Tarvo::trollyOutStop)
        .field("rotationVelocity", &CraneControl_Tarvo::rotationVelocity)
        .field("rotationAccel", &CraneControl_Tarvo::rotationAccel)
        .field("maxRotationVelocity", &CraneControl_Tarvo::maxRotationVelocity)
        .field("rotationDampening", &CraneControl_Tarvo::rotationDampening)
        .field("trollyVelocity", &CraneControl_Tarvo::trollyVelocity)
        .field("trollyAccel", &CraneControl_Tarvo::trollyAccel)
        .field("maxTrollyVelocity", &CraneControl_Tarvo::maxTrollyVelocity)
        .field("trollyDampening", &CraneControl_Tarvo::trollyDampening)
        .field("trollyPosition", &CraneControl_Tarvo::trollyPosition)
        .field("clipRope", &CraneControl_Tarvo::clipRope)
        .field("clipCrane", &CraneControl_Tarvo::clipCrane)
        .field("clipTrolly", &CraneControl_Tarvo::clipTrolly)
        .field("enable", &CraneControl_Tarvo::enable)
        .field("StateRope", &CraneControl_Tarvo::StateRope)
        .field("ropecontroll", &CraneControl_Tarvo::ropecontroll)
        .field("Rope", &CraneControl_Tarvo::Rope)
        .field("RopeExtensionSpeed", &CraneControl_Tarvo::RopeExtensionSpeed)
        .field("RopeShortenSpeed", &CraneControl_Tarvo::RopeShortenSpeed)
        .field("m_fRopeExtension", &CraneControl_Tarvo::m_fRopeExtension)
        .field("rope", &CraneControl_Tarvo::rope)
        .field("pos", &CraneControl_Tarvo::pos)
        .field("projector", &CraneControl_Tarvo::projector)
        .field("done", &CraneControl_Tarvo::done);
}
