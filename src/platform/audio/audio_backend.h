#pragma once

#include <memory>
#include <string>

namespace cw {

// Where sounds actually go. The engine keeps every source's timing itself, so the headless
// default just reads clip lengths and stays silent; a windowed runner installs a backend that
// plays through a device. Voice ids are the backend's own; 0 means none.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Seconds, or a negative value when the length cannot be told.
    virtual float ClipLength(const std::string& file);
    virtual int Play(const std::string& /*file*/, float /*volume*/, bool /*loop*/, float /*pitch*/) { return 0; }
    virtual void Stop(int /*voice*/) {}
    virtual void SetVolume(int /*voice*/, float /*volume*/) {}
    virtual void Pause(int /*voice*/, bool /*paused*/) {}

    static AudioBackend& Current();
    // Installs a backend (null restores the silent one).
    static void Install(std::unique_ptr<AudioBackend> backend);
};

// Length in seconds of a WAV or Ogg Vorbis file, read from its headers; negative if unknown.
float ReadClipLength(const std::string& file);

}  // namespace cw
