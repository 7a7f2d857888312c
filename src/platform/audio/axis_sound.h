#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace cw {

class AudioSource;

// A sound held by an input axis: a horn, a pour, a hydraulic ram. While the axis is pushed
// (in `direction`, or either way when it is 0) the clip plays, looping when `loop` is set; on
// release a looping clip stops at once and a one-shot plays out. Any machine or control panel
// can carry one; it stays silent while disabled.
class AxisSound : public Behaviour {
    CW_COMPONENT(AxisSound, Behaviour)
public:
    std::string axis;
    int direction = 0;  // 1 or -1: only that way; 0: either
    Asset clip;
    float volume = 1;
    bool loop = true;

    // The axis is pushed the way this sound listens for, this frame.
    bool held() const;
    AudioSource* source() const { return source_; }

    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    AudioSource* source_ = nullptr;
};

}  // namespace cw
