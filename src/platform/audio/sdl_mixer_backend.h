#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace cw {

// Plays clips through SDL2_mixer on the default sound device. Clips are loaded once and kept.
class SdlMixerBackend : public AudioBackend {
public:
    // Null, with a reason, when no sound device can be opened; the game then stays silent.
    static std::unique_ptr<SdlMixerBackend> Open(std::string* error);
    ~SdlMixerBackend() override;

protected:
    int PlayVoice(const std::string& file, float gain, bool loop, float pitch) override;
    void StopVoice(int voice) override;
    void SetVoiceGain(int voice, float gain) override;
    void PauseVoice(int voice, bool paused) override;

private:
    SdlMixerBackend() = default;
    Mix_Chunk* chunk(const std::string& file);
    // The mixer channel still playing this voice, or -1 once it has moved on to another sound.
    int channelOf(int voice) const;

    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
};

}  // namespace cw
