#include "mixer_truck.h"

#include <cmath>

#include "assembly.h"
#include "parts.h"

namespace models {

namespace {
const glm::vec4 kWhite(1.0f);
}  // namespace

// Frame as the site trucks: the chassis collider's centre at the origin, the ground 1.2 m
// below it, the cab toward +Z.
Document MixerTruck() {
    Assembly a;
    const int chassisPaint = a.Material("chassis", {0.25f, 0.25f, 0.28f, 1}, 0.3f, 0.6f);
    const int cabPaint = a.Material("cab_paint", {0.92f, 0.92f, 0.9f, 1}, 0.0f, 0.4f);
    const int drumPaint = a.Material("drum_paint", {0.95f, 0.45f, 0.1f, 1}, 0.1f, 0.5f);
    const int stripePaint = a.Material("drum_stripes", {0.95f, 0.95f, 0.92f, 1}, 0.1f, 0.5f);
    const int steel = a.Material("steel", {0.6f, 0.6f, 0.62f, 1}, 0.8f, 0.35f);
    const int glass = a.Material("glass", {0.35f, 0.5f, 0.6f, 0.5f}, 0.0f, 0.1f);
    const int rubber = a.Material("rubber", {0.1f, 0.1f, 0.1f, 1}, 0.0f, 0.9f);
    const int rimMetal = a.Material("rim", {0.75f, 0.75f, 0.78f, 1}, 0.9f, 0.3f);
    const int lamp = a.Material("lamp", {0.95f, 0.9f, 0.7f, 1}, 0.0f, 0.2f);

    const int root = a.Node("MixerTruck", -1);
    {
        Mesh m, lights;
        AddBox(m, {0, 0.1f, 0}, {2.2f, 0.5f, 6.0f}, kWhite);
        AddBox(m, {0, -0.05f, 3.05f}, {2.3f, 0.25f, 0.12f}, kWhite);  // bumper
        for (float x : {-1.13f, 1.13f})
            for (float z : {1.8f, -1.2f, -2.4f})
                AddBox(m, {x, 0.45f, z}, {0.5f, 0.1f, 1.1f}, kWhite);
        AddBox(m, {0, 0.6f, 0.9f}, {1.2f, 0.7f, 0.5f}, kWhite);    // front drum stand
        AddBox(m, {0, 0.75f, -2.3f}, {1.4f, 0.9f, 0.4f}, kWhite);  // rear drum stand
        AddBox(m, {0, 0.0f, -3.1f}, {0.6f, 0.4f, 0.3f}, kWhite);   // chute bracket
        for (float x : {-0.8f, 0.8f}) AddBox(lights, {x, 0, 3.12f}, {0.35f, 0.14f, 0.04f}, kWhite);
        a.Add(root, std::move(m), chassisPaint);
        a.Add(root, std::move(lights), lamp);
    }
    const int cab = a.Node("Cab", root, {0, 1.05f, 2.2f});
    {
        Mesh panes;
        a.Add(cab, parts::Cab({2.2f, 1.4f, 1.5f}, panes), cabPaint);
        a.Add(cab, std::move(panes), glass);
    }
    // The cradle pivots on the front stand; its local X runs toward the truck's rear.
    const int tilt = a.Node("Tilt", root, {0, 0.95f, 0.9f}, Euler(0, 90, 0));
    {
        Mesh m;
        AddBox(m, {1.6f, 0.05f, 0}, {3.4f, 0.15f, 1.3f}, kWhite);
        a.Add(tilt, std::move(m), steel);
    }
    const int drum = a.Node("Drum", tilt, {1.7f, 1.05f, 0});
    {
        Mesh m, stripes;
        AddCylinder(m, {-1.5f, 0, 0}, {1.0f, 0, 0}, 1.0f, kWhite, 20);
        AddCylinder(m, {-1.9f, 0, 0}, {-1.5f, 0, 0}, 0.6f, kWhite, 20);  // closed front end
        AddCylinder(m, {1.0f, 0, 0}, {1.6f, 0, 0}, 0.55f, kWhite, 20);   // opening at the rear
        // Bands round the drum so its turning shows.
        for (int i = 0; i < 4; ++i) {
            const float angle = glm::radians(90.0f * i);
            const glm::vec3 at(0, std::sin(angle) * 1.0f, std::cos(angle) * 1.0f);
            AddBox(stripes, at + glm::vec3(-0.3f, 0, 0), {2.2f, 0.14f, 0.14f}, kWhite);
        }
        a.Add(drum, std::move(m), drumPaint);
        a.Add(drum, std::move(stripes), stripePaint);
    }
    // The chute's mount faces the rear: its +Z points back from the truck.
    const int mount = a.Node("ChuteMount", root, {0, -0.35f, -3.2f}, Euler(0, 180, 0));
    const int chute = a.Node("Chute", mount, {0.05f, 0.8f, -1.2f}, Euler(0, 90, 90));
    {
        Mesh m;
        AddBox(m, {-0.6f, 0, 0}, {1.2f, 0.06f, 0.45f}, kWhite);  // trough floor
        for (float z : {-0.22f, 0.22f}) AddBox(m, {-0.6f, 0.1f, z}, {1.2f, 0.22f, 0.04f}, kWhite);
        AddBox(m, {0.05f, 0.2f, 0}, {0.15f, 0.45f, 0.5f}, kWhite);  // hopper lip
        a.Add(chute, std::move(m), steel);
    }
    a.Node("Stream", chute, {-1.2f, 0, 0}, Euler(90, 0, 0));

    a.Wheels(root,
             {{"WheelFL", {-1.15f, -0.45f, 1.8f}},
              {"WheelFR", {1.15f, -0.45f, 1.8f}},
              {"WheelRL", {-1.15f, -0.45f, -1.2f}},
              {"WheelRR", {1.15f, -0.45f, -1.2f}},
              {"WheelBL", {-1.15f, -0.45f, -2.4f}},
              {"WheelBR", {1.15f, -0.45f, -2.4f}}},
             0.5f, 0.45f, rubber, rimMetal, true);
    a.BakeOcclusion(-1.2f);
    return a.doc;
}

}  // namespace models
