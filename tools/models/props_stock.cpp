/*
 * Builds stacks and heaps of building material, each as a document with one node and one material.
 * The functions collect a mesh, add it to an assembly and bake occlusion last, while colours are
 * carried by the vertices so that timber and concrete can share a mesh. Small variations in place,
 * turn and tone come from a hash of an index and a seed. No random state is kept, so repeated
 * calls give the same shapes. Changing a seed or the way an index is formed alters the look of the
 * prop.
 */
#include <cmath>

#include "assembly.h"
#include "parts.h"
#include "site_props.h"

namespace models::props {
namespace {
const glm::vec4 kWhite(1.0f);
const glm::vec4 kTimber(0.62f, 0.46f, 0.27f, 1.0f);
const glm::vec4 kPalletWood(0.74f, 0.6f, 0.38f, 1.0f);
const glm::vec4 kConcrete(0.64f, 0.63f, 0.6f, 1.0f);

// Deterministic noise in [0, 1) for the shapes of heaps.
float noise(int i, int seed) {
    // Unsigned arithmetic is used because its overflow wraps by definition, whereas signed
    // overflow would be undefined.
    unsigned h = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(seed) * 40503u;
    h = (h ^ (h >> 15)) * 2246822519u;
    // Only the low 16 bits are kept, so the largest result is 65535 / 65536, which a float holds
    // exactly and which stays below 1.
    return static_cast<float>((h ^ (h >> 13)) & 0xffff) / 65536.0f;
}

// A heap on y = 0: rings out from its crest, each a little ragged, smooth-shaded.
Mesh heap(float radius, float height, int seed, glm::vec4 color) {
    // The points form a grid of 8 rings by 22 segments, 176 vertices in all. Ring 0 has radius
    // zero at the crest and ring 7 is the foot.
    constexpr int kRings = 7, kSegments = 22;
    Mesh m;
    std::vector<glm::vec3> p;
    p.reserve((kRings + 1) * kSegments);
    for (int r = 0; r <= kRings; ++r) {
        const float t = static_cast<float>(r) / kRings;
        for (int s = 0; s < kSegments; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / kSegments;
            const float wobble = r == 0 ? 0.0f : 0.12f * (noise(s + r * 31, seed) - 0.5f);
            // Noise moves a point by up to 6% and the sine by up to 10%. The sine has two periods
            // per turn, which makes the plan slightly oval, and the seed turns that oval. The foot
            // can thus reach 1.16 times `radius`.
            const float rr = radius * t * (1.0f + wobble + 0.1f * std::sin(a * 2.0f + seed));
            // The last ring is set to exactly 0 so the heap meets the ground. Further in, the
            // exponent gives a rounded crest: ring 3 of 7 still has about 76% of the height before
            // noise.
            const float y = r == kRings ? 0.0f
                                        : height * (1.0f - std::pow(t, 1.7f)) *
                                              (1.0f + 0.1f * (noise(s * 7 + r, seed + 1) - 0.5f));
            p.push_back({rr * std::cos(a), y, rr * std::sin(a)});
        }
    }
    // Adding `kSegments` first makes s - 1 valid at s = 0: it becomes 21, where a bare remainder
    // of -1 would index outside the ring.
    auto at = [&](int r, int s) { return p[r * kSegments + (s + kSegments) % kSegments]; };
    for (int r = 0; r <= kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // Clamping makes the difference one-sided at the crest and the foot, where there is no
            // further ring.
            const int rin = std::max(r - 1, 0), rout = std::min(r + 1, kRings);
            glm::vec3 n = glm::cross(at(r, s + 1) - at(r, s - 1), at(rin, s) - at(rout, s));
            if (r == 0) n = glm::vec3(0, 1, 0);
            // Normalising a vector of almost no length would give unusable values, so such a point
            // gets a normal straight up.
            n = glm::length(n) > 1e-6f ? glm::normalize(n) : glm::vec3(0, 1, 0);
            // The cross product of the direction around the heap and the direction up the slope
            // points down and inwards, so this flip is what turns the normals outwards.
            if (n.y < 0) n = -n;
            const float shade = 0.92f + 0.16f * noise(r * 97 + s, seed + 2);
            m.vertices.push_back({at(r, s), n, {0, 0}, color * glm::vec4(glm::vec3(shade), 1)});
        }
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // The remainder maps segment 22 back to 0, which closes the seam between the last and
            // first columns. The triangles below run counter-clockwise seen from outside, the
            // front face in glTF.
            const auto i = [&](int rr, int ss) {
                return static_cast<std::uint32_t>(rr * kSegments + (ss % kSegments));
            };
            m.indices.insert(m.indices.end(), {i(r, s), i(r, s + 1), i(r + 1, s + 1), i(r, s),
                                               i(r + 1, s + 1), i(r + 1, s)});
        }
    return m;
}

// One pallet, its deck at `top`, painted by vertex colour.
void pallet(Mesh& m, glm::vec3 at, float yaw, glm::vec4 color) {
    // The part is centred on its origin, so lifting it by half of 0.144 puts its underside at
    // `at.y` and its deck 0.144 above. The colour is multiplied in, which keeps the darker blocks
    // darker.
    Mesh p = parts::Pallet({1.2f, 0.144f, 1.0f});
    for (Vertex& v : p.vertices) v.color *= color;
    m.Append(p, Pose(at + glm::vec3(0, 0.072f, 0), Euler(0, yaw, 0)));
}
}  // namespace

Document PalletStack() {
    Assembly a;
    const int timber = a.Material("timber", {1, 1, 1, 1}, 0.0f, 0.9f);
    const int root = a.Node("PalletStack", -1);
    Mesh m;
    // The vertical step equals a pallet's height, so each one rests on the deck below. The noise
    // shifts them by less than 3 cm and turns them by up to 1.5 degrees either way; a separate
    // seed for each use keeps these values independent.
    for (int i = 0; i < 6; ++i) {
        const float tone = 0.85f + 0.15f * noise(i, 5);
        pallet(m, {0.03f * noise(i, 6), 0.144f * static_cast<float>(i), 0.03f * noise(i, 7)},
               3.0f * (noise(i, 8) - 0.5f), kPalletWood * glm::vec4(tone, tone, tone, 1));
    }
    a.Add(root, std::move(m), timber);
    a.BakeOcclusion(0.0f, 0.5f);
    return a.doc;
}

Document PipeStack() {
    Assembly a;
    const int concrete = a.Material("concrete", {1, 1, 1, 1}, 0.0f, 0.9f);
    const int root = a.Node("PipeStack", -1);
    Mesh m;
    const float outer = 0.5f, inner = 0.41f, length = 2.4f, bearer = 0.12f;
    for (float x : {-0.8f, 0.8f}) AddBox(m, {x, bearer * 0.5f, 0}, {0.15f, bearer, 3.3f}, kTimber);
    auto pipe = [&](float y, float z) {
        Mesh p;
        AddTube(p, inner, outer, length, kConcrete, 18);
        m.Append(p, Pose({0, y, z}));
    };
    // The spacing of 1.0 is the outer diameter, so neighbouring pipes just touch, and the centre
    // height rests them on the bearers.
    for (float z : {-1.0f, 0.0f, 1.0f}) pipe(bearer + outer, z);
    // The upper pipes lie in the hollows. With an offset of 0.5 and a rise of 0.87 the centres are
    // about 1.003 apart, just clear of the 1.0 at which pipes would cut into each other.
    for (float z : {-0.5f, 0.5f}) pipe(bearer + outer + 0.87f, z);
    for (float z : {-1.5f, 1.5f})
        AddBox(m, {0, bearer + 0.1f, z}, {2.0f, 0.2f, 0.12f}, kTimber);  // chocks
    a.Add(root, std::move(m), concrete);
    a.BakeOcclusion(0.0f, 0.8f);
    return a.doc;
}

Document RebarBundle() {
    Assembly a;
    const int steel = a.Material("rebar", {1, 1, 1, 1}, 0.3f, 0.75f);
    const int root = a.Node("RebarBundle", -1);
    Mesh m;
    for (float z : {-2.4f, 0.0f, 2.4f}) AddBox(m, {0, 0.06f, z}, {1.4f, 0.12f, 0.15f}, kTimber);
    const glm::vec4 rust(0.46f, 0.27f, 0.17f, 1);
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 12 - layer * 2; ++i) {
            // Each layer moves over by half the 0.08 pitch, so its bars lie above the gaps of the
            // layer below. The layers hold 12, 10 and 8 bars.
            const float x = -0.44f + 0.08f * static_cast<float>(i) + 0.04f * layer;
            const float y = 0.14f + 0.035f * static_cast<float>(layer);
            // Slides a bar by up to 10 cm either way so the ends look uneven. The factor 17
            // exceeds the longest row, so no two bars share an index.
            const float shift = 0.2f * (noise(i + layer * 17, 3) - 0.5f);
            const float tone = 0.85f + 0.3f * noise(i * 3 + layer, 4);
            AddBar(m, {x, y, -3.0f + shift}, {x, y, 3.0f + shift}, 0.03f,
                   rust * glm::vec4(tone, tone, tone, 1));
        }
    // Binding wire round the bundle at each bearer.
    for (float z : {-2.0f, 2.0f}) AddBox(m, {0, 0.17f, z}, {1.0f, 0.1f, 0.02f}, rust * 0.6f);
    a.Add(root, std::move(m), steel);
    a.BakeOcclusion(0.0f, 0.5f);
    return a.doc;
}

Document SandPile() {
    Assembly a;
    const int sand = a.Material("sand", {1, 1, 1, 1}, 0.0f, 1.0f);
    const int root = a.Node("SandPile", -1);
    // The heap uses its seed and the two after it, here 11 to 13. The gravel uses 23 to 25, so the
    // two heaps get unrelated shapes.
    a.Add(root, heap(2.6f, 1.3f, 11, {0.8f, 0.67f, 0.45f, 1}), sand);
    a.BakeOcclusion(0.0f, 0.6f);
    return a.doc;
}

Document GravelPile() {
    Assembly a;
    const int gravel = a.Material("gravel", {1, 1, 1, 1}, 0.0f, 1.0f);
    const int root = a.Node("GravelPile", -1);
    a.Add(root, heap(2.0f, 1.1f, 23, {0.56f, 0.55f, 0.53f, 1}), gravel);
    a.BakeOcclusion(0.0f, 0.6f);
    return a.doc;
}

Document Trestle() {
    Assembly a;
    const int paint = a.Material("trestle", {1, 1, 1, 1}, 0.2f, 0.7f);
    const int root = a.Node("Trestle", -1);
    Mesh m;
    const glm::vec4 yellow(0.93f, 0.74f, 0.1f, 1), board(0.78f, 0.64f, 0.42f, 1);
    // Two steel trestles across Z, their beams under the boards, then the boards on top with
    // their top at 1.4 m.
    for (float z : {-0.55f, 0.55f}) {
        AddBox(m, {0, 1.29f, z}, {1.6f, 0.08f, 0.1f}, yellow);
        // The legs splay outwards on the way down: each foot is 12% further out in x and 0.3 m to
        // either side in z.
        for (float x : {-0.68f, 0.68f})
            for (float s : {-1.0f, 1.0f})
                AddBar(m, {x, 1.27f, z}, {x * 1.12f, 0.0f, z + s * 0.3f}, 0.05f, yellow);
        // At a height of 0.6 a leg has covered about 53% of its drop, so it is near 1.06 times x
        // and 0.16 from the beam in z. The tie's 0.17 reaches just past both legs; move it with
        // them if the splay changes.
        for (float x : {-0.68f, 0.68f})
            AddBar(m, {x * 1.06f, 0.6f, z - 0.17f}, {x * 1.06f, 0.6f, z + 0.17f}, 0.03f, yellow);
    }
    for (int i = 0; i < 6; ++i) {
        // Six boards from -0.66 to 0.66, each 0.24 wide at a pitch of 0.264, leave gaps of 2.4 cm.
        const float x = -0.66f + 0.264f * static_cast<float>(i);
        const float tone = 0.88f + 0.12f * noise(i, 9);
        AddBox(m, {x, 1.3f + 0.075f, 0}, {0.24f, 0.05f, 1.6f},
               board * glm::vec4(tone, tone, tone, 1));
    }
    a.Add(root, std::move(m), paint);
    a.BakeOcclusion(0.0f, 0.6f);
    return a.doc;
}

Document BlockStack() {
    Assembly a;
    const int concrete = a.Material("concrete", {1, 1, 1, 1}, 0.0f, 0.9f);
    const int root = a.Node("BlockStack", -1);
    Mesh m;
    pallet(m, {0, 0, 0}, 0, kPalletWood);
    for (int layer = 0; layer < 5; ++layer)
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 5; ++i) {
                // The index runs from 0 to 49 without repeats, so each of the 50 blocks gets its
                // own tone.
                const float tone = 0.9f + 0.12f * noise(layer * 10 + row * 5 + i, 12);
                // Blocks are smaller than their spacing, which leaves joints of 2 cm along x, 1 cm
                // between layers and 4 cm between rows. The 0.144 in the height is the top of the
                // pallet below.
                AddBox(m,
                       {-0.46f + 0.23f * static_cast<float>(i), 0.144f + 0.11f + 0.22f * layer,
                        -0.24f + 0.48f * static_cast<float>(row)},
                       {0.21f, 0.21f, 0.44f}, kConcrete * glm::vec4(tone, tone, tone, 1));
            }
    a.Add(root, std::move(m), concrete);
    a.BakeOcclusion(0.0f, 0.5f);
    return a.doc;
}

}  // namespace models::props
