#include <gtest/gtest.h>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "support/scene_fixture.h"
#include "support/wav_file.h"

using namespace cw;

TEST(AudioSource, IsPlayingForTheClipsLengthAndHoldsDuringGlobalPause) {
    SceneFixture f;
    WriteSilentWav(f.data.path() + "/click.wav", 0.5f);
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

TEST(AudioSource, ClipPathStandsAsGivenWithoutASceneSourceFolder) {
    TempDir dir;
    WriteSilentWav(dir.path() + "/click.wav", 0.25f);
    World world;
    auto* src = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    src->clip.path = dir.path() + "/click.wav";
    EXPECT_NEAR(src->clipLength(), 0.25f, 1e-4f);
}

TEST(AudioBackend, ClipLengthIsUnknownForFilesItCannotRead) {
    TempDir dir;
    dir.write("noise.bin", "not a sound");
    EXPECT_LT(ReadClipLength(dir.path() + "/noise.bin"), 0.0f);
    EXPECT_LT(ReadClipLength(dir.path() + "/missing.wav"), 0.0f);
}
