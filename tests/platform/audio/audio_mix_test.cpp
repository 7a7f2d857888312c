/*
 * Checks how source, bus and master volumes combine into the gain handed to the audio device.
 * GainRecorder stands in for the device and keeps the last gain of each voice; the calls under
 * test go through the AudioBackend base class, which works out the gain and passes it down. The
 * recorder must be installed before the sources play, or their voices would not reach it. A second
 * test covers a scene that names a bus that doesn't exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/core/reflect.h"
#include "support/scene_fixture.h"
#include "support/wav_file.h"

using namespace cw;

namespace {
// Keeps the gain the device would be given for each live voice.
class GainRecorder : public AudioBackend {
public:
    // Shared, so a recorder left installed by a failed check cannot write to a dead map.
    std::shared_ptr<std::map<int, float>> gains;
    explicit GainRecorder(std::shared_ptr<std::map<int, float>> g) : gains(std::move(g)) {}

protected:
    // Hands out voice numbers from 1 upward, so the order of the Play calls decides which key in
    // the map belongs to which source.
    int PlayVoice(const std::string&, float gain, bool, float) override {
        (*gains)[next_] = gain;
        return next_++;
    }
    void StopVoice(int voice) override { gains->erase(voice); }
    void SetVoiceGain(int voice, float gain) override { (*gains)[voice] = gain; }

private:
    int next_ = 1;
};
}  // namespace

TEST(AudioMix, BusVolumesAndMuteReachPlayingVoicesAtOnce) {
    SceneFixture f;
    WriteSilentWav(f.data.path() + "/tone.wav", 2.0f);
    // One source for each path through the mix: Fx names no bus and follows the effects volume,
    // Tune follows music, and Ui follows the master volume alone.
    f.addScene("S", R"({"objects": [
        {"name": "Fx", "components": [{"type": "AudioSource", "clip": "tone.wav", "volume": 0.5}]},
        {"name": "Tune", "components": [{"type": "AudioSource", "clip": "tone.wav", "bus": "music"}]},
        {"name": "Ui", "components": [{"type": "AudioSource", "clip": "tone.wav", "bus": "master"}]}]})");
    auto recorded = std::make_shared<std::map<int, float>>();
    // The recorder is about to be handed over to Install, so the test keeps its own hold on the
    // map.
    auto& gains = *recorded;
    AudioBackend::Install(std::make_unique<GainRecorder>(recorded));
    f.load("S");
    f.find("Fx")->GetComponent<AudioSource>()->Play();    // voice 1
    f.find("Tune")->GetComponent<AudioSource>()->Play();  // voice 2
    f.find("Ui")->GetComponent<AudioSource>()->Play();    // voice 3
    auto& mix = AudioBackend::Current();

    struct Step {
        const char* what;
        void (*apply)(AudioBackend&);
        float fx, tune, ui;
    };
    // The steps build on each other. With master at half, Fx is 0.5 * 0.5 * 0.5 = 0.125. Music
    // raised while muted stays at 0 but is remembered, so unmuting gives Tune 1 * 0.5. A master of
    // 7 counts as 1, which lifts Fx to 0.25.
    const Step steps[] = {
        {"as started", [](AudioBackend&) {}, 0.5f, 1, 1},
        {"effects at half", [](AudioBackend& m) { m.SetBusVolume(AudioBus::Effects, 0.5f); }, 0.25f,
         1, 1},
        {"music off", [](AudioBackend& m) { m.SetBusVolume(AudioBus::Music, 0); }, 0.25f, 0, 1},
        {"master at half", [](AudioBackend& m) { m.SetBusVolume(AudioBus::Master, 0.5f); }, 0.125f,
         0, 0.5f},
        {"sound off", [](AudioBackend& m) { m.SetMuted(true); }, 0, 0, 0},
        {"music up while off", [](AudioBackend& m) { m.SetBusVolume(AudioBus::Music, 1); }, 0, 0,
         0},
        {"sound on", [](AudioBackend& m) { m.SetMuted(false); }, 0.125f, 0.5f, 0.5f},
        {"out of range is clamped", [](AudioBackend& m) { m.SetBusVolume(AudioBus::Master, 7); },
         0.25f, 1, 1},
        {"NaN is silence", [](AudioBackend& m) { m.SetBusVolume(AudioBus::Effects, NAN); }, 0, 1,
         1},
    };
    for (const auto& s : steps) {
        s.apply(mix);  // no frame in between: the change must land at once
        EXPECT_FLOAT_EQ(gains[1], s.fx) << s.what;
        EXPECT_FLOAT_EQ(gains[2], s.tune) << s.what;
        EXPECT_FLOAT_EQ(gains[3], s.ui) << s.what;
    }

    // The per-frame volume update goes through the same mix.
    mix.SetBusVolume(AudioBus::Effects, 0.5f);
    f.find("Fx")->GetComponent<AudioSource>()->volume = 1;
    // Writing the field alone tells the backend nothing; the source passes it on in its frame
    // update, giving 1 * 0.5 * 1.
    f.step();
    EXPECT_FLOAT_EQ(gains[1], 0.5f);

    // A device opened later keeps what the player chose.
    mix.SetMuted(true);
    auto later = std::make_shared<std::map<int, float>>();
    AudioBackend::Install(std::make_unique<GainRecorder>(later));
    // Asks for Current again, since mix still refers to the first recorder.
    EXPECT_FLOAT_EQ(AudioBackend::Current().BusVolume(AudioBus::Effects), 0.5f);
    EXPECT_TRUE(AudioBackend::Current().muted());
    // The new recorder counts from 1 again. The voice does start while muted, only with a gain of
    // 0.
    EXPECT_EQ(AudioBackend::Current().Play("tone.wav", 1, false, 1), 1);
    EXPECT_FLOAT_EQ((*later)[1], 0);
    // Takes the recorder out so that it isn't left installed for the next test.
    AudioBackend::Install(nullptr);
}

TEST(AudioMix, AnUnknownBusNameIsALoadError) {
    SceneFixture f;
    f.addScene("S", R"({"objects": [{"name": "A", "components": [
        {"type": "AudioSource", "bus": "loud"}]}]})");
    try {
        f.load("S");
        ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
        // The message has to lead to the exact field by its path and indices. Only the start of
        // the list is matched, so the set of bus names can grow.
        EXPECT_NE(std::string(e.what()).find("/objects/0/components/0/bus: expected one of"),
                  std::string::npos)
            << e.what();
    }
}
