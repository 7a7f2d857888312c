/*
 * Builds free-standing site props, each as a document with one node and one material. A function
 * registers the material and node, gathers boxes, bars and cylinders in a local mesh, hands that
 * mesh to the assembly and then bakes occlusion. The material is white and the real colours sit in
 * the vertices, which lets steel, glass and paint share a single mesh. Bake last: the call takes
 * no mesh, so it depends on what has already been added. Details are layered a centimetre or so
 * apart so that faces of different colours do not fall in one plane.
 */
#include "assembly.h"
#include "site_props.h"

namespace models::props {
namespace {
const glm::vec4 kWhite(1.0f);
const glm::vec4 kCabinBlue(0.16f, 0.3f, 0.58f, 1.0f);
const glm::vec4 kDark(0.22f, 0.22f, 0.24f, 1.0f);
const glm::vec4 kSteelGrey(0.55f, 0.56f, 0.58f, 1.0f);
const glm::vec4 kYellow(0.95f, 0.72f, 0.08f, 1.0f);

// A panel of `size` turned about X by `tilt` degrees, its centre at `at`.
void tiltedPanel(Mesh& m, glm::vec3 at, glm::vec3 size, float tilt, glm::vec4 color) {
    // The panel is built at the origin so that the tilt turns it about its own centre; the pose
    // then moves it to `at`. A positive tilt leans the top towards +Z.
    Mesh p;
    AddBox(p, {0, 0, 0}, size, color);
    m.Append(p, Pose(at, Euler(tilt, 0, 0)));
}
}  // namespace

Document SiteOffice() {
    Assembly a;
    const int paint = a.Material("cabin_paint", {1, 1, 1, 1}, 0.0f, 0.6f);
    const int root = a.Node("SiteOffice", -1);
    // The panes are kept apart only so that they can be recoloured by themselves before they join
    // the body.
    Mesh body, panes;
    const float w = 6.0f, h = 2.5f, d = 2.4f, skid = 0.18f;
    const glm::vec4 wall(0.9f, 0.9f, 0.87f, 1);
    for (float z : {-0.8f, 0.8f}) AddBox(body, {0, skid * 0.5f, z}, {w, skid, 0.16f}, kDark);
    AddBox(body, {0, skid + h * 0.5f, 0}, {w, h, d}, wall);
    AddBox(body, {0, skid + h + 0.05f, 0}, {w + 0.08f, 0.1f, d + 0.08f}, kCabinBlue);  // roof rim
    AddBox(body, {0, skid + 0.06f, 0}, {w + 0.04f, 0.12f, d + 0.04f}, kCabinBlue);     // floor rim
    // The posts stand 2 cm proud of the walls, and their extra 0.1 m of height runs 5 cm into the
    // roof rim and 5 cm below the floor.
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            AddBox(body, {x * (w * 0.5f - 0.06f), skid + h * 0.5f, z * (d * 0.5f - 0.06f)},
                   {0.16f, h + 0.1f, 0.16f}, kCabinBlue);
    // Front (+Z): three windows with their frames and bars, a door with steps up to it.
    const float front = d * 0.5f;
    // Frame, pane and bar reach 4, 5.5 and 7 cm out from the wall, so each shows in front of the
    // one before. Moving one in depth means checking the other two.
    for (float x : {-2.1f, -0.6f, 0.9f}) {
        AddBox(body, {x, skid + 1.55f, front + 0.02f}, {1.2f, 1.0f, 0.04f}, kDark);
        AddBox(panes, {x, skid + 1.55f, front + 0.045f}, {1.08f, 0.88f, 0.02f}, kWhite);
        AddBox(body, {x, skid + 1.55f, front + 0.06f}, {0.05f, 0.88f, 0.02f}, kDark);
    }
    AddBox(body, {2.25f, skid + 1.0f, front + 0.03f}, {0.95f, 2.0f, 0.06f}, kCabinBlue);
    AddBox(body, {2.0f, skid + 1.0f, front + 0.07f}, {0.08f, 0.05f, 0.04f}, kSteelGrey);
    // The second step is 9 cm higher and 25 cm nearer the wall than the first.
    for (int s = 0; s < 2; ++s)
        AddBox(body, {2.25f, 0.09f + 0.09f * s, front + 0.55f - 0.25f * s},
               {1.1f, 0.06f, 0.5f + 0.0f * s}, kSteelGrey);
    // A side window on each end and a safety board beside the door.
    for (float x : {-w * 0.5f - 0.02f, w * 0.5f + 0.02f}) {
        AddBox(body, {x, skid + 1.55f, 0}, {0.04f, 0.9f, 1.1f}, kDark);
        // The sign test pushes the pane outwards at either end. The frame's outer face is at 3.04
        // m and the pane's at 3.05 m.
        AddBox(panes, {x + (x < 0 ? -0.02f : 0.02f), skid + 1.55f, 0}, {0.02f, 0.8f, 1.0f}, kWhite);
    }
    AddBox(body, {1.55f, skid + 1.5f, front + 0.03f}, {0.4f, 0.55f, 0.03f}, kYellow);
    // An air-conditioning box on the back wall.
    AddBox(body, {-1.5f, skid + 1.9f, -front - 0.2f}, {0.8f, 0.55f, 0.4f}, kSteelGrey);
    // The panes are painted dark into the body's mesh: one draw per cabin.
    for (Vertex& v : panes.vertices) v.color = glm::vec4(0.2f, 0.28f, 0.36f, 1);
    // The loop above replaces the white of the panes instead of scaling it, and with alpha 1 they
    // are opaque. Appending has to come before the body is moved into the assembly.
    body.Append(panes);
    a.Add(root, std::move(body), paint);
    a.BakeOcclusion(0.0f, 1.2f);
    return a.doc;
}

Document PortableToilet() {
    Assembly a;
    const int plastic = a.Material("plastic", {1, 1, 1, 1}, 0.0f, 0.5f);
    const int root = a.Node("PortableToilet", -1);
    Mesh m;
    const glm::vec4 blue(0.12f, 0.36f, 0.78f, 1), pale(0.9f, 0.92f, 0.95f, 1);
    // Base, walls, roof and cap are stacked without gaps, meeting at 0.1, 2.2 and 2.3 m. A change
    // to one height has to be carried through those above it.
    AddBox(m, {0, 0.05f, 0}, {1.16f, 0.1f, 1.16f}, kDark);
    AddBox(m, {0, 1.15f, 0}, {1.1f, 2.1f, 1.1f}, blue);
    AddBox(m, {0, 2.25f, 0}, {1.16f, 0.1f, 1.16f}, pale);
    AddBox(m, {0, 2.36f, 0}, {0.9f, 0.12f, 0.9f}, pale);
    // The door is sunk 1 cm into the front wall and stands 3 cm out of it. Its brighter blue stays
    // in range, as 0.78 * 1.1 is 0.858.
    AddBox(m, {0, 1.12f, 0.56f}, {0.86f, 1.9f, 0.04f}, blue * glm::vec4(1.15f, 1.15f, 1.1f, 1));
    AddBox(m, {0.3f, 1.15f, 0.59f}, {0.14f, 0.06f, 0.03f}, glm::vec4(0.2f, 0.75f, 0.25f, 1));
    for (float y : {1.8f, 1.9f}) AddBox(m, {0, y, 0.59f}, {0.5f, 0.03f, 0.02f}, kDark);
    a.Add(root, std::move(m), plastic);
    a.BakeOcclusion(0.0f, 0.8f);
    return a.doc;
}

Document Skip() {
    Assembly a;
    const int paint = a.Material("skip_paint", {1, 1, 1, 1}, 0.2f, 0.6f);
    const int root = a.Node("Skip", -1);
    Mesh m;
    const glm::vec4 yellow(0.95f, 0.68f, 0.06f, 1);
    const float bottomLen = 2.6f, topLen = 3.7f, width = 1.7f, height = 1.2f, t = 0.06f;
    // The ends lean by half the difference in length over the height: atan2(0.55, 1.2) is about
    // 24.6 degrees. `slant` is the length of that sloping side, about 1.32 m, so a tilted panel
    // still spans the full 1.2 m of height.
    const float slope = glm::degrees(std::atan2((topLen - bottomLen) * 0.5f, height));
    const float slant =
        std::sqrt(height * height + 0.25f * (topLen - bottomLen) * (topLen - bottomLen));
    AddBox(m, {0, 0.12f, 0}, {width, t, bottomLen}, yellow);
    for (float x : {-0.6f, 0.6f}) AddBox(m, {x, 0.05f, 0}, {0.12f, 0.1f, bottomLen}, kDark);
    // Midway up, an end panel lies halfway between the half lengths of bottom and top: (2.6 + 3.7)
    // / 4 is 1.575, between 1.3 and 1.85.
    const float midZ = (bottomLen + topLen) * 0.25f, midY = 0.12f + height * 0.5f;
    tiltedPanel(m, {0, midY, midZ}, {width, slant, t}, slope, yellow);
    tiltedPanel(m, {0, midY, -midZ}, {width, slant, t}, -slope, yellow);
    // Side walls as a trapezoid of three boxes: the middle full height, the ends sloped.
    for (float x : {-width * 0.5f, width * 0.5f}) {
        AddBox(m, {x, midY, 0}, {t, height, bottomLen}, yellow);
        for (float s : {-1.0f, 1.0f}) {
            tiltedPanel(m, {x, midY, s * (bottomLen * 0.5f + 0.14f)}, {t, slant, 0.3f}, s * slope,
                        yellow);
        }
        AddBox(m, {x, midY + 0.3f, 0}, {0.16f, 0.08f, topLen * 0.95f}, yellow * 0.85f);
        // The lugs are shifted away from the centre, so their inner faces rest on the wall's outer
        // face at 0.88 m.
        for (float z : {-0.9f, 0.9f})
            AddBox(m, {x + (x < 0 ? -0.08f : 0.08f), 0.9f, z}, {0.1f, 0.25f, 0.1f}, kDark);
    }
    // Rubble inside.
    const glm::vec4 rubble[3] = {
        {0.55f, 0.52f, 0.48f, 1}, {0.6f, 0.35f, 0.25f, 1}, {0.4f, 0.32f, 0.22f, 1}};
    // Position, turn and colour come from the index alone, so every build gives the same rubble.
    // Chunk 5 has x -0.33, y 1.0, z 0.7, a tilt of 24 degrees, a turn of 185 and the third colour.
    for (int i = 0; i < 7; ++i) {
        const float x = -0.5f + 0.17f * static_cast<float>(i % 4);
        const float z = -1.0f + 0.34f * static_cast<float>(i);
        Mesh chunk;
        AddBox(chunk, {0, 0, 0}, {0.45f, 0.3f, 0.5f}, rubble[i % 3]);
        m.Append(chunk,
                 Pose({x, 0.9f + 0.05f * static_cast<float>(i % 3), z},
                      Euler(12.0f * static_cast<float>(i % 3), 37.0f * static_cast<float>(i), 0)));
    }
    a.Add(root, std::move(m), paint);
    a.BakeOcclusion(0.0f, 0.9f);
    return a.doc;
}

Document FloodlightTower() {
    Assembly a;
    const int paint = a.Material("plant_paint", {1, 1, 1, 1}, 0.1f, 0.55f);
    const int root = a.Node("FloodlightTower", -1);
    Mesh m, glass;
    // Generator trailer with its drawbar and outriggers, then the mast and the lamp bar.
    AddBox(m, {0, 0.75f, 0}, {1.3f, 1.1f, 2.2f}, kYellow);
    AddBox(m, {0, 1.33f, 0}, {1.34f, 0.06f, 2.24f}, kDark);
    AddBox(m, {0.66f, 0.8f, 0.3f}, {0.02f, 0.5f, 0.9f}, kDark);  // vent
    AddBox(m, {0, 0.5f, 1.6f}, {0.1f, 0.1f, 1.2f}, kDark);
    for (float x : {-0.45f, 0.45f})
        AddCylinder(m, {x - 0.1f, 0.3f, -0.4f}, {x + 0.1f, 0.3f, -0.4f}, 0.3f, kDark, 12);
    // The two signs mirror one leg and its foot pad into the four corners. Leg and pad use the
    // same x and z factors, so the bar ends over the pad.
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            AddBar(m, {x * 0.6f, 0.45f, z * 0.9f}, {x * 1.3f, 0.1f, z * 1.4f}, 0.08f, kYellow);
            AddBox(m, {x * 1.3f, 0.05f, z * 1.4f}, {0.25f, 0.06f, 0.25f}, kDark);
        }
    AddCylinder(m, {0, 1.3f, -0.6f}, {0, 7.5f, -0.6f}, 0.09f, kSteelGrey, 10);
    // The wider tube covers the lower part of the thin one, so the mast looks telescopic.
    AddCylinder(m, {0, 1.3f, -0.6f}, {0, 4.5f, -0.6f}, 0.12f, kSteelGrey, 10);
    AddBox(m, {0, 7.6f, -0.6f}, {2.2f, 0.1f, 0.1f}, kSteelGrey);
    for (int i = 0; i < 4; ++i) {
        // Centres at -0.825, -0.275, 0.275 and 0.825 keep the row symmetrical, with 10 cm between
        // heads.
        const float x = -0.825f + 0.55f * static_cast<float>(i);
        Mesh head, face;
        AddBox(head, {0, 0, 0}, {0.45f, 0.35f, 0.18f}, kDark);
        AddBox(face, {0, 0, 0.095f}, {0.38f, 0.28f, 0.02f}, {1.0f, 0.97f, 0.85f, 1});
        // Head and face share one pose, which keeps the lit face 1.5 cm in front of its housing
        // after the turn. The 20 degrees about X point the +Z side downwards.
        const glm::mat4 pose = Pose({x, 7.85f, -0.55f}, Euler(20, 0, 0));
        m.Append(head, pose);
        glass.Append(face, pose);
    }
    m.Append(glass);
    a.Add(root, std::move(m), paint);
    a.BakeOcclusion(0.0f, 1.0f);
    return a.doc;
}

}  // namespace models::props
