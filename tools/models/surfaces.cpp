#include "surfaces.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace models::surfaces {
namespace {

constexpr int kSize = 256;

float lattice(int x, int y, unsigned seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// One octave: smoothly interpolated values on a `cells`-wide lattice that wraps.
float valueNoise(float u, float v, int cells, unsigned seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) {
        return lattice(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

Texture picture(auto&& shade) {
    Texture t{kSize, kSize, {}};
    t.rgba.reserve(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const glm::vec3 c = glm::clamp(shade(x, y), glm::vec3(0.0f), glm::vec3(1.0f));
            for (int k = 0; k < 3; ++k)
                t.rgba.push_back(static_cast<std::uint8_t>(c[k] * 255.0f + 0.5f));
            t.rgba.push_back(255);
        }
    return t;
}

float noise(int x, int y, int cells, int octaves, unsigned seed) {
    return TileableNoise(x, y, kSize, cells, octaves, seed);
}

// Scattered stones: the brightness of a random pebble over each pixel, or -1 for none.
float pebble(int x, int y, int cells, float cover, unsigned seed) {
    const float fx = static_cast<float>(x) * cells / kSize,
                fy = static_cast<float>(y) * cells / kSize;
    const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
    float best = -1;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = ((cx + i) % cells + cells) % cells,
                      gy = ((cy + j) % cells + cells) % cells;
            const float px = static_cast<float>(cx + i) + lattice(gx, gy, seed);
            const float py = static_cast<float>(cy + j) + lattice(gx, gy, seed + 7);
            const float r = 0.25f + 0.3f * lattice(gx, gy, seed + 13);
            const float d = std::hypot(fx - px, fy - py);
            if (d < r * cover)
                best = std::max(best, lattice(gx, gy, seed + 29) * (1.0f - 0.5f * d / r));
        }
    return best;
}

Texture asphalt() {
    return picture([](int x, int y) {
        const float n = noise(x, y, 64, 3, 11);
        const float grit = lattice(x, y, 12);
        float v = 0.25f + 0.08f * n + (grit > 0.93f ? 0.12f : grit < 0.05f ? -0.06f : 0.0f);
        v *= 0.92f + 0.16f * noise(x, y, 4, 2, 13);
        return glm::vec3(v, v, v * 1.04f);
    });
}

Texture gravel() {
    return picture([](int x, int y) {
        const float stone = pebble(x, y, 48, 1.0f, 21);
        const float base = 0.38f + 0.1f * noise(x, y, 32, 2, 22);
        const float v = stone >= 0 ? 0.45f + 0.35f * stone : base * 0.7f;
        const float warm = noise(x, y, 8, 2, 23) * 0.06f;
        return glm::vec3(v + warm, v + warm * 0.6f, v * 0.92f);
    });
}

Texture dirt() {
    return picture([](int x, int y) {
        const float n = noise(x, y, 16, 4, 31);
        const float clod = noise(x, y, 64, 2, 32);
        const float stone = pebble(x, y, 24, 0.5f, 33);
        float v = 0.7f + 0.35f * (n - 0.5f) + 0.12f * (clod - 0.5f);
        if (stone >= 0) v = 0.8f + 0.25f * stone;
        return glm::vec3(0.6f, 0.52f, 0.42f) * v;
    });
}

Texture concrete() {
    return picture([](int x, int y) {
        const float n = noise(x, y, 8, 5, 41);
        const float pores = lattice(x, y, 42) > 0.985f ? -0.12f : 0.0f;
        // Slab joints along two edges, so the picture tiles as slabs.
        const bool joint = x < 2 || y < 2;
        float v = 0.62f + 0.12f * (n - 0.5f) + pores;
        if (joint) v *= 0.6f;
        return glm::vec3(v, v * 0.99f, v * 0.96f);
    });
}

Texture cautionStripes() {
    return picture([](int x, int y) {
        // Two diagonal bands per picture, so it tiles.
        const bool yellow = ((x + y) / (kSize / 4)) % 2 == 0;
        const float wear = 0.9f + 0.1f * noise(x, y, 32, 2, 51);
        const glm::vec3 c = yellow ? glm::vec3(0.96f, 0.78f, 0.08f) : glm::vec3(0.08f);
        return c * wear;
    });
}

// Asphalt with white edge lines and a dashed centre line; across the road the picture is
// stretched once, along it the dash repeats.
Texture roadMarkings() {
    const Texture base = asphalt();
    return picture([&](int x, int y) {
        const std::uint8_t* p = &base.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
        glm::vec3 c(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
        const bool edge = (x >= 10 && x < 16) || (x >= kSize - 16 && x < kSize - 10);
        const bool centre = x >= kSize / 2 - 3 && x < kSize / 2 + 3 && y < kSize / 2;
        if (edge || centre) c = glm::vec3(0.86f) * (0.9f + 0.1f * noise(x, y, 32, 2, 61));
        return c;
    });
}

Texture detail() {
    return picture([](int x, int y) {
        const float grain =
            0.5f + 0.55f * (noise(x, y, 32, 4, 71) - 0.5f) + 0.12f * (lattice(x, y, 72) - 0.5f);
        const float patches = 0.5f + 0.9f * (noise(x, y, 4, 3, 73) - 0.5f);
        return glm::vec3(grain, patches, 0.5f);
    });
}

}  // namespace

float TileableNoise(int x, int y, int size, int cells, int octaves, unsigned seed) {
    const float u = static_cast<float>(x) / static_cast<float>(size);
    const float v = static_cast<float>(y) / static_cast<float>(size);
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * valueNoise(u, v, cells << o, seed + static_cast<unsigned>(o) * 101u);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

Texture Grass() {
    return picture([](int x, int y) {
        const float n = noise(x, y, 16, 4, 81);
        const float blade = lattice(x, y, 82);
        const float dry = noise(x, y, 4, 2, 83);
        glm::vec3 c = glm::mix(glm::vec3(0.30f, 0.45f, 0.16f), glm::vec3(0.52f, 0.52f, 0.26f),
                               std::clamp(dry * 1.4f - 0.35f, 0.0f, 1.0f));
        c *= 0.8f + 0.35f * n + 0.15f * (blade - 0.5f);
        return c;
    });
}

std::vector<Named> All() {
    return {{"asphalt", asphalt()},
            {"gravel", gravel()},
            {"dirt", dirt()},
            {"concrete", concrete()},
            {"grass", Grass()},
            {"caution_stripes", cautionStripes()},
            {"road_markings", roadMarkings()},
            {"detail", detail()}};
}

}  // namespace models::surfaces
