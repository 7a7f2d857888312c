#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {
// A silent mono 16-bit WAV of the given length.
void writeWav(const std::string& path, float seconds) {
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
}  // namespace

TEST(AudioSource, IsPlayingForTheClipsLengthAndHoldsDuringGlobalPause) {
    SceneFixture f;
    writeWav(f.data.path() + "/click.wav", 0.5f);
    f.addScene("S", R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "click.wav"}]}]})");
    f.load("S");
    auto* src = f.find("Speaker")->GetComponent<AudioSource>();
    EXPECT_NEAR(src->clipLength(), 0.5f, 1e-4f);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    f.step(15);
    EXPECT_TRUE(src->isPlaying());
    AudioListener::setPause(true);
    f.step(60);
    EXPECT_TRUE(src->isPlaying());  // paused, not finished
    AudioListener::setPause(false);
    f.step(14);
    EXPECT_TRUE(src->isPlaying());
    f.step(2);
    EXPECT_FALSE(src->isPlaying());
    src->loop = true;
    src->Play();
    f.step(120);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioBackend, ClipLengthIsUnknownForFilesItCannotRead) {
    TempDir dir;
    dir.write("noise.bin", "not a sound");
    EXPECT_LT(ReadClipLength(dir.path() + "/noise.bin"), 0.0f);
    EXPECT_LT(ReadClipLength(dir.path() + "/missing.wav"), 0.0f);
}
