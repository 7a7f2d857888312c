#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/field_codecs.h"
#include "platform/core/math.h"

namespace cw {
class AudioSource;
class Rope;
}  // namespace cw

// The truck crane, one step a physics step: slews the superstructure, lengthens or shortens
// the boom rod by scaling its local Y within `minrod`..`maxrod`, keeps the rope assembly at the
// boom tip and pays the hoist in and out. The rope assembly stays off until the crane's panel
// is first shown; it is never switched off again. Scene data names the component MobileCran.
class MobileCran : public cw::Behaviour {
    CW_COMPONENT(MobileCran, cw::Behaviour)
public:
    static constexpr float kRodStep = 0.04f;  // local Y scale a physics step

    cw::Transform* body = nullptr;
    float minBody = 0;
    float maxBody = 0;
    cw::GameObject* cranRod = nullptr;
    float minrod = 0;
    float maxrod = 0;
    float currentsize = 0;
    cw::Vec3 rodsize{0.0f};  // the rod's scale at start; nothing reads it later
    cw::GameObject* rope = nullptr;
    cw::GameObject* controls = nullptr;
    cw::Transform* position = nullptr;  // boom tip
    int StateBody = 0;
    int StateLBow = 0;
    int StateRope = 0;
    std::string bodycontroll;
    std::string RopeTrollycontroll;
    std::string ropecontroll;
    cw::Rope* Rope = nullptr;
    float RopeExtensionSpeed = 0;
    float RopeShortenSpeed = 0;
    float m_fRopeExtension = 0;
    float angle = 0;
    // Carried for the scene; nothing reads them.
    cw::Transform* lBow = nullptr;
    cw::Transform* projector = nullptr;
    float minLBow = 0;
    float maxLBow = 0;
    float yAxis = 0;
    cw::Asset bodyClip;
    cw::AudioSource* audBody = nullptr;

    void Start() override;
    void FixedUpdate() override;
};
