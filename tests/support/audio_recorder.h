#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

// A backend that plays nothing and remembers everything: which clips were started, and what
// each voice still going has been told (gain after the mix, pitch, pause). Install one with
// AudioRecorder::Install(); the returned log outlives the backend, so a failed check leaves
// nothing dangling.
class AudioRecorder : public cw::AudioBackend {
public:
    struct Voice {
        std::string file;
        float gain = 0;
        float pitch = 1;
        bool paused = false;
    };
    struct Log {
        std::vector<std::string> started;  // clip file names, in order
        std::map<int, Voice> live;         // voices started and not yet stopped

        // The live voice of the clip whose path ends with `name`, or null.
        const Voice* voice(const std::string& name) const {
            for (const auto& [id, v] : live)
                if (v.file.size() >= name.size() &&
                    v.file.compare(v.file.size() - name.size(), name.size(), name) == 0)
                    return &v;
            return nullptr;
        }
        bool playing(const std::string& name) const {
            const Voice* v = voice(name);
            return v && !v->paused;
        }
        int starts(const std::string& name) const {
            int n = 0;
            for (const auto& f : started)
                n += f.size() >= name.size() &&
                     f.compare(f.size() - name.size(), name.size(), name) == 0;
            return n;
        }
    };

    static std::shared_ptr<Log> Install() {
        auto log = std::make_shared<Log>();
        cw::AudioBackend::Install(std::unique_ptr<AudioRecorder>(new AudioRecorder(log)));
        return log;
    }

protected:
    int PlayVoice(const std::string& file, float gain, bool, float pitch) override {
        log_->started.push_back(file);
        log_->live[next_] = Voice{file, gain, pitch, false};
        return next_++;
    }
    void StopVoice(int voice) override { log_->live.erase(voice); }
    void SetVoiceGain(int voice, float gain) override {
        if (auto it = log_->live.find(voice); it != log_->live.end()) it->second.gain = gain;
    }
    void SetVoicePitch(int voice, float pitch) override {
        if (auto it = log_->live.find(voice); it != log_->live.end()) it->second.pitch = pitch;
    }
    void PauseVoice(int voice, bool paused) override {
        if (auto it = log_->live.find(voice); it != log_->live.end()) it->second.paused = paused;
    }

private:
    explicit AudioRecorder(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    std::shared_ptr<Log> log_;
    int next_ = 1;
};
