#include "road_roller.h"

#include <utility>

#include "assembly.h"
#include "parts.h"

namespace models {

namespace {
const glm::vec4 kWhite(1.0f);
}  // namespace

// Frame: the rear frame's collider centre at the origin, the ground 1.0 m below it, the drum
// toward +Z.
Document RoadRollerModel() {
    Assembly a;
    const int paint = a.Material("roller_paint", {0.96f, 0.78f, 0.1f, 1}, 0.1f, 0.45f);
    const int dark = a.Material("frame_dark", {0.2f, 0.2f, 0.22f, 1}, 0.3f, 0.6f);
    const int drumSteel = a.Material("drum_steel", {0.55f, 0.56f, 0.58f, 1}, 0.85f, 0.35f);
    const int glass = a.Material("glass", {0.35f, 0.5f, 0.6f, 0.5f}, 0.0f, 0.1f);
    const int rubber = a.Material("rubber", {0.1f, 0.1f, 0.1f, 1}, 0.0f, 0.9f);
    const int rimMetal = a.Material("rim", {0.75f, 0.75f, 0.78f, 1}, 0.9f, 0.3f);

    const int root = a.Node("RoadRoller", -1);
    {
        Mesh m, frame;
        AddBox(m, {0, 0.35f, -0.6f}, {1.9f, 0.9f, 2.0f}, kWhite);  // engine housing
        AddBox(m, {0, 0.9f, -1.5f}, {1.7f, 0.2f, 0.3f}, kWhite);   // grille top
        AddBox(frame, {0, -0.1f, 0.2f}, {1.6f, 0.4f, 3.2f}, kWhite);
        AddBox(frame, {0, 0.25f, 0.9f}, {1.5f, 0.1f, 1.1f}, kWhite);    // operator's platform
        AddBox(frame, {0, 0.65f, 0.75f}, {0.5f, 0.5f, 0.5f}, kWhite);   // seat box
        AddBox(frame, {0, 1.05f, 1.15f}, {0.6f, 0.7f, 0.12f}, kWhite);  // control console
        for (float x : {-0.78f, 0.78f})
            for (float z : {0.35f, 1.4f}) AddBox(frame, {x, 1.3f, z}, {0.08f, 2.0f, 0.08f}, kWhite);
        AddBox(frame, {0, 1.1f, 1.5f}, {2.0f, 0.08f, 0.2f}, kWhite);  // articulation hitch
        a.Add(root, std::move(m), paint);
        a.Add(root, std::move(frame), dark);
    }
    const int canopy = a.Node("Canopy", root, {0, 2.3f, 0.875f});
    {
        Mesh m, panes;
        AddBox(m, {0, 0, 0}, {1.8f, 0.1f, 1.4f}, kWhite);
        AddBox(panes, {0, -0.5f, 0.66f}, {1.5f, 0.8f, 0.03f}, kWhite);
        a.Add(canopy, std::move(m), paint);
        a.Add(canopy, std::move(panes), glass);
    }
    a.Node("RearAxle", root, {0, -0.3f, -0.7f});
    a.Node("Guide", root, {0, 0, 2.7f});
    // The drum assembly hangs in its yoke in front of the hitch.
    const int roller = a.Node("Roller", root, {0, -0.1f, 2.7f});
    {
        Mesh yoke, drum;
        for (float x : {-1.02f, 1.02f}) AddBox(yoke, {x, 0.25f, 0}, {0.12f, 1.1f, 1.2f}, kWhite);
        AddBox(yoke, {0, 0.9f, -0.45f}, {2.16f, 0.25f, 0.7f}, kWhite);
        AddBox(yoke, {0, 0.75f, -1.0f}, {0.5f, 0.3f, 0.6f}, kWhite);  // to the hitch
        AddCylinder(drum, {-0.95f, 0, 0}, {0.95f, 0, 0}, 0.8f, kWhite, 24);
        a.Add(roller, std::move(yoke), paint);
        a.Add(roller, std::move(drum), drumSteel);
    }
    a.Node("WheelFL", root, {-0.6f, -0.2f, 2.7f});
    a.Node("WheelFR", root, {0.6f, -0.2f, 2.7f});
    a.Wheels(root, {{"WheelRL", {-0.95f, -0.2f, -0.7f}}, {"WheelRR", {0.95f, -0.2f, -0.7f}}}, 0.8f,
             0.55f, rubber, rimMetal, true);
    a.BakeOcclusion(-1.0f);
    return a.doc;
}

}  // namespace models
