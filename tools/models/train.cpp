#include "train.h"

#include "assembly.h"
#include "parts.h"

namespace models {

namespace {

const glm::vec4 kWhite(1.0f);
constexpr float kGauge = 1.435f;
constexpr float kRailX = kGauge * 0.5f + 0.035f;

// A bogie of two axles under a vehicle, its axles `wheelBase` apart, wheels of `radius` on
// the rail tops (y = 0).
void bogie(Mesh& frame, Mesh& wheels, float z, float wheelBase, float radius) {
    AddBox(frame, {0, radius, z}, {2.1f, 0.35f, wheelBase + 1.0f}, kWhite);
    for (float sx : {-1.0f, 1.0f})
        AddBox(frame, {sx * 1.02f, radius - 0.1f, z}, {0.12f, 0.5f, wheelBase + 0.6f}, kWhite);
    for (float dz : {-0.5f * wheelBase, 0.5f * wheelBase}) {
        AddCylinder(frame, {-1.1f, radius, z + dz}, {1.1f, radius, z + dz}, 0.09f, kWhite, 10);
        for (float sx : {-1.0f, 1.0f}) {
            const float x = sx * kRailX;
            AddCylinder(wheels, {x - 0.07f, radius, z + dz}, {x + 0.07f, radius, z + dz}, radius,
                        kWhite, 18);
            // The flange inside the rail.
            AddCylinder(wheels, {x - sx * 0.1f, radius, z + dz}, {x - sx * 0.07f, radius, z + dz},
                        radius + 0.04f, kWhite, 18);
        }
    }
}

// Buffers and a coupling hook at one end of a vehicle's frame, `z` its end face, facing `dir`.
void buffers(Mesh& m, float z, float dir, float y) {
    for (float x : {-0.85f, 0.85f}) {
        AddCylinder(m, {x, y, z}, {x, y, z + dir * 0.45f}, 0.11f, kWhite, 10);
        AddCylinder(m, {x, y, z + dir * 0.4f}, {x, y, z + dir * 0.5f}, 0.2f, kWhite, 14);
    }
    AddBox(m, {0, y - 0.05f, z + dir * 0.25f}, {0.18f, 0.18f, 0.5f}, kWhite);
}

Document locomotive() {
    Assembly a;
    const int paint = a.Material("loco_paint", {0.85f, 0.62f, 0.08f, 1}, 0.1f, 0.5f);
    const int frameSteel = a.Material("frame_steel", {0.16f, 0.16f, 0.18f, 1}, 0.6f, 0.6f);
    const int stripe = a.Material("stripe", {0.75f, 0.12f, 0.08f, 1}, 0.1f, 0.5f);
    const int glass = a.Material("glass", {0.35f, 0.5f, 0.6f, 0.5f}, 0.0f, 0.1f);
    const int wheelSteel = a.Material("wheel_steel", {0.45f, 0.44f, 0.42f, 1}, 0.9f, 0.35f);
    const int lamp = a.Material("lamp", {1.0f, 0.95f, 0.75f, 1}, 0.0f, 0.2f);

    const int root = a.Node("Locomotive", -1);
    const float deck = 1.35f;  // top of the running frame
    {
        Mesh frame, wheels, bands, lights;
        AddBox(frame, {0, deck - 0.2f, 0}, {2.8f, 0.4f, 11.6f}, kWhite);
        AddBox(frame, {0, deck - 0.55f, 0}, {1.6f, 0.4f, 4.0f}, kWhite);  // fuel tank
        for (float z : {-3.6f, 3.6f}) bogie(frame, wheels, z, 2.0f, 0.5f);
        buffers(frame, 5.8f, 1, deck - 0.25f);
        buffers(frame, -5.8f, -1, deck - 0.25f);
        // Hand rails along the walkways and steps at the corners.
        for (float sx : {-1.0f, 1.0f}) {
            AddBar(frame, {sx * 1.35f, deck + 0.9f, -5.5f}, {sx * 1.35f, deck + 0.9f, 2.2f}, 0.05f,
                   kWhite);
            for (float z : {-5.5f, -3.0f, -0.5f, 2.0f})
                AddBar(frame, {sx * 1.35f, deck, z}, {sx * 1.35f, deck + 0.9f, z}, 0.05f, kWhite);
            for (float z : {-5.4f, 5.4f}) {
                AddBox(frame, {sx * 1.3f, deck - 0.65f, z}, {0.3f, 0.05f, 0.4f}, kWhite);
                AddBox(frame, {sx * 1.3f, deck - 0.95f, z}, {0.3f, 0.05f, 0.4f}, kWhite);
            }
        }
        // Warning stripes along the frame's sides and ends.
        for (float sx : {-1.0f, 1.0f})
            AddBox(bands, {sx * 1.41f, deck - 0.2f, 0}, {0.02f, 0.22f, 11.4f}, kWhite);
        for (float z : {-5.81f, 5.81f})
            AddBox(bands, {0, deck - 0.2f, z}, {2.6f, 0.22f, 0.02f}, kWhite);
        for (float x : {-0.7f, 0.7f}) {
            AddBox(lights, {x, deck + 0.25f, 5.62f}, {0.25f, 0.25f, 0.05f}, kWhite);
            AddBox(lights, {x, deck + 0.25f, -5.62f}, {0.25f, 0.25f, 0.05f}, kWhite);
        }
        a.Add(root, std::move(frame), frameSteel);
        a.Add(root, std::move(wheels), wheelSteel);
        a.Add(root, std::move(bands), stripe);
        a.Add(root, std::move(lights), lamp);
    }
    {
        // The long hood ahead of the cab and the short one behind it.
        Mesh hood, grilles;
        AddBox(hood, {0, deck + 1.0f, 1.9f}, {2.1f, 2.0f, 7.2f}, kWhite);
        AddBox(hood, {0, deck + 2.05f, 1.9f}, {1.9f, 0.1f, 7.0f}, kWhite);
        AddBox(hood, {0, deck + 0.7f, -4.6f}, {2.1f, 1.4f, 1.8f}, kWhite);
        AddCylinder(hood, {0, deck + 2.1f, 3.8f}, {0, deck + 2.6f, 3.8f}, 0.16f, kWhite, 10);
        for (float sx : {-1.0f, 1.0f})
            for (float z : {-0.5f, 1.1f, 2.7f, 4.3f})
                AddBox(grilles, {sx * 1.06f, deck + 1.1f, z}, {0.02f, 1.2f, 1.2f}, kWhite);
        AddBox(grilles, {0, deck + 1.2f, 5.51f}, {1.4f, 1.0f, 0.02f}, kWhite);
        a.Add(root, std::move(hood), paint);
        a.Add(root, std::move(grilles), frameSteel);
    }
    const int cab = a.Node("Cab", root, {0, deck + 1.4f, -2.55f});
    {
        Mesh panes;
        a.Add(cab, parts::Cab({2.7f, 2.8f, 2.3f}, panes), paint);
        a.Add(cab, std::move(panes), glass);
        Mesh roof;
        AddBox(roof, {0, 1.47f, 0}, {2.9f, 0.12f, 2.6f}, kWhite);
        a.Add(cab, std::move(roof), stripe);
    }
    a.BakeOcclusion(0.0f, 1.2f);
    return a.doc;
}

Document wagon() {
    Assembly a;
    const int paint = a.Material("wagon_paint", {0.5f, 0.2f, 0.14f, 1}, 0.1f, 0.7f);
    const int frameSteel = a.Material("frame_steel", {0.16f, 0.16f, 0.18f, 1}, 0.6f, 0.6f);
    const int wheelSteel = a.Material("wheel_steel", {0.45f, 0.44f, 0.42f, 1}, 0.9f, 0.35f);
    const int roofGrey = a.Material("wagon_roof", {0.55f, 0.56f, 0.58f, 1}, 0.3f, 0.6f);
    const int root = a.Node("Wagon", -1);
    const float deck = 1.25f;
    Mesh frame, wheels, body, ribs, roof;
    AddBox(frame, {0, deck - 0.2f, 0}, {2.7f, 0.35f, 10.4f}, kWhite);
    for (float z : {-3.4f, 3.4f}) bogie(frame, wheels, z, 1.8f, 0.45f);
    buffers(frame, 5.2f, 1, deck - 0.25f);
    buffers(frame, -5.2f, -1, deck - 0.25f);
    AddBox(body, {0, deck + 1.3f, 0}, {2.8f, 2.6f, 10.0f}, kWhite);
    for (float sx : {-1.0f, 1.0f}) {
        for (float z = -4.5f; z <= 4.6f; z += 1.0f)
            AddBox(ribs, {sx * 1.42f, deck + 1.3f, z}, {0.05f, 2.6f, 0.1f}, kWhite);
        // The sliding door and its runner.
        AddBox(ribs, {sx * 1.43f, deck + 1.2f, 0}, {0.04f, 2.2f, 2.2f}, kWhite);
        AddBox(ribs, {sx * 1.45f, deck + 2.4f, 0}, {0.06f, 0.08f, 4.6f}, kWhite);
    }
    AddBox(roof, {0, deck + 2.7f, 0}, {3.0f, 0.2f, 10.2f}, kWhite);
    a.Add(root, std::move(frame), frameSteel);
    a.Add(root, std::move(wheels), wheelSteel);
    a.Add(root, std::move(body), paint);
    a.Add(root, std::move(ribs), frameSteel);
    a.Add(root, std::move(roof), roofGrey);
    a.BakeOcclusion(0.0f, 1.2f);
    return a.doc;
}

Document track() {
    Assembly a;
    const int ballast = a.Material("ballast", {0.42f, 0.4f, 0.37f, 1}, 0.0f, 0.95f);
    const int timber = a.Material("sleeper", {0.33f, 0.24f, 0.17f, 1}, 0.0f, 0.9f);
    const int steel = a.Material("rail_steel", {0.5f, 0.47f, 0.44f, 1}, 0.85f, 0.35f);
    const int root = a.Node("Track", -1);
    Mesh bed, sleepers, rails;
    AddBox(bed, {0, 0.05f, 0}, {3.2f, 0.1f, 10.0f}, kWhite);
    AddBox(bed, {0, 0.02f, 0}, {3.8f, 0.04f, 10.0f}, glm::vec4(0.9f, 0.9f, 0.88f, 1));
    for (int i = 0; i < 16; ++i) {
        const float z = -5.0f + 0.3125f + 0.625f * static_cast<float>(i);
        AddBox(sleepers, {0, 0.15f, z}, {2.5f, 0.12f, 0.26f}, kWhite);
    }
    for (float x : {-kRailX, kRailX}) {
        AddBox(rails, {x, 0.225f, 0}, {0.14f, 0.03f, 10.0f}, kWhite);            // foot
        AddBox(rails, {x, 0.26f, 0}, {0.03f, 0.06f, 10.0f}, kWhite);             // web
        AddBox(rails, {x, kRailTop - 0.02f, 0}, {0.07f, 0.04f, 10.0f}, kWhite);  // head
    }
    a.Add(root, std::move(bed), ballast);
    a.Add(root, std::move(sleepers), timber);
    a.Add(root, std::move(rails), steel);
    a.BakeOcclusion(0.0f, 0.4f);
    return a.doc;
}

Document bufferStop() {
    Assembly a;
    const int steel = a.Material("buffer_steel", {0.2f, 0.2f, 0.22f, 1}, 0.6f, 0.5f);
    const int red = a.Material("buffer_beam", {0.8f, 0.12f, 0.1f, 1}, 0.1f, 0.5f);
    const int root = a.Node("BufferStop", -1);
    Mesh frame, beam;
    for (float x : {-kRailX, kRailX}) {
        AddBar(frame, {x, kRailTop, 1.6f}, {x, 1.1f, 0.0f}, 0.14f, kWhite);
        AddBar(frame, {x, kRailTop, 0.0f}, {x, 1.1f, 0.0f}, 0.14f, kWhite);
    }
    AddBox(beam, {0, 1.1f, -0.1f}, {2.6f, 0.45f, 0.3f}, kWhite);
    for (float x : {-0.85f, 0.85f})
        AddCylinder(frame, {x, 1.1f, -0.25f}, {x, 1.1f, -0.5f}, 0.18f, kWhite, 12);
    a.Add(root, std::move(frame), steel);
    a.Add(root, std::move(beam), red);
    a.BakeOcclusion(0.0f, 0.6f);
    return a.doc;
}

// A canopy on posts over a bench, with a station name board.
Document shelter() {
    Assembly a;
    const int steel = a.Material("shelter_steel", {0.2f, 0.35f, 0.3f, 1}, 0.5f, 0.5f);
    const int roof = a.Material("shelter_roof", {0.75f, 0.76f, 0.78f, 1}, 0.3f, 0.5f);
    const int timber = a.Material("bench", {0.55f, 0.38f, 0.22f, 1}, 0.0f, 0.8f);
    const int board = a.Material("name_board", {0.1f, 0.25f, 0.6f, 1}, 0.0f, 0.6f);
    const int root = a.Node("Shelter", -1);
    Mesh posts, top, bench, sign;
    for (float z : {-4.0f, 0.0f, 4.0f}) {
        AddCylinder(posts, {0, 0, z}, {0, 3.2f, z}, 0.08f, kWhite, 10);
        AddBar(posts, {0, 3.0f, z}, {-1.3f, 3.25f, z}, 0.08f, kWhite);
        AddBar(posts, {0, 3.0f, z}, {1.3f, 3.25f, z}, 0.08f, kWhite);
    }
    AddBox(top, {0, 3.3f, 0}, {3.0f, 0.1f, 9.2f}, kWhite);
    AddBox(bench, {0.5f, 0.45f, -2.0f}, {0.45f, 0.06f, 2.0f}, kWhite);
    AddBox(bench, {0.7f, 0.75f, -2.0f}, {0.05f, 0.4f, 2.0f}, kWhite);
    for (float z : {-2.8f, -1.2f}) AddBox(posts, {0.5f, 0.22f, z}, {0.4f, 0.44f, 0.06f}, kWhite);
    AddBox(sign, {0, 2.6f, 2.0f}, {0.08f, 0.5f, 2.2f}, kWhite);
    a.Add(root, std::move(posts), steel);
    a.Add(root, std::move(top), roof);
    a.Add(root, std::move(bench), timber);
    a.Add(root, std::move(sign), board);
    a.BakeOcclusion(0.0f, 1.0f);
    return a.doc;
}

}  // namespace

Document Railway() { return MergeRoots({locomotive(), wagon(), track(), bufferStop(), shelter()}); }

}  // namespace models
