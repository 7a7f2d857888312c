#include "environment.h"

#include <algorithm>
#include <cmath>

#include "geometry.h"
#include "surfaces.h"

namespace models {
namespace {

// The site's flat apron: levels lay their yards, roads and routes inside it.
constexpr float kApronHalfWidth = 80, kApronBack = -80, kApronFront = 110;
constexpr float kTerrainHalf = 720;  // the land reaches past the fog
constexpr int kTerrainCells = 96;
constexpr float kApronY = -0.1f;  // under the apron's surface and the yards (tops at 0)

// Metres outside the apron (0 inside it).
float outside(float x, float z) {
    const float dx = std::max(std::abs(x) - kApronHalfWidth, 0.0f);
    const float dz = std::max({kApronBack - z, z - kApronFront, 0.0f});
    return std::hypot(dx, dz);
}

float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Rolling hills that grow with distance from the site: a metre or two just past the apron, tens
// of metres towards the horizon.
float height(float x, float z) {
    const float d = outside(x, z);
    if (d <= 0) return kApronY;
    constexpr int kNoise = 1024;
    auto n = [&](float scale, int cells, unsigned seed) {
        const int px = static_cast<int>(std::floor((x / scale) * kNoise)) & (kNoise - 1);
        const int pz = static_cast<int>(std::floor((z / scale) * kNoise)) & (kNoise - 1);
        return surfaces::TileableNoise(px, pz, kNoise, cells, 3, seed);
    };
    const float rise = smooth(0, 60, d) * 3.0f + smooth(40, 500, d) * 45.0f;
    const float hills = 0.35f + 0.9f * n(1600, 6, 91) + 0.25f * n(1600, 24, 92);
    return kApronY + rise * hills;
}

Vertex landVertex(float x, float z) {
    const float e = 1.0f;
    const glm::vec3 normal = glm::normalize(
        glm::vec3(height(x - e, z) - height(x + e, z), 2 * e, height(x, z - e) - height(x, z + e)));
    // Worn, dusty ground near the site, greener further out; the apron is trodden earth.
    const float green = smooth(4, 90, outside(x, z));
    Vertex v;
    v.position = {x, height(x, z), z};
    v.normal = normal;
    v.uv = {x / 8.0f, z / 8.0f};
    v.color = glm::mix(glm::vec4(0.78f, 0.68f, 0.5f, 1), glm::vec4(1.0f), green);
    return v;
}

// The land in square pieces of kChunkCells cells, each its own primitive: the renderer culls a
// piece outside the view as a whole, where one mesh across the whole land would send every
// triangle through the vertex work in every frame.
std::vector<Mesh> terrain() {
    constexpr int kChunkCells = 12;
    static_assert(kTerrainCells % kChunkCells == 0);
    const float step = 2 * kTerrainHalf / static_cast<float>(kTerrainCells);
    std::vector<Mesh> chunks;
    for (int cj = 0; cj < kTerrainCells; cj += kChunkCells)
        for (int ci = 0; ci < kTerrainCells; ci += kChunkCells) {
            Mesh m;
            for (int j = cj; j <= cj + kChunkCells; ++j)
                for (int i = ci; i <= ci + kChunkCells; ++i)
                    m.vertices.push_back(landVertex(-kTerrainHalf + step * static_cast<float>(i),
                                                    -kTerrainHalf + step * static_cast<float>(j)));
            constexpr auto row = static_cast<std::uint32_t>(kChunkCells + 1);
            for (int j = cj; j < cj + kChunkCells; ++j)
                for (int i = ci; i < ci + kChunkCells; ++i) {
                    // The apron's own surface covers cells wholly inside it: no land under it.
                    const float x0 = -kTerrainHalf + step * static_cast<float>(i), x1 = x0 + step;
                    const float z0 = -kTerrainHalf + step * static_cast<float>(j), z1 = z0 + step;
                    if (x0 >= -kApronHalfWidth && x1 <= kApronHalfWidth && z0 >= kApronBack &&
                        z1 <= kApronFront)
                        continue;
                    const std::uint32_t a = static_cast<std::uint32_t>(j - cj) * row +
                                            static_cast<std::uint32_t>(i - ci);
                    const std::uint32_t b = a + 1, c = a + row, d = c + 1;
                    // Counter-clockwise seen from above.
                    m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
                }
            if (!m.indices.empty()) chunks.push_back(std::move(m));
        }
    return chunks;
}

// Blocks of a town on one side and scattered sheds elsewhere, far out in the haze.
Mesh skyline() {
    Mesh m;
    unsigned seed = 7;
    auto rnd = [&]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < 70; ++i) {
        // The town spreads over a third of the horizon, behind the site's far end.
        const bool town = i < 48;
        const float angle =
            town ? glm::radians(50.0f + 80.0f * rnd()) : glm::radians(360.0f * rnd());
        const float r = town ? 560 + 100 * rnd() : 520 + 140 * rnd();
        const float x = r * std::cos(angle), z = r * std::sin(angle);
        const float w = town ? 14 + 22 * rnd() : 10 + 12 * rnd();
        const float d = town ? 14 + 22 * rnd() : 10 + 12 * rnd();
        const float h = town ? 10 + 34 * rnd() * rnd() + 6 * rnd() : 5 + 6 * rnd();
        const float ground = height(x, z) - 3.0f;
        const float shade = 0.75f + 0.25f * rnd();
        AddBox(m, {x, ground + h / 2 + 1.5f, z}, {w, h + 3.0f, d},
               glm::vec4(shade, shade, shade * 1.03f, 1));
    }
    return m;
}

}  // namespace

Document Environment() {
    Document doc;
    doc.textures.push_back(surfaces::Grass());
    doc.materials.push_back({"grass", glm::vec4(1.0f), 0.0f, 1.0f, 0});
    doc.materials.push_back({"buildings", glm::vec4(0.36f, 0.39f, 0.46f, 1), 0.0f, 0.9f, -1});
    Node root;
    root.name = "Environment";
    const int r = doc.AddNode(std::move(root));
    Node land;
    land.name = "Terrain";
    for (Mesh& chunk : terrain()) land.primitives.push_back({std::move(chunk), 0});
    doc.AddNode(std::move(land), r);
    Node town;
    town.name = "Skyline";
    town.primitives.push_back({skyline(), 1});
    doc.AddNode(std::move(town), r);
    return doc;
}

}  // namespace models
