#include "truck_crane.h"

#include "assembly.h"
#include "parts.h"

namespace models {

namespace {
const glm::vec4 kWhite(1.0f);
}  // namespace

// Frame: the ground at y = 0 under the truck's middle, the cab toward +Z; the crane column
// stands behind the cab and its boom leans back over the bed.
Document TruckCrane() {
    Assembly a;
    const int chassisPaint = a.Material("chassis", {0.22f, 0.22f, 0.24f, 1}, 0.3f, 0.6f);
    const int cabPaint = a.Material("cab_paint", {0.15f, 0.45f, 0.8f, 1}, 0.0f, 0.4f);
    const int cranePaint = a.Material("crane_paint", {0.95f, 0.35f, 0.1f, 1}, 0.1f, 0.45f);
    const int bedPaint = a.Material("bed_paint", {0.55f, 0.55f, 0.55f, 1}, 0.4f, 0.5f);
    const int steel = a.Material("steel", {0.6f, 0.6f, 0.62f, 1}, 0.8f, 0.35f);
    const int glass = a.Material("glass", {0.35f, 0.5f, 0.6f, 0.5f}, 0.0f, 0.1f);
    const int rubber = a.Material("rubber", {0.1f, 0.1f, 0.1f, 1}, 0.0f, 0.9f);
    const int rimMetal = a.Material("rim", {0.75f, 0.75f, 0.78f, 1}, 0.9f, 0.3f);
    const int hookRed = a.Material("hook_red", {0.8f, 0.15f, 0.1f, 1}, 0.2f, 0.5f);
    const int dark = a.Material("dark", {0.15f, 0.15f, 0.15f, 1}, 0.6f, 0.4f);

    const int root = a.Node("TruckCrane", -1);
    {
        Mesh m, bed, legs;
        AddBox(m, {0, 1.05f, -0.3f}, {2.2f, 0.5f, 7.4f}, kWhite);
        AddBox(bed, {0, 1.4f, -1.9f}, {2.4f, 0.2f, 4.4f}, kWhite);
        for (float x : {-1.15f, 1.15f}) AddBox(bed, {x, 1.7f, -1.9f}, {0.1f, 0.4f, 4.4f}, kWhite);
        AddBox(bed, {0, 1.7f, -4.05f}, {2.4f, 0.4f, 0.1f}, kWhite);
        // Stabiliser legs out to both sides behind the cab, down to their pads.
        AddBox(legs, {0, 1.0f, 1.2f}, {5.2f, 0.3f, 0.35f}, kWhite);
        for (float x : {-2.5f, 2.5f}) {
            AddBox(legs, {x, 0.5f, 1.2f}, {0.25f, 1.0f, 0.25f}, kWhite);
            AddBox(legs, {x, 0.04f, 1.2f}, {0.6f, 0.08f, 0.6f}, kWhite);
        }
        a.Add(root, std::move(m), chassisPaint);
        a.Add(root, std::move(bed), bedPaint);
        a.Add(root, std::move(legs), cranePaint);
    }
    const int cab = a.Node("Cab", root, {0, 2.05f, 2.7f});
    {
        Mesh panes;
        a.Add(cab, parts::Cab({2.3f, 1.5f, 1.6f}, panes), cabPaint);
        a.Add(cab, std::move(panes), glass);
    }
    const int body = a.Node("Body", root, {0, 1.3f, 1.2f});
    {
        Mesh m;
        AddCylinder(m, {0, 0, 0}, {0, 0.35f, 0}, 0.55f, kWhite);
        AddBox(m, {0, 1.1f, 0}, {0.55f, 1.5f, 0.55f}, kWhite);  // column
        AddBox(m, {0, 1.95f, 0}, {0.7f, 0.3f, 0.7f}, kWhite);   // boom foot housing
        a.Add(body, std::move(m), cranePaint);
    }
    // The boom leans back over the bed: its +Y points up and toward -Z.
    const int foot = a.Node("BoomFoot", body, {0, 1.95f, 0}, Euler(-50, 0, 0));
    {
        Mesh m;
        AddCylinder(m, {-0.4f, 0, 0}, {0.4f, 0, 0}, 0.2f, kWhite);
        a.Add(foot, std::move(m), steel);
    }
    const int rod = a.Node("Rod", foot);
    {
        Mesh m;
        AddBox(m, {0, 1.5f, 0}, {0.4f, 3.0f, 0.45f}, kWhite);
        a.Add(rod, std::move(m), cranePaint);
    }
    const int tip = a.Node("Tip", rod, {0, 3.0f, 0});
    {
        Mesh m;
        AddCylinder(m, {-0.15f, 0, 0}, {0.15f, 0, 0}, 0.22f, kWhite);
        a.Add(tip, std::move(m), steel);
    }
    // Below the boom head in the rest pose (rod at scale 1): the head stands at about
    // (0, 5.2, -1.1).
    const int hook = a.Node("Hook", root, {0, 4.0f, -1.1f});
    {
        Mesh hookMesh;
        a.Add(hook, parts::HookBlock({0.4f, 0.35f, 0.4f}, hookMesh), hookRed);
        const int hookTip = a.Node("HookTip", hook);
        a.Add(hookTip, std::move(hookMesh), dark);
        a.Node("HookTrigger", hook, {0, -0.6f, 0});
    }

    a.Wheels(root,
             {{"WheelFL", {-1.15f, 0.55f, 2.4f}},
              {"WheelFR", {1.15f, 0.55f, 2.4f}},
              {"WheelRL", {-1.15f, 0.55f, -1.8f}},
              {"WheelRR", {1.15f, 0.55f, -1.8f}},
              {"WheelBL", {-1.15f, 0.55f, -3.0f}},
              {"WheelBR", {1.15f, 0.55f, -3.0f}}},
             0.55f, 0.45f, rubber, rimMetal, false);
    a.BakeOcclusion(0.0f);
    return a.doc;
}

}  // namespace models
