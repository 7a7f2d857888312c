// Writes the game's sound clips (data/sounds/*.wav) from simple synthesis, so every clip in the
// game is our own. Run: build/make_sounds data/sounds
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

void writeWav(const std::string& path, const std::vector<float>& samples) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return;
    }
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float s : samples) {
        const auto v =
            static_cast<int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, s)) * 30000));
        std::fwrite(&v, 2, 1, f);
    }
    std::fclose(f);
}

// Fills `seconds` of sound from a function of time, with short fades so clips do not click.
std::vector<float> render(double seconds, const std::function<double(double)>& f) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> out(static_cast<size_t>(n));
    const double fade = 0.01;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::fmin(1.0, std::fmin(t / fade, (seconds - t) / fade));
        out[static_cast<size_t>(i)] = static_cast<float>(f(t) * env);
    }
    return out;
}

// A looping clip: no fades, so the function must itself meet its start at the end (whole
// numbers of cycles), or the loop clicks once a turn.
std::vector<float> renderLoop(double seconds, const std::function<double(double)>& f) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t>(i)] = static_cast<float>(f(double(i) / kRate));
    return out;
}

// A looping clip from a function that does not repeat by itself (noise): renders a little
// past the end and fades that tail into the head, so the turn has no step.
std::vector<float> renderCrossfadedLoop(double seconds, const std::function<double(double)>& f) {
    const int n = static_cast<int>(seconds * kRate), overlap = kRate / 20;
    std::vector<float> all = renderLoop(double(n + overlap) / kRate, f);
    for (int i = 0; i < overlap; ++i) {
        const float w = static_cast<float>(i) / overlap;
        all[static_cast<size_t>(i)] =
            w * all[static_cast<size_t>(i)] + (1 - w) * all[static_cast<size_t>(n + i)];
    }
    all.resize(static_cast<size_t>(n));
    return all;
}

double square(double phase) { return std::sin(phase) >= 0 ? 1.0 : -1.0; }

// Noise from a fixed generator of our own: the library's distributions may differ between
// standard libraries, and the clips must come out the same byte for byte.
class Noise {
public:
    double operator()() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_ = 2463534242u;
};

double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A loop of music built note by note. A note that runs past the end wraps to the start, so
// the loop has no seam.
class Track {
public:
    explicit Track(double seconds) : samples_(static_cast<size_t>(seconds * kRate), 0.0) {}

    enum class Voice { Pluck, Pad, Bass, Tick };
    void note(double start, double length, double hz, double amp, Voice voice, Noise& noise) {
        const int n = static_cast<int>(length * kRate);
        const int from = static_cast<int>(start * kRate);
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / kRate;
            const double release = std::min(1.0, (length - t) / 0.03);
            const double attack = std::min(1.0, t / (voice == Voice::Pad ? 0.25 : 0.005));
            double v = 0;
            switch (voice) {
                case Voice::Pluck:
                    v = (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t)) *
                        std::exp(-t * 5);
                    break;
                case Voice::Pad:
                    v = std::sin(2 * kPi * hz * t) + 0.5 * std::sin(2 * kPi * hz * 1.003 * t) +
                        0.25 * std::sin(4 * kPi * hz * t);
                    break;
                case Voice::Bass: {
                    const double phase = std::fmod(hz * t, 1.0);  // a soft triangle
                    v = (4 * std::fabs(phase - 0.5) - 1) * std::exp(-t * 2.5);
                    break;
                }
                case Voice::Tick: v = noise() * std::exp(-t * 60); break;
            }
            samples_[static_cast<size_t>(from + i) % samples_.size()] += amp * attack * release * v;
        }
    }
    std::vector<float> mix() const { return std::vector<float>(samples_.begin(), samples_.end()); }

private:
    std::vector<double> samples_;
};

// Calm and open, for the menus: a pad under a slow arpeggio, A minor, F, C, G; 2 s a chord.
std::vector<float> menuMusic() {
    Noise noise;
    Track track(8.0);
    const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-21, -17, -14}, {-14, -10, -7}};
    for (int c = 0; c < 4; ++c) {
        const double at = c * 2.0;
        for (int k = 0; k < 3; ++k)
            track.note(at, 2.0, noteHz(chords[c][k]), 0.06, Track::Voice::Pad, noise);
        const int up[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int s = 0; s < 8; ++s)
            track.note(at + s * 0.25, 0.5, noteHz(chords[c][up[s]] + 12), 0.09, Track::Voice::Pluck,
                       noise);
    }
    return track.mix();
}

// Busier, for work on site: a walking bass, off-beat ticks and a short riff; 120 beats a minute.
std::vector<float> levelMusic() {
    Noise noise;
    Track track(8.0);
    const int roots[4] = {-26, -26, -31, -28};  // G, G, D, E
    for (int bar = 0; bar < 4; ++bar) {
        const double at = bar * 2.0;
        const int steps[4] = {0, 7, 12, 7};
        for (int b = 0; b < 4; ++b)
            track.note(at + b * 0.5, 0.45, noteHz(roots[bar] + steps[b]), 0.22, Track::Voice::Bass,
                       noise);
        for (int e = 0; e < 8; ++e)
            track.note(at + e * 0.25, 0.05, 0, e % 2 ? 0.08 : 0.04, Track::Voice::Tick, noise);
        const int riff[6] = {0, 4, 7, 9, 7, 4};
        for (int r = 0; r < 6; ++r)
            track.note(at + 0.25 + r * 0.25, 0.3, noteHz(roots[bar] + 24 + riff[r]), 0.07,
                       Track::Voice::Pluck, noise);
    }
    return track.mix();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "data/sounds";
    Noise noise;

    // A soft button click.
    writeWav(dir + "/click.wav", render(0.08, [](double t) {
                 return 0.6 * std::sin(2 * kPi * 1800 * t) * std::exp(-t * 60);
             }));
    // Slewing motor: a low hum with a slow wobble.
    writeWav(dir + "/crane_slew.wav", render(1.0, [](double t) {
                 return 0.35 * (std::sin(2 * kPi * 90 * t) + 0.4 * std::sin(2 * kPi * 180 * t)) *
                        (0.8 + 0.2 * std::sin(2 * kPi * 3 * t));
             }));
    // Trolley: a higher rolling whine.
    writeWav(dir + "/crane_trolley.wav", render(1.0, [](double t) {
                 return 0.3 * std::sin(2 * kPi * (240 + 15 * std::sin(2 * kPi * 5 * t)) * t);
             }));
    // Hoist winch: a rising buzz.
    writeWav(dir + "/crane_hoist.wav", render(1.0, [](double t) {
                 return 0.22 * square(2 * kPi * (120 + 40 * t) * t) *
                        (0.7 + 0.3 * std::sin(2 * kPi * 8 * t));
             }));
    // Diesel engine at idle, looped; the game raises its pitch with road speed. Firing pulses
    // at 25 a second with their harmonics, over a low rumble.
    double rumble = 0;
    writeWav(dir + "/engine.wav", renderCrossfadedLoop(1.0, [&](double t) {
                 double firing = 0;
                 for (int k = 1; k <= 6; ++k) firing += std::sin(2 * kPi * 25 * k * t) / k;
                 const double pulse = 0.6 + 0.4 * std::sin(2 * kPi * 25 * t);
                 rumble += 0.05 * (noise() - rumble);
                 return 0.3 * pulse * (firing + 1.5 * rumble);
             }));
    // Reverse warning beeper, looped: half a second on at 1 kHz, half off.
    writeWav(dir + "/reverse_beep.wav", renderLoop(1.0, [](double t) {
                 if (t >= 0.45) return 0.0;
                 const double edge = std::min(1.0, std::min(t, 0.45 - t) / 0.005);
                 return 0.3 * edge * square(2 * kPi * 1000 * t);
             }));
    // The hook takes a load: a low metal clunk.
    writeWav(dir + "/attach.wav", render(0.15, [&](double t) {
                 return 0.7 * (std::sin(2 * kPi * 170 * t) + 0.4 * noise()) * std::exp(-t * 35);
             }));
    // The hook lets go: a lighter, higher clack.
    writeWav(dir + "/release.wav", render(0.12, [&](double t) {
                 return 0.5 * (std::sin(2 * kPi * 620 * t) + 0.3 * noise()) * std::exp(-t * 45);
             }));
    // A load delivered: a bright two-note chime.
    writeWav(dir + "/delivered.wav", render(0.5, [](double t) {
                 const double f = t < 0.12 ? 784 : 1175;
                 const double local = t < 0.12 ? t : t - 0.12;
                 return 0.35 * std::sin(2 * kPi * f * t) * std::exp(-local * 6);
             }));
    writeWav(dir + "/music_menu.wav", menuMusic());
    writeWav(dir + "/music_level.wav", levelMusic());
    // Horn, looped while it is held (whole cycles of both notes in half a second).
    writeWav(dir + "/horn.wav", renderLoop(0.5, [](double t) {
                 return 0.35 * (square(2 * kPi * 392 * t) + square(2 * kPi * 494 * t)) * 0.5;
             }));
    // Gravel or concrete pouring: filtered noise.
    double lp = 0;
    writeWav(dir + "/pour.wav", render(1.0, [&](double) {
                 lp += 0.15 * (noise() - lp);
                 return 0.8 * lp;
             }));
    // Level complete: a rising arpeggio.
    writeWav(dir + "/level_complete.wav", render(1.2, [](double t) {
                 const double notes[] = {523.25, 659.25, 783.99, 1046.5};
                 const int i = std::min(3, static_cast<int>(t / 0.25));
                 const double local = t - i * 0.25;
                 return 0.4 * std::sin(2 * kPi * notes[i] * t) * std::exp(-local * 3);
             }));
    // Game over: a falling pair of tones.
    writeWav(dir + "/game_over.wav", render(1.0, [](double t) {
                 const double f = t < 0.45 ? 330 : 220;
                 return 0.4 * std::sin(2 * kPi * f * t) *
                        std::exp(-(t < 0.45 ? t : t - 0.45) * 2.5);
             }));
    std::printf("sounds written to %s\n", dir.c_str());
    return 0;
}
