#include "platform/audio/audio_bus.h"

namespace cw {

const char* AudioBusName(AudioBus bus) {
    switch (bus) {
        case AudioBus::Master: return "master";
        case AudioBus::Effects: return "effects";
        case AudioBus::Music: return "music";
    }
    return nullptr;
}

bool ParseAudioBus(const std::string& name, AudioBus* out) {
    for (int i = 0; i < kAudioBusCount; ++i) {
        const auto bus = static_cast<AudioBus>(i);
        if (name == AudioBusName(bus)) {
            *out = bus;
            return true;
        }
    }
    return false;
}

}  // namespace cw
