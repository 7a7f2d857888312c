/*
 * Builds low-poly machine and site parts by adding boxes, bars, tubes and cones to a local mesh
 * that is returned by value. Where a piece needs paint of its own, such as glass, a rim or
 * stripes, it goes into a second mesh passed in by the caller. That mesh is appended to and not
 * cleared first, so earlier contents stay in it. Sizes mix fractions of the arguments with fixed
 * metre values, so proportions shift when a part is made very small. The functions share no
 * mutable state and can be called in any order.
 */
#include "parts.h"

#include <cmath>

namespace models::parts {
namespace {
// White is neutral under multiplication, so a caller can paint a finished part by scaling its
// vertex colours, and the greys used below stay relatively darker after that.
const glm::vec4 kWhite(1.0f);
}

// The chord centres are pulled in by half a chord, so the outer faces lie `width` apart. `bay` is
// only a target length, since the height is cut into a whole number of equal bays; it is a divisor
// and must not be zero.
Mesh LatticeMast(float width, float height, float bay, float chord, float brace) {
    Mesh m;
    const float h = width * 0.5f - chord * 0.5f;
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    const glm::vec2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (const glm::vec2& c : corners) AddBox(m, {c.x, 0, c.y}, {chord, height, chord}, kWhite);
    // Height 10 with bay 3 rounds 3.33 down to 3 bays of 3.33 each. The minimum of 1 keeps `step`
    // finite when the height is under half a bay.
    const int bays = std::max(1, static_cast<int>(std::round(height / bay)));
    const float step = height / static_cast<float>(bays);
    for (int b = 0; b < bays; ++b) {
        const float lo = y0 + step * static_cast<float>(b), hi = lo + step;
        for (int f = 0; f < 4; ++f) {
            const glm::vec2 p = corners[f], q = corners[(f + 1) % 4];
            AddBar(m, {p.x, lo, p.y}, {q.x, lo, q.y}, brace, kWhite);
            // Diagonals alternate so neighbouring faces meet at the same chord point.
            if ((b + f) % 2 == 0) {
                // In bay 0, faces 0 and 1 both rise to corner 1 and faces 2 and 3 to corner 3. Bay
                // 1 starts from those same corners and rises to 0 and 2, so the zigzag runs on
                // unbroken.
                AddBar(m, {p.x, lo, p.y}, {q.x, hi, q.y}, brace, kWhite);
            } else {
                AddBar(m, {q.x, lo, q.y}, {p.x, hi, p.y}, brace, kWhite);
            }
        }
    }
    // Each bay adds only the ring at its foot, so the top ring has to be added separately.
    for (int f = 0; f < 4; ++f) {
        const glm::vec2 p = corners[f], q = corners[(f + 1) % 4];
        AddBar(m, {p.x, y1, p.y}, {q.x, y1, q.y}, brace, kWhite);
    }
    return m;
}

Mesh LatticeJib(float width, float height, float length, float bay, float chord, float brace) {
    Mesh m;
    const float z0 = -length * 0.5f, z1 = length * 0.5f;
    const float x = width * 0.5f - chord * 0.5f;
    const float yb = -height * 0.5f + chord * 0.5f, yt = height * 0.5f - chord * 0.5f;
    const glm::vec3 left(-x, yb, 0), right(x, yb, 0), top(0, yt, 0);
    for (glm::vec3 c : {left, right, top}) AddBox(m, c, {chord, chord, length}, kWhite);
    const int bays = std::max(1, static_cast<int>(std::round(length / bay)));
    const float step = length / static_cast<float>(bays);
    // Runs one step past the last bay: that extra pass adds the closing cross bar and leaves
    // before it would start another bay.
    for (int b = 0; b <= bays; ++b) {
        const glm::vec3 z(0, 0, z0 + step * static_cast<float>(b));
        AddBar(m, left + z, right + z, brace, kWhite);
        if (b == bays) break;
        const glm::vec3 zn(0, 0, z0 + step * static_cast<float>(b + 1));
        // Even bays peak at their far end and odd bays at their near end. Bays 0 and 1 therefore
        // share the top point at station 1, while their lower ends sit at stations 0 and 2.
        const glm::vec3 mid = (b % 2 == 0) ? zn : z;
        const glm::vec3 other = (b % 2 == 0) ? z : zn;
        AddBar(m, left + other, top + mid, brace, kWhite);
        AddBar(m, right + other, top + mid, brace, kWhite);
        AddBar(m, left + z, right + zn, brace * 0.8f, kWhite);  // walkway diagonal
    }
    (void)z1;
    return m;
}

Mesh Cab(glm::vec3 size, Mesh& glass, bool frontWindow) {
    Mesh body;
    const glm::vec3 h = size * 0.5f;
    // Lower body, roof and four corner posts around a window band.
    const float sill = -h.y + size.y * 0.45f, eave = h.y - size.y * 0.12f;
    AddBox(body, {0, (-h.y + sill) * 0.5f, 0}, {size.x, sill + h.y, size.z}, kWhite);
    AddBox(body, {0, (eave + h.y) * 0.5f, 0}, {size.x * 1.04f, h.y - eave, size.z * 1.04f}, kWhite);
    const float post = std::min(size.x, size.z) * 0.08f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            AddBox(body, {sx * (h.x - post * 0.5f), (sill + eave) * 0.5f, sz * (h.z - post * 0.5f)},
                   {post, eave - sill, post}, kWhite);
    const float band = eave - sill, y = (sill + eave) * 0.5f, inset = 0.02f;
    const glm::vec4 tint(1.0f);
    // One box serves as the panes of all four sides. The inset keeps it 2 cm behind the outer
    // faces of the posts, so the two never share a plane.
    AddBox(glass, {0, y, 0}, {size.x - 2 * inset, band, size.z - 2 * inset}, tint);
    // The glass box still has its front face; this panel stands in front of it and hides it.
    if (!frontWindow) AddBox(body, {0, y, h.z - post * 0.5f}, {size.x, band, post}, kWhite);
    return body;
}

Mesh Tyre(float radius, float width, Mesh& rim) {
    Mesh tyre;
    AddTube(tyre, radius * 0.62f, radius, width, kWhite, 20);
    // The rim fills the tyre's hole exactly but is only 84% as wide, which leaves it recessed on
    // both sides. The hub that follows spans the full width.
    AddCylinder(rim, {-width * 0.42f, 0, 0}, {width * 0.42f, 0, 0}, radius * 0.62f, kWhite, 16);
    AddCylinder(rim, {-width * 0.5f, 0, 0}, {width * 0.5f, 0, 0}, radius * 0.18f,
                glm::vec4(0.6f, 0.6f, 0.6f, 1), 10);
    return tyre;
}

Mesh HookBlock(glm::vec3 size, Mesh& hook) {
    Mesh block;
    const glm::vec3 h = size * 0.5f;
    AddBox(block, {-h.x * 0.75f, 0, 0}, {size.x * 0.18f, size.y, size.z}, kWhite);
    AddBox(block, {h.x * 0.75f, 0, 0}, {size.x * 0.18f, size.y, size.z}, kWhite);
    // The ends at 0.6 of the half width reach just inside the side plates, whose inner faces are
    // at 0.57, so no gap shows.
    AddCylinder(block, {-h.x * 0.6f, h.y * 0.2f, 0}, {h.x * 0.6f, h.y * 0.2f, 0}, h.z * 0.7f,
                glm::vec4(0.5f, 0.5f, 0.5f, 1), 14);
    AddBox(block, {0, -h.y + 0.05f, 0}, {size.x * 0.7f, 0.1f, size.z * 0.5f}, kWhite);
    // The hook: a shank and a curve of short bars in the YZ plane, origin at the block's centre.
    const float shank = size.y * 0.5f + 0.1f;
    AddCylinder(hook, {0, -h.y, 0}, {0, -h.y - shank, 0}, 0.05f, kWhite, 8);
    const float r = 0.14f;
    const glm::vec3 c(0, -h.y - shank - r, 0);
    // Starts at the top of the circle, which is the lower end of the shank, so the first bar joins
    // it.
    glm::vec3 prev = c + glm::vec3(0, r, 0);
    for (int i = 1; i <= 7; ++i) {
        // Seven steps of 36 degrees from 90 to 342 degrees: down the +Z side, under the centre and
        // part way up the -Z side, where the mouth stays open.
        const float a = 3.14159265f * 0.5f + static_cast<float>(i) * (3.14159265f * 1.4f / 7.0f);
        const glm::vec3 p = c + glm::vec3(0, r * std::sin(a), -r * std::cos(a));
        AddBar(hook, prev, p, 0.07f, kWhite);
        prev = p;
    }
    return block;
}

Mesh Pallet(glm::vec3 size) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    const float board = size.y * 0.25f;
    for (int i = 0; i < 5; ++i) {
        // Spreads the board centres so the outer edges are flush with the pallet. For a depth of
        // 1.0 they run from -0.43 to 0.43 at a pitch of 0.215, leaving gaps of 0.075.
        const float z =
            -h.z + (size.z - size.z * 0.14f) * static_cast<float>(i) / 4.0f + size.z * 0.07f;
        AddBox(m, {0, h.y - board * 0.5f, z}, {size.x, board, size.z * 0.14f}, kWhite, 1.0f);
    }
    for (float x : {-1.0f, 0.0f, 1.0f})
        AddBox(m, {x * (h.x - size.x * 0.06f), -board * 0.5f, 0},
               {size.x * 0.12f, size.y - 2 * board, size.z}, glm::vec4(0.85f, 0.85f, 0.85f, 1),
               1.0f);
    for (float z : {-1.0f, 1.0f})
        AddBox(m, {0, -h.y + board * 0.5f, z * (h.z - size.z * 0.07f)},
               {size.x, board, size.z * 0.14f}, kWhite, 1.0f);
    return m;
}

Mesh Cone(float height, Mesh& band) {
    Mesh m;
    const float base = height * 0.55f;
    AddBox(m, {0, 0.02f, 0}, {base, 0.04f, base}, glm::vec4(0.25f, 0.25f, 0.25f, 1));
    // The three sections repeat each other's height and radius at the seams, so the outline has no
    // step. Change a seam value in both calls.
    AddCone(m, 0.04f, height * 0.2f, height * 0.45f, height * 0.12f, kWhite, 14);
    AddCone(band, height * 0.45f, height * 0.12f, height * 0.65f, height * 0.085f, kWhite, 14);
    AddCone(m, height * 0.65f, height * 0.085f, height, height * 0.03f, kWhite, 14);
    return m;
}

Mesh Barrier(float length, float height, Mesh& stripes) {
    Mesh m;
    const float h = length * 0.5f;
    for (float x : {-h + 0.1f, h - 0.1f}) {
        AddBox(m, {x, 0.04f, 0}, {0.12f, 0.08f, 0.6f}, glm::vec4(0.3f, 0.3f, 0.3f, 1));
        AddBox(m, {x, height * 0.5f, 0}, {0.06f, height, 0.06f}, glm::vec4(0.8f, 0.8f, 0.8f, 1));
    }
    const int n = 6;
    const float w = length / n;
    for (int i = 0; i < n; ++i) {
        Mesh& target = i % 2 == 0 ? stripes : m;
        // The rail is 5 cm thick against posts of 6 cm, and its top ends 1 cm below theirs, which
        // keeps their faces from coinciding.
        AddBox(target, {-h + w * (static_cast<float>(i) + 0.5f), height - 0.12f, 0},
               {w, 0.22f, 0.05f}, kWhite);
    }
    return m;
}

}  // namespace models::parts
