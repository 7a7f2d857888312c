#include "excavator_parts.h"

#include <cmath>

namespace models::parts {
namespace {

const glm::vec4 kWhite(1.0f);
const glm::vec4 kShade(0.8f, 0.8f, 0.8f, 1.0f);

// A box from a to b in the XY plane, `h` thick in that plane and `w` deep in Z.
void beam(Mesh& m, glm::vec2 a, glm::vec2 b, float h, float w, glm::vec4 color = kWhite) {
    const glm::vec2 d = b - a;
    const float len = glm::length(d);
    Mesh box;
    AddBox(box, {0, 0, 0}, {len, h, w}, color);
    const glm::vec2 mid = (a + b) * 0.5f;
    const float turn = std::atan2(d.y, d.x);
    m.Append(box, Pose({mid.x, mid.y, 0}, glm::angleAxis(turn, glm::vec3(0, 0, 1))));
}

void pin(Mesh& m, glm::vec2 at, float radius, float width, glm::vec4 color = kShade) {
    AddCylinder(m, {at.x, at.y, -width * 0.5f}, {at.x, at.y, width * 0.5f}, radius, color, 12);
}

}  // namespace

Mesh TrackFrame(float length, float width, float height, Mesh& shoes) {
    Mesh m;
    const float r = height * 0.5f;
    const float half = length * 0.5f - r;
    // Side frame between idler and sprocket, and the rollers under it.
    AddBox(m, {0, r, 0}, {width * 0.7f, height * 0.55f, length - 2 * r}, kWhite);
    for (float z : {-half, half})
        AddCylinder(m, {-width * 0.4f, r, z}, {width * 0.4f, r, z}, r * 0.82f, kShade, 14);
    const int rollers = 4;
    for (int i = 0; i < rollers; ++i) {
        const float z = -half + 2 * half * (static_cast<float>(i) + 0.5f) / rollers;
        AddCylinder(m, {-width * 0.38f, r * 0.45f, z}, {width * 0.38f, r * 0.45f, z}, r * 0.3f,
                    kShade, 8);
    }
    // The loop of shoes: straight runs top and bottom, half rings round the ends.
    const float t = height * 0.12f;
    const int along = std::max(4, static_cast<int>(2 * half / 0.25f));
    for (int i = 0; i < along; ++i) {
        const float z = -half + 2 * half * (static_cast<float>(i) + 0.5f) / along;
        const float w = 2 * half / along * 0.85f;
        AddBox(shoes, {0, t * 0.5f, z}, {width, t, w}, kWhite);
        AddBox(shoes, {0, height - t * 0.5f, z}, {width, t, w}, kWhite);
    }
    const int arc = 6;
    for (float end : {-1.0f, 1.0f})
        for (int i = 0; i < arc; ++i) {
            const float a = 3.14159265f * (static_cast<float>(i) + 0.5f) / arc;
            const glm::vec3 c(0, r + (r - t * 0.5f) * -std::cos(a),
                              end * (half + (r - t * 0.5f) * std::sin(a)));
            Mesh shoe;
            AddBox(shoe, {0, 0, 0}, {width, t, 3.14159265f * r / arc * 0.85f}, kWhite);
            shoes.Append(shoe, Pose(c, glm::angleAxis(end * a, glm::vec3(1, 0, 0))));
        }
    return m;
}

Mesh Boom(float reach1, float rise, float reach2, float drop, float depth, Mesh& steel) {
    Mesh m;
    const glm::vec2 pivot(0, 0), knee(reach1, rise), tip(reach1 + reach2, rise - drop);
    const float h = depth * 1.3f;
    beam(m, pivot, knee, h, depth);
    beam(m, knee, tip, h * 0.85f, depth);
    AddCylinder(m, {knee.x, knee.y, -depth * 0.5f}, {knee.x, knee.y, depth * 0.5f}, h * 0.5f,
                kWhite, 12);
    pin(m, pivot, h * 0.45f, depth * 1.2f);
    pin(m, tip, h * 0.4f, depth * 1.2f);
    // The lift cylinder from the house under the boom to its belly.
    const glm::vec2 foot(reach1 * 0.1f, -h * 1.1f), belly(reach1 * 0.62f, rise * 0.62f - h * 0.4f);
    const glm::vec2 mid = foot + (belly - foot) * 0.55f;
    beam(steel, foot, mid, depth * 0.45f, depth * 0.45f, kShade);
    beam(steel, mid, belly, depth * 0.25f, depth * 0.25f, kWhite);
    return m;
}

Mesh Stick(float length, float depth, Mesh& steel) {
    Mesh m;
    const glm::vec2 top(-depth * 0.8f, depth * 1.4f), pivot(0, 0), end(depth * 0.4f, -length);
    beam(m, top, pivot, depth * 1.1f, depth);
    beam(m, pivot, end, depth * 1.1f, depth * 0.9f);
    pin(m, pivot, depth * 0.5f, depth * 1.2f);
    pin(m, end, depth * 0.4f, depth * 1.1f);
    // The bucket cylinder along the top of the stick.
    beam(steel, top + glm::vec2(depth * 0.6f, 0), glm::vec2(depth * 0.9f, -length * 0.55f),
         depth * 0.35f, depth * 0.35f, kShade);
    return m;
}

Mesh Bucket(float width, float size, Mesh& teeth) {
    Mesh m;
    const float wall = size * 0.06f;
    // Back, bottom and lip as plates round an open side at -X; side plates close the ends.
    beam(m, {size * 0.15f, 0}, {size * 0.35f, -size * 0.7f}, wall, width);
    beam(m, {size * 0.35f, -size * 0.7f}, {0, -size}, wall, width);
    beam(m, {0, -size}, {-size * 0.45f, -size * 0.9f}, wall, width);
    for (float z : {-1.0f, 1.0f})
        AddBox(m, {-size * 0.02f, -size * 0.5f, z * (width - wall) * 0.5f},
               {size * 0.6f, size * 0.9f, wall}, kWhite);
    // Coupler at the pivot, with the lifting eye on its back.
    AddBox(m, {size * 0.05f, -size * 0.05f, 0}, {size * 0.35f, size * 0.2f, width * 0.45f}, kShade);
    AddCylinder(teeth, {size * 0.22f, -size * 0.08f, -0.03f}, {size * 0.22f, -size * 0.08f, 0.03f},
                size * 0.09f, kWhite, 10);
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        const float z = -width * 0.4f + width * 0.8f * static_cast<float>(i) / (n - 1);
        Mesh tooth;
        AddBox(tooth, {0, 0, 0}, {size * 0.18f, wall * 1.2f, width * 0.08f}, kWhite);
        teeth.Append(tooth, Pose({-size * 0.52f, -size * 0.88f, z},
                                 glm::angleAxis(0.2f, glm::vec3(0, 0, 1))));
    }
    return m;
}

Mesh Shears(float size, Mesh& blades) {
    Mesh m;
    const float w = size * 0.45f;
    AddBox(m, {0, -size * 0.2f, 0}, {size * 0.4f, size * 0.4f, w}, kWhite);  // housing
    pin(m, {0, 0}, size * 0.12f, w * 1.2f);
    pin(m, {0, -size * 0.4f}, size * 0.1f, w * 1.1f);
    // Two jaws opening from the lower pin, the cutting edges along their inner faces.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 a(0, -size * 0.4f), b(side * size * 0.32f, -size * 0.85f),
            c(side * size * 0.08f, -size * 1.15f);
        beam(m, a, b, size * 0.16f, w * 0.8f);
        beam(m, b, c, size * 0.13f, w * 0.7f);
        beam(blades, b * 0.96f + glm::vec2(-side * size * 0.06f, 0),
             c + glm::vec2(-side * size * 0.03f, size * 0.02f), size * 0.04f, w * 0.72f, kWhite);
    }
    return m;
}

Mesh House(float length, float width, float height, Mesh& grille) {
    Mesh m;
    AddBox(m, {0, -height * 0.12f, 0}, {length, height * 0.24f, width}, kWhite);  // deck
    // Engine hood over the back half and the counterweight rounded behind it.
    AddBox(m, {-length * 0.18f, height * 0.3f, -width * 0.1f},
           {length * 0.5f, height * 0.6f, width * 0.8f}, kWhite);
    AddCylinder(m, {-length * 0.42f, height * 0.28f, -width * 0.5f},
                {-length * 0.42f, height * 0.28f, width * 0.5f}, height * 0.42f, kWhite, 16);
    AddBox(m, {-length * 0.42f, height * 0.1f, 0}, {length * 0.18f, height * 0.6f, width}, kWhite);
    for (int i = 0; i < 4; ++i)
        AddBox(grille, {-length * 0.1f + i * length * 0.06f, height * 0.61f, -width * 0.1f},
               {length * 0.03f, 0.02f, width * 0.6f}, kWhite);
    return m;
}

}  // namespace models::parts
