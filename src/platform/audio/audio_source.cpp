#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_backend.h"
#include "platform/core/context.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace cw {
namespace {
// The global pause belongs to the session, like its sound device.
struct ListenerState {
    bool paused = false;
};
bool& globalPause() { return Context::Current().Get<ListenerState>().paused; }
constexpr float kUnknownLength = 1.0f;
}  // namespace

bool AudioListener::pause() { return globalPause(); }
void AudioListener::setPause(bool paused) { globalPause() = paused; }

CW_REFLECT(AudioSource, "AudioSource") {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .field("bus", &AudioSource::bus);
    r.op("Play", &AudioSource::Play).op("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
    if (voice_) AudioBackend::Current().Stop(voice_);
}

std::string AudioSource::clipFile() const {
    if (clip.empty()) return {};
    // Clips live in the data folder of the world's scenes; without one the path stands as given.
    const SceneSource* source = gameObject()->world().sceneSource();
    if (source && !source->dataDir().empty()) return source->dataDir() + "/" + clip.path;
    return clip.path;
}

float AudioSource::clipLength() const {
    if (clip.empty()) return 0;
    const float len = AudioBackend::Current().ClipLength(clipFile());
    return len >= 0 ? len : kUnknownLength;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    Stop();
    if (clip.empty()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    voice_ = AudioBackend::Current().Play(clipFile(), volume, loop, pitch, bus);
}

void AudioSource::Stop() {
    if (voice_) AudioBackend::Current().Stop(voice_);
    voice_ = 0;
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (voice_) AudioBackend::Current().Pause(voice_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (voice_) AudioBackend::Current().Pause(voice_, false);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (!playing_) return;
    const bool held = AudioListener::pause() && !ignoreListenerPause;
    if (held != heldByListener_) {
        heldByListener_ = held;
        if (voice_ && !paused_) AudioBackend::Current().Pause(voice_, held);
    }
    if (voice_) {
        AudioBackend::Current().SetVolume(voice_, std::clamp(volume, 0.0f, 1.0f));
        AudioBackend::Current().SetPitch(voice_, pitch);
    }
    if (paused_ || held) return;
    const float length = clipLength();
    time_ += Time::unscaledDeltaTime() * std::max(0.0f, pitch);
    if (time_ < length - 1e-6f) return;
    if (loop && length > 0) {
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

}  // namespace cw
