#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cw {

// Where sounds actually go. The engine keeps every source's timing itself, so the headless
// default just reads clip lengths and stays silent; a windowed runner installs a backend that
// plays through a device. Voice ids are the backend's own; 0 means none.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Seconds, or a negative value when the length cannot be told.
    virtual float ClipLength(const std::string& file);
    virtual int Play(const std::string& /*file*/, float /*volume*/, bool /*loop*/,
                     float /*pitch*/) {
        return 0;
    }
    virtual void Stop(int /*voice*/) {}
    virtual void SetVolume(int /*voice*/, float /*volume*/) {}
    virtual void Pause(int /*voice*/, bool /*paused*/) {}

    // The caller's context's backend; silent until one is installed.
    static AudioBackend& Current();
    // Installs a backend in the caller's context (null restores the silent one).
    static void Install(std::unique_ptr<AudioBackend> backend);

private:
    std::mutex lengthsMutex_;
    std::unordered_map<std::string, float> lengths_;  // clip lengths read so far
};

// Length in seconds of a WAV or Ogg Vorbis file, read from its headers; negative if unknown.
float ReadClipLength(const std::string& file);

}  // namespace cw
