#pragma once

#include <string>

#include "platform/core/reflect.h"

namespace cw {

// The mix groups a player can turn up or down. Every sound belongs to one of Effects or Music;
// Master scales both. A source on Master is scaled by the master volume alone.
enum class AudioBus { Master, Effects, Music };
inline constexpr int kAudioBusCount = 3;

// "master", "effects", "music"; null for an unknown name.
const char* AudioBusName(AudioBus bus);
bool ParseAudioBus(const std::string& name, AudioBus* out);

// Scene data names the bus, so a typo is an error with its JSON path, not a silent bus 7.
template <>
struct FieldCodec<AudioBus> {
    static void Load(AudioBus& v, const Json& j, LoadContext& ctx) {
        if (!j.is_string() || !ParseAudioBus(j.get<std::string>(), &v))
            ctx.Fail("expected one of \"master\", \"effects\", \"music\"");
    }
    static Json Dump(AudioBus v) { return AudioBusName(v); }
};

}  // namespace cw
