#include "platform/audio/audio_backend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/context.h"

namespace cw {
namespace {
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

float wavLength(const std::vector<unsigned char>& d) {
    std::uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= d.size();) {
        const std::uint32_t size = le32(&d[at + 4]);
        if (std::memcmp(&d[at], "fmt ", 4) == 0 && at + 20 <= d.size())
            byteRate = le32(&d[at + 16]);
        if (std::memcmp(&d[at], "data", 4) == 0) {
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : -1.0f;
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

float oggLength(const std::vector<unsigned char>& d) {
    static const unsigned char ident[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    const auto limit = d.begin() + static_cast<long>(std::min<size_t>(d.size(), 4096));
    auto it = std::search(d.begin(), limit, std::begin(ident), std::end(ident));
    if (it == limit || it + 16 > d.end()) return -1;
    const std::uint32_t rate = le32(&*(it + 12));
    if (rate == 0) return -1;
    // The last page's granule position is the stream's total sample count.
    for (size_t at = d.size() >= 14 ? d.size() - 14 : 0; at > 0; --at) {
        if (std::memcmp(&d[at], "OggS", 4) != 0) continue;
        const std::uint64_t granule = le32(&d[at + 6]) | std::uint64_t(le32(&d[at + 10])) << 32;
        return static_cast<float>(static_cast<double>(granule) / rate);
    }
    return -1;
}
}  // namespace

float ReadClipLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    if (d.size() >= 12 && std::memcmp(d.data(), "RIFF", 4) == 0 &&
        std::memcmp(&d[8], "WAVE", 4) == 0)
        return wavLength(d);
    if (d.size() >= 4 && std::memcmp(d.data(), "OggS", 4) == 0) return oggLength(d);
    return -1;
}

namespace {
// NaN counts as silence, so a bad setting cannot poison the mix.
float unit(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }
}  // namespace

float AudioBackend::Gain(AudioBus bus, float volume) const {
    if (muted_) return 0;
    const float master = buses_[static_cast<int>(AudioBus::Master)];
    return bus == AudioBus::Master ? unit(volume) * master : unit(volume) * BusVolume(bus) * master;
}

int AudioBackend::Play(const std::string& file, float volume, bool loop, float pitch,
                       AudioBus bus) {
    const int voice = PlayVoice(file, Gain(bus, volume), loop, pitch);
    if (voice) voices_[voice] = Mixed{bus, volume};
    return voice;
}

void AudioBackend::Stop(int voice) {
    StopVoice(voice);
    voices_.erase(voice);
}

void AudioBackend::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    SetVoiceGain(voice, Gain(it->second.bus, volume));
}

void AudioBackend::SetPitch(int voice, float pitch) {
    if (voices_.count(voice)) SetVoicePitch(voice, pitch);
}

void AudioBackend::Pause(int voice, bool paused) {
    if (voices_.count(voice)) PauseVoice(voice, paused);
}

void AudioBackend::SetBusVolume(AudioBus bus, float volume) {
    buses_[static_cast<int>(bus)] = unit(volume);
    remix();
}

void AudioBackend::SetMuted(bool muted) {
    muted_ = muted;
    remix();
}

void AudioBackend::remix() {
    for (const auto& [voice, mixed] : voices_) SetVoiceGain(voice, Gain(mixed.bus, mixed.volume));
}

float AudioBackend::ClipLength(const std::string& file) {
    std::lock_guard<std::mutex> guard(lengthsMutex_);
    auto it = lengths_.find(file);
    if (it == lengths_.end()) it = lengths_.emplace(file, ReadClipLength(file)).first;
    return it->second;
}

AudioBackend& AudioBackend::Current() { return Context::Current().Get<AudioBackend>(); }

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<AudioBackend>();
    const AudioBackend& old = Current();
    backend->buses_ = old.buses_;
    backend->muted_ = old.muted_;
    Context::Current().Set<AudioBackend>(std::move(backend));
}

}  // namespace cw
