#include "platform/audio/openal_backend.h"

#include <algorithm>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>

#include "platform/audio/alsa_messages.h"

namespace cw {
namespace {
constexpr int kSources = 32;
// OpenAL refuses a pitch of 0 or below; a stopped engine still hums low.
constexpr float kMinPitch = 0.05f, kMaxPitch = 4.0f;

// The decoder's answer for a clip: 16-bit samples at the file's rate, mono or stereo.
struct Pcm {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int rate = 0;
};

bool decodeWav(const std::string& file, Pcm* out) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &length)) return false;
    const Uint8 channels = wav.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, channels,
                          wav.freq) < 0) {
        SDL_FreeWAV(data);
        return false;
    }
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::copy(data, data + length, work.begin());
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    out->samples.resize(bytes / 2);
    std::copy(work.data(), work.data() + out->samples.size() * 2,
              reinterpret_cast<Uint8*>(out->samples.data()));
    out->channels = channels;
    out->rate = wav.freq;
    return true;
}
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string* error) {
    RouteAlsaMessagesToLog();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "no OpenAL output device";
        return nullptr;
    }
    // OpenAL Soft falls back on an output that plays to nothing; that is no sound device.
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    if (name && std::string(name) == "No Output") {
        alcCloseDevice(device);
        if (error) *error = "no OpenAL output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        if (error) *error = "cannot create an OpenAL context";
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, false));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return nullptr;
    };
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return fail("OpenAL has no loopback device");
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) return fail("cannot open the OpenAL loopback device");
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return fail("the loopback device refuses 16-bit stereo");
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, true));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {
    makeCurrent();
    sources_.resize(kSources);
    alGenSources(kSources, sources_.data());
    if (alGetError() != AL_NO_ERROR) sources_.clear();
    for (unsigned s : sources_) {
        // Sounds are not placed in the world: each plays at the listener, at its own gain.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    }
}

OpenAlBackend::~OpenAlBackend() {
    makeCurrent();
    for (unsigned s : sources_) alSourceStop(s);
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (auto& [file, b] : buffers_)
        if (b) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// OpenAL's current context is the library's, shared by the process; each call names ours.
bool OpenAlBackend::makeCurrent() const { return alcMakeContextCurrent(context_) == ALC_TRUE; }

unsigned OpenAlBackend::buffer(const std::string& file) {
    auto it = buffers_.find(file);
    if (it != buffers_.end()) return it->second;
    unsigned b = 0;
    Pcm pcm;
    if (decodeWav(file, &pcm) && !pcm.samples.empty()) {
        alGenBuffers(1, &b);
        alBufferData(b, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * 2), pcm.rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            b = 0;
        }
    }
    buffers_.emplace(file, b);
    return b;
}

unsigned OpenAlBackend::sourceOf(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    auto owner = owner_.find(it->second);
    return owner != owner_.end() && owner->second == voice ? it->second : 0;
}

int OpenAlBackend::PlayVoice(const std::string& file, float gain, bool loop, float pitch) {
    if (!makeCurrent()) return 0;
    const unsigned b = buffer(file);
    if (!b) return 0;
    unsigned free = 0;
    for (unsigned s : sources_) {
        ALint state = AL_PLAYING;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state == AL_INITIAL || state == AL_STOPPED) {
            free = s;
            break;
        }
    }
    if (!free) return 0;  // every source busy: this sound is dropped
    alSourceStop(free);
    alSourcei(free, AL_BUFFER, static_cast<ALint>(b));
    alSourcei(free, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(free, AL_GAIN, gain);
    alSourcef(free, AL_PITCH, std::clamp(pitch, kMinPitch, kMaxPitch));
    alSourcePlay(free);
    // Forget voices whose sources have been taken over, so the table stays small.
    if (auto old = owner_.find(free); old != owner_.end()) voices_.erase(old->second);
    const int voice = nextVoice_++;
    voices_[voice] = free;
    owner_[free] = voice;
    return voice;
}

void OpenAlBackend::StopVoice(int voice) {
    if (const unsigned s = sourceOf(voice); s && makeCurrent()) {
        alSourceStop(s);
        owner_.erase(s);
    }
    voices_.erase(voice);
}

void OpenAlBackend::SetVoiceGain(int voice, float gain) {
    if (const unsigned s = sourceOf(voice); s && makeCurrent()) alSourcef(s, AL_GAIN, gain);
}

void OpenAlBackend::SetVoicePitch(int voice, float pitch) {
    if (const unsigned s = sourceOf(voice); s && makeCurrent())
        alSourcef(s, AL_PITCH, std::clamp(pitch, kMinPitch, kMaxPitch));
}

void OpenAlBackend::PauseVoice(int voice, bool paused) {
    const unsigned s = sourceOf(voice);
    if (!s || !makeCurrent()) return;
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(s);
    if (!paused && state == AL_PAUSED) alSourcePlay(s);
}

std::vector<std::int16_t> OpenAlBackend::RenderStereo(int frames) {
    std::vector<std::int16_t> out(static_cast<size_t>(std::max(0, frames)) * 2);
    if (!loopback_ || out.empty() || !makeCurrent()) return out;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (render) render(device_, out.data(), frames);
    return out;
}

}  // namespace cw
