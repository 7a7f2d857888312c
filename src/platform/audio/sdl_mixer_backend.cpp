#include "platform/audio/sdl_mixer_backend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

namespace cw {
namespace {
constexpr int kChannels = 32;
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());  // a failed load stays null and is not retried
    chunks_.emplace(file, c);
    return c;
}

int SdlMixerBackend::channelOf(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    const Voice& v = it->second;
    return Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk ? v.channel : -1;
}

int SdlMixerBackend::PlayVoice(const std::string& file, float volume, bool loop, float /*pitch*/) {
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: this sound is dropped
    Mix_Volume(channel, mixVolume(volume));
    // Forget voices whose channels have been reused, so the table stays small.
    std::erase_if(voices_, [&](const auto& entry) { return entry.second.channel == channel; });
    const int voice = nextVoice_++;
    voices_[voice] = Voice{channel, c};
    return voice;
}

void SdlMixerBackend::StopVoice(int voice) {
    if (const int ch = channelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    voices_.erase(voice);
}

void SdlMixerBackend::SetVoiceGain(int voice, float volume) {
    if (const int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlMixerBackend::PauseVoice(int voice, bool paused) {
    const int ch = channelOf(voice);
    if (ch < 0) return;
    if (paused) {
        Mix_Pause(ch);
    } else {
        Mix_Resume(ch);
    }
}

}  // namespace cw
