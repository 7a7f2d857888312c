#include "earthmover_parts.h"

#include <algorithm>
#include <cmath>

namespace models::parts {
namespace {
const glm::vec4 kWhite(1.0f);
constexpr float kPi = 3.14159265f;
}  // namespace

Mesh TrackFrame(float length, float height, float width, Mesh& shoes, Mesh& wheels) {
    Mesh frame;
    const float r = height * 0.5f;          // the belt turns round the ends on this radius
    const float straight = length - 2 * r;  // between the idler and the sprocket centres
    const float z0 = -straight * 0.5f, z1 = straight * 0.5f;
    AddBox(frame, {0, 0, 0}, {width * 0.45f, height * 0.55f, straight}, kWhite);
    // Shoes spaced evenly round the loop: top and bottom runs, then the two half turns.
    const float pitch = 0.22f;
    const float loop = 2 * straight + 2 * kPi * r;
    const int count = static_cast<int>(loop / pitch);
    const float step = loop / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        float s = step * static_cast<float>(i);
        glm::vec3 c;
        float tilt = 0;  // degrees about X
        if (s < straight) {
            c = {0, -r, z1 - s};
        } else if ((s -= straight) < kPi * r) {
            const float a = s / r;  // round the rear end, bottom to top
            c = {0, -r * std::cos(a), z0 - r * std::sin(a)};
            tilt = glm::degrees(a);
        } else if ((s -= kPi * r) < straight) {
            c = {0, r, z0 + s};
            tilt = 180;
        } else {
            s -= straight;
            const float a = s / r;  // round the front end, top to bottom
            c = {0, r * std::cos(a), z1 + r * std::sin(a)};
            tilt = 180 + glm::degrees(a);
        }
        Mesh shoe;
        AddBox(shoe, {0, -0.03f, 0}, {width, 0.06f, pitch * 0.85f}, kWhite);
        AddBox(shoe, {0, -0.075f, 0}, {width * 0.9f, 0.03f, 0.04f}, kWhite);  // grouser
        shoes.Append(shoe, Pose(c, Euler(tilt, 0, 0)));
    }
    const float hw = width * 0.42f;
    AddCylinder(wheels, {-hw, 0, z0}, {hw, 0, z0}, r * 0.82f, kWhite, 16);  // idler
    AddCylinder(wheels, {-hw, 0, z1}, {hw, 0, z1}, r * 0.86f, kWhite, 12);  // sprocket
    const int rollers = std::max(2, static_cast<int>(straight / 0.45f));
    for (int i = 1; i < rollers; ++i) {
        const float z = z0 + straight * static_cast<float>(i) / static_cast<float>(rollers);
        AddCylinder(wheels, {-hw, -r + 0.16f, z}, {hw, -r + 0.16f, z}, 0.13f, kWhite, 10);
    }
    return frame;
}

Mesh DozerBlade(float width, float height, Mesh& edge) {
    Mesh blade;
    // The mould-board as slats along an arc that bows back (-Z) between the foot and the lip.
    const int slats = 6;
    const float depth = height * 0.18f;
    for (int i = 0; i < slats; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / slats;
        const float dy = height, dz = -depth * kPi * std::cos(kPi * t);  // tangent per unit t
        const float along = std::sqrt(dy * dy + dz * dz) / slats;
        const glm::vec3 c(0, height * t, -depth * std::sin(kPi * t));
        Mesh slat;
        AddBox(slat, {0, 0, 0}, {width, along * 1.06f, 0.08f}, kWhite);
        blade.Append(slat, Pose(c, Euler(glm::degrees(std::atan2(dz, dy)), 0, 0)));
    }
    for (float x : {-0.45f, -0.15f, 0.15f, 0.45f})
        AddBox(blade, {x * width, height * 0.5f, -depth - 0.1f}, {0.08f, height * 0.8f, 0.25f},
               kWhite);  // ribs
    for (float s : {-1.0f, 1.0f})
        AddBox(blade, {s * width * 0.5f, height * 0.5f, -depth * 0.5f},
               {0.06f, height, depth + 0.1f},
               kWhite);  // end plates
    AddBox(edge, {0, 0.06f, 0.02f}, {width * 1.01f, 0.12f, 0.1f}, kWhite);
    return blade;
}

Mesh DumpBody(glm::vec3 size) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    const float wall = 0.08f;
    AddBox(m, {0, wall * 0.5f, 0}, {size.x, wall, size.z}, kWhite);  // floor
    for (float s : {-1.0f, 1.0f})
        AddBox(m, {s * (h.x - wall * 0.5f), h.y, 0}, {wall, size.y, size.z}, kWhite);
    AddBox(m, {0, h.y, h.z - wall * 0.5f}, {size.x, size.y, wall}, kWhite);  // headboard
    AddBox(m, {0, size.y + 0.175f, h.z - wall * 0.5f}, {size.x, 0.35f, wall}, kWhite);
    AddBox(m, {0, size.y + 0.35f, h.z + 0.5f}, {size.x, 0.08f, 1.0f}, kWhite);  // cab guard
    for (float s : {-1.0f, 1.0f})                                               // side stiffeners
        for (float z : {-0.3f, 0.1f, 0.5f})
            AddBox(m, {s * (h.x + 0.03f), h.y, z * size.z}, {0.05f, size.y * 0.95f, 0.08f}, kWhite);
    AddBox(m, {0, -0.06f, 0}, {size.x * 0.7f, 0.12f, size.z}, kWhite);  // sub-frame
    return m;
}

}  // namespace models::parts
