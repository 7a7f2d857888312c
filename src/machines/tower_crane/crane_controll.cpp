#include "machines/tower_crane/crane_controll.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/slider.h"

void CraneControll::Update() {
    const float d = cw::Time::smoothDeltaTime();
    if (extenderArm && extendSlider) {
        cw::Vec3 p = extenderArm->localPosition();
        const float v = extendSlider->value;
        // An arm that a retraction step carried below 3 may still be extended back out;
        // otherwise neither slider could ever move it again.
        if (v > 0.5f && p.z <= 55) {
            p.z += speedMove * d;
            extenderArm->setLocalPosition(p);
        } else if (v < 0.5f && p.z >= 3 && p.z <= 56) {
            p.z -= speedMove * d;
            extenderArm->setLocalPosition(p);
        }
    }
    if (rotateArm && rotateSlider) {
        cw::Vec3 e = rotateArm->localEulerAngles();
        const float v = rotateSlider->value;
        if (v > 0.5f && e.y >= 0) {
            e.y -= speedRote * d;
            rotateArm->setLocalEulerAngles(e);
        } else if (v < 0.5f && e.y < 360) {
            e.y += speedRote * d;
            rotateArm->setLocalEulerAngles(e);
        }
    }
}

void CraneControll::Reset() {
    if (rotateSlider) rotateSlider->SetValue(0.5f);
    if (extendSlider) extendSlider->SetValue(0.5f);
}

CW_REFLECT(CraneControll, "CraneControll") {
    r.field("rotateArm", &CraneControll::rotateArm)
        .field("extenderArm", &CraneControll::extenderArm)
        .field("speedRote", &CraneControll::speedRote)
        .field("speedMove", &CraneControll::speedMove)
        .field("rotateSlider", &CraneControll::rotateSlider)
        .field("extendSlider", &CraneControll::extendSlider);
    r.op("Reset", &CraneControll::Reset);
}
