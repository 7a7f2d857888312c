#include "platform/audio/axis_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/input/axes.h"

namespace cw {

CW_REFLECT(AxisSound, "AxisSound") {
    r.field("axis", &AxisSound::axis)
        .field("direction", &AxisSound::direction)
        .field("clip", &AxisSound::clip)
        .field("volume", &AxisSound::volume)
        .field("loop", &AxisSound::loop);
}

bool AxisSound::held() const {
    if (axis.empty()) return false;
    const float v = TouchInput::GetAxis(axis);
    if (direction > 0) return v > 0.01f;
    if (direction < 0) return v < -0.01f;
    return v > 0.01f || v < -0.01f;
}

void AxisSound::Start() {
    source_ = gameObject()->AddComponent<AudioSource>();
    source_->clip = clip;
}

void AxisSound::OnDisable() {
    if (source_) source_->Stop();
}

void AxisSound::Update() {
    if (!source_) return;
    source_->volume = volume;
    source_->loop = loop;
    const bool on = held();
    if (on && !source_->isPlaying()) source_->Play();
    if (!on && loop && source_->isPlaying()) source_->Stop();
}

}  // namespace cw
