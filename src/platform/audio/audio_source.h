#pragma once

#include <string>

#include "platform/audio/audio_bus.h"
#include "platform/core/component.h"

namespace cw {

// The global pause of all sound, as the game's shell sets it on a win and lifts it on a start.
class AudioListener {
public:
    static bool pause();
    static void setPause(bool paused);
};

// Plays one clip (a file under data/). isPlaying() holds from Play() until the clip's length
// has run in real time (looped clips until stopped); while the global pause is on, playing
// sources stand still. The timing is the engine's own, so it is the same with or without a
// sound device. A clip whose length cannot be read counts as one second long. With
// playOnAwake the source starts each time it is enabled: when its scene starts, or when the
// panel it sits on is shown.
class AudioSource : public Behaviour {
    CW_COMPONENT(AudioSource, Behaviour)
public:
    Asset clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool ignoreListenerPause = false;
    AudioBus bus = AudioBus::Effects;  // the mix group whose volume scales this source

    ~AudioSource() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    // Seconds; the file is resolved under the data folder.
    float clipLength() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::string clipFile() const;
    bool playing_ = false;
    bool paused_ = false;
    bool heldByListener_ = false;
    float time_ = 0;
    int voice_ = 0;
};

}  // namespace cw
