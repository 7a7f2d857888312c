#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

// OpenAL's own names for its device and context.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace cw {

// Plays clips through OpenAL Soft, which can change a playing voice's pitch (an engine note
// that rises with speed). Clips are decoded once and kept; a fixed pool of sources is shared,
// and a new voice takes a free one or, when all are busy, is dropped.
class OpenAlBackend : public AudioBackend {
public:
    // The default sound device; null, with a reason, when none can be opened (the game then
    // plays silently).
    static std::unique_ptr<OpenAlBackend> Open(std::string* error);
    // A device with no speaker: the mix is rendered on request by RenderStereo, so tests can
    // listen to exactly what a player would hear.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate, std::string* error);
    ~OpenAlBackend() override;

    // Loopback only: the next `frames` frames of the mix, interleaved left/right.
    std::vector<std::int16_t> RenderStereo(int frames);

protected:
    int PlayVoice(const std::string& file, float gain, bool loop, float pitch) override;
    void StopVoice(int voice) override;
    void SetVoiceGain(int voice, float gain) override;
    void SetVoicePitch(int voice, float pitch) override;
    void PauseVoice(int voice, bool paused) override;

private:
    OpenAlBackend(ALCdevice_struct* device, ALCcontext_struct* context, bool loopback);
    bool makeCurrent() const;
    // The decoded clip; 0 when it cannot be read (not retried).
    unsigned buffer(const std::string& file);
    // The source still playing this voice, or 0 once it has finished or been reused.
    unsigned sourceOf(int voice) const;

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    bool loopback_;
    std::vector<unsigned> sources_;
    std::map<unsigned, int> owner_;  // source -> voice that last took it
    std::map<int, unsigned> voices_;
    std::map<std::string, unsigned> buffers_;
    int nextVoice_ = 1;
};

}  // namespace cw
