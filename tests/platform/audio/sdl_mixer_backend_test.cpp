#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/sdl_mixer_backend.h"
#include "support/temp_dir.h"
#include "support/wav_file.h"

// SDL's dummy driver mixes without a device, so the real mixer path runs on any machine.
TEST(SdlMixerBackend, PlaysStopsAndRefusesMissingClips) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = cw::SdlMixerBackend::Open(&error);
    if (!backend) GTEST_SKIP() << "no dummy audio driver: " << error;
    TempDir dir;
    const std::string clip = dir.file("hum.wav");
    WriteSilentWav(clip, 1.0f);
    const int voice = backend->Play(clip, 0.5f, true, 1);
    EXPECT_GT(voice, 0);
    backend->SetVolume(voice, 1);
    backend->Pause(voice, true);
    backend->Pause(voice, false);
    backend->Stop(voice);
    backend->Stop(voice);  // twice is harmless
    EXPECT_EQ(backend->Play("/no/such/clip.wav", 1, false, 1), 0);
    EXPECT_NEAR(backend->ClipLength(clip), 1.0f, 0.01f);
    unsetenv("SDL_AUDIODRIVER");
}
