#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_bus.h"

namespace cw {

// Where sounds actually go. The engine keeps every source's timing itself, so the headless
// default just reads clip lengths and stays silent; a windowed runner installs a backend that
// plays through a device. Voice ids are the backend's own; 0 means none.
//
// The mix is kept here, not in each device backend: a voice's gain on the device is its own
// volume times its bus volume times the master volume (0 while muted). Changing a bus volume
// or the mute reaches every voice still playing at once, not on the next frame.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Seconds, or a negative value when the length cannot be told.
    virtual float ClipLength(const std::string& file);

    int Play(const std::string& file, float volume, bool loop, float pitch,
             AudioBus bus = AudioBus::Effects);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    void SetPitch(int voice, float pitch);
    void Pause(int voice, bool paused);

    // Volumes are clamped to 0..1; all start at 1.
    void SetBusVolume(AudioBus bus, float volume);
    float BusVolume(AudioBus bus) const { return buses_[static_cast<int>(bus)]; }
    // Sound off: every voice is silent, whatever the volumes say; they keep their values.
    void SetMuted(bool muted);
    bool muted() const { return muted_; }
    // The device gain a voice of this volume on this bus gets now.
    float Gain(AudioBus bus, float volume) const;

    // The caller's context's backend; silent until one is installed.
    static AudioBackend& Current();
    // Installs a backend in the caller's context (null restores the silent one). The mix
    // settings carry over, so volumes chosen before a device opens still hold.
    static void Install(std::unique_ptr<AudioBackend> backend);

protected:
    // What a device backend implements; gains arrive already mixed.
    virtual int PlayVoice(const std::string& /*file*/, float /*gain*/, bool /*loop*/,
                          float /*pitch*/) {
        return 0;
    }
    virtual void StopVoice(int /*voice*/) {}
    virtual void SetVoiceGain(int /*voice*/, float /*gain*/) {}
    virtual void SetVoicePitch(int /*voice*/, float /*pitch*/) {}
    virtual void PauseVoice(int /*voice*/, bool /*paused*/) {}

private:
    void remix();

    struct Mixed {
        AudioBus bus;
        float volume;
    };
    std::unordered_map<int, Mixed> voices_;  // voices started and not yet stopped
    std::array<float, kAudioBusCount> buses_{1, 1, 1};
    bool muted_ = false;
    std::mutex lengthsMutex_;
    std::unordered_map<std::string, float> lengths_;  // clip lengths read so far
};

// Length in seconds of a WAV or Ogg Vorbis file, read from its headers; negative if unknown.
float ReadClipLength(const std::string& file);

}  // namespace cw
