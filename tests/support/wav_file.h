#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

// A silent mono 16-bit WAV of the given length.
inline void WriteSilentWav(const std::string& path, float seconds) {
    const std::uint32_t rate = 8000, bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f << std::string(bytes, '\0');
}

// A mono 16-bit sine tone, for tests that listen to what a backend renders.
inline void WriteToneWav(const std::string& path, float seconds, float hz, float amplitude,
                         std::uint32_t rate = 22050) {
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + frames * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const auto v = static_cast<std::int16_t>(amplitude * 32767 *
                                                 std::sin(2 * 3.14159265358979323846 * hz * t));
        u16(static_cast<std::uint16_t>(v));
    }
}
