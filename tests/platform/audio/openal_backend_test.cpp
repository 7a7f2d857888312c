#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/openal_backend.h"
#include "support/temp_dir.h"
#include "support/wav_file.h"

using cw::AudioBus;

namespace {
constexpr int kRate = 22050;

struct Heard {
    double rms = 0;
    int crossings = 0;  // upward zero crossings of the left channel
};

// Lets a change settle (OpenAL eases gain steps over a few milliseconds), then listens.
Heard listen(cw::OpenAlBackend& al, int frames = kRate / 5) {
    al.RenderStereo(kRate / 20);
    const std::vector<std::int16_t> mix = al.RenderStereo(frames);
    Heard h;
    double sum = 0;
    for (size_t i = 0; i < mix.size(); i += 2) {
        sum += double(mix[i]) * mix[i];
        if (i >= 2 && mix[i - 2] < 0 && mix[i] >= 0) ++h.crossings;
    }
    h.rms = std::sqrt(sum / frames);
    return h;
}
}  // namespace

// The loopback device renders the real mix into memory, so this runs without a sound card.
TEST(OpenAlBackend, TheMixHeardFollowsVolumesPitchPauseAndSoundOff) {
    std::string error;
    auto al = cw::OpenAlBackend::OpenLoopback(kRate, &error);
    ASSERT_TRUE(al) << error;
    TempDir dir;
    const std::string tone = dir.file("tone.wav");
    WriteToneWav(tone, 1.0f, 441, 0.5f);

    EXPECT_EQ(al->Play(dir.file("missing.wav"), 1, false, 1), 0);
    EXPECT_LT(listen(*al).rms, 50.0);

    const int voice = al->Play(tone, 1, true, 1);
    ASSERT_GT(voice, 0);
    const Heard full = listen(*al);
    EXPECT_GT(full.rms, 1000);
    EXPECT_NEAR(full.crossings, 441 / 5, 2);

    al->SetBusVolume(AudioBus::Effects, 0.5f);
    EXPECT_NEAR(listen(*al).rms / full.rms, 0.5, 0.03);
    al->SetBusVolume(AudioBus::Master, 0.5f);
    EXPECT_NEAR(listen(*al).rms / full.rms, 0.25, 0.03);
    al->SetBusVolume(AudioBus::Music, 0);  // another bus leaves this voice alone
    EXPECT_NEAR(listen(*al).rms / full.rms, 0.25, 0.03);
    al->SetBusVolume(AudioBus::Effects, 1);
    al->SetBusVolume(AudioBus::Master, 1);

    al->SetPitch(voice, 2);
    const Heard high = listen(*al);
    EXPECT_NEAR(high.crossings, 2 * 441 / 5, 3);
    al->SetPitch(voice, 1);

    al->SetMuted(true);
    EXPECT_LT(listen(*al).rms / full.rms, 0.01);  // what is left is the output's dither
    al->SetMuted(false);
    EXPECT_NEAR(listen(*al).rms / full.rms, 1.0, 0.03);

    al->Pause(voice, true);
    EXPECT_LT(listen(*al).rms / full.rms, 0.01);
    al->Pause(voice, false);
    EXPECT_GT(listen(*al).rms, 1000);

    al->Stop(voice);
    al->Stop(voice);  // twice is harmless
    EXPECT_LT(listen(*al).rms / full.rms, 0.01);

    // A clip played once ends by itself.
    const int once = al->Play(tone, 1, false, 1);
    EXPECT_GT(once, 0);
    al->RenderStereo(kRate + kRate / 10);
    EXPECT_LT(listen(*al).rms / full.rms, 0.01);
}
