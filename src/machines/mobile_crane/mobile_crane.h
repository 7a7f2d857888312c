#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"
#include "platform/core/math.h"

namespace cw {
class AudioSource;
class Rope;
}  // namespace cw

// The full mobile crane, one step a physics step while `control` is set: slews the
// superstructure, luffs the boom, runs the two telescopic sections one after the other and pays
// the hoist rope in and out. On +1 of the telescope `arm2` travels toward `maxArmEx` first and
// `arm3` follows once it is there; on -1 `arm3` travels back toward `minArmEx` first.
class MobileCrane : public cw::Behaviour {
    CW_COMPONENT(MobileCrane, cw::Behaviour)
public:
    bool control = false;
    cw::Transform* body = nullptr;  // slewing superstructure, local Y
    cw::Transform* lBow = nullptr;  // luffing boom, local X
    cw::Transform* arm2 = nullptr;  // telescopic sections, along their local positions
    cw::Transform* arm3 = nullptr;
    float minBody = 0;
    float maxBody = 0;
    float minLBow = 0;
    float maxLBow = 0;
    float maxArmEx = 0;  // local z a section moving in the -armspeed direction stops at
    float minArmEx = 0;  // local z a section moving in the +armspeed direction stops at
    cw::Vec3 speedY{0, 0.4f, 0};
    cw::Vec3 speedX{0.4f, 0, 0};
    cw::Vec3 armspeed{0, 0, 0.01f};
    int StateBody = 0;
    int StateLBow = 0;
    int StateRope = 0;
    int StateArm = 0;
    std::string bodycontroll;
    std::string LBowRotation;
    std::string ropecontroll;
    std::string ArmEx;
    cw::Rope* Rope = nullptr;
    float RopeExtensionSpeed = 0;
    float RopeShortenSpeed = 0;
    float m_fRopeExtension = 0;
    cw::Transform* position = nullptr;   // the point the marker follows
    cw::Transform* projector = nullptr;  // the marker
    float angle = 0;                     // last signed joint angle read
    // Carried for the scene; nothing reads them.
    cw::GameObject* rope = nullptr;
    float maxrod = 0;
    float minrod = 0;
    float currentsize = 0;
    float yAxis = 0;
    cw::Vec3 rodsize{0.0f};
    cw::GameObject* controls = nullptr;
    cw::Asset bodyClip;
    cw::AudioSource* audBody = nullptr;

    void FixedUpdate() override;

private:
    void telescope();
};
