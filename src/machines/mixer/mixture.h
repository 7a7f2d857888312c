#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace cw {
class Button;
class ParticleSystem;
}  // namespace cw

// The cement mixer's gear. On swings the chute arm (`body3`) into its working pose over 1 s and
// then spins the drum (`body2`); off swings it back and stops the drum. The "Mixture" axis tilts
// the pouring part (`body`) toward `minBody` at +1 and back toward `maxBody` at 0, one step a
// physics step, and the cement stream's particle budget grows by one with each pouring step (to
// 101) and shrinks by one with each step back (to 0). The unload button pours as the axis at +1
// does until it is pressed again.
class Mixture : public cw::Behaviour {
    CW_COMPONENT(Mixture, cw::Behaviour)
public:
    static constexpr float kSwingSeconds = 1;
    static constexpr int kMaxStream = 101;
    static const cw::Vec3 kWorkingPosition, kWorkingEuler, kRestPosition, kRestEuler;

    float speed = 10;                // drum spin, degrees a second
    cw::Transform* body = nullptr;   // pouring part, tilted about local Z
    cw::Transform* body2 = nullptr;  // drum, spun about local X
    cw::Transform* body3 = nullptr;  // swings between rest and working poses
    cw::Button* onbtn = nullptr;
    cw::Button* offbtn = nullptr;
    cw::Button* unloadbtn = nullptr;
    cw::ParticleSystem* particle = nullptr;  // its particle budget is the pour amount
    float minBody = 0;                       // the pouring end
    float maxBody = 0;
    float angle = 0;
    cw::Vec3 vec{0, 0, 0.4f};
    bool on = false;
    int StateBody = 0;
    cw::GameObject* unload = nullptr;  // carried; nothing reads it
    bool moveRight = false;            // carried; nothing reads it
    // The unload button's latch: while set, the stream pours with the axis released, so the
    // button the mixer shows once it is on does pour (press again, or off, to stop).
    bool unloading = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void On();
    void off();
    // Toggles StateBody between 0 and 1 and latches pouring while it is 1.
    void Unload();

private:
    // Switching the other way mid-swing cancels the swing under way, so a swing-out overtaken
    // by off() never turns the drum on after all, and the two never fight over the arm's pose.
    void swing(const cw::Vec3& position, const cw::Vec3& euler);
    cw::Tween swingMove_, swingTurn_;
};
