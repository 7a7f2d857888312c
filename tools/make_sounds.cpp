// Writes the game's sound clips (data/sounds/*.wav) from simple synthesis, so every clip in the
// game is our own. Run: build/make_sounds data/sounds
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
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

double square(double phase) { return std::sin(phase) >= 0 ? 1.0 : -1.0; }

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "data/sounds";
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);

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
    // Diesel engine idle.
    writeWav(dir + "/engine.wav", render(1.0, [&](double t) {
                 const double beat = 0.5 + 0.5 * std::sin(2 * kPi * 22 * t);
                 return 0.4 * beat * (std::sin(2 * kPi * 55 * t) + 0.3 * noise(rng));
             }));
    // Horn.
    writeWav(dir + "/horn.wav", render(0.6, [](double t) {
                 return 0.35 * (square(2 * kPi * 392 * t) + square(2 * kPi * 494 * t)) * 0.5;
             }));
    // Gravel or concrete pouring: filtered noise.
    double lp = 0;
    writeWav(dir + "/pour.wav", render(1.0, [&](double) {
                 lp += 0.15 * (noise(rng) - lp);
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
