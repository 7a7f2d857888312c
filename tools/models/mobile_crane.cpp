#include "mobile_crane.h"

#include <string>

#include "assembly.h"
#include "parts.h"

namespace models {

namespace {
const glm::vec4 kWhite(1.0f);
}  // namespace

// Frame: the ground at y = 0 under the carrier's middle, the road cab toward +Z. The slewing
// axis stands 2.5 m behind the middle; the boom rests raised 40 degrees over the carrier's rear.
Document MobileCraneModel() {
    Assembly a;
    const int chassisPaint = a.Material("chassis", {0.22f, 0.22f, 0.24f, 1}, 0.3f, 0.6f);
    const int cranePaint = a.Material("crane_paint", {0.95f, 0.72f, 0.08f, 1}, 0.1f, 0.45f);
    const int boomPaint = a.Material("boom_paint", {0.93f, 0.66f, 0.06f, 1}, 0.1f, 0.4f);
    const int steel = a.Material("steel", {0.6f, 0.6f, 0.62f, 1}, 0.8f, 0.35f);
    const int glass = a.Material("glass", {0.35f, 0.5f, 0.6f, 0.5f}, 0.0f, 0.1f);
    const int rubber = a.Material("rubber", {0.1f, 0.1f, 0.1f, 1}, 0.0f, 0.9f);
    const int rimMetal = a.Material("rim", {0.75f, 0.75f, 0.78f, 1}, 0.9f, 0.3f);
    const int stripes = a.Material("warning", {0.8f, 0.1f, 0.08f, 1}, 0.0f, 0.5f);
    const int hookRed = a.Material("hook_red", {0.8f, 0.15f, 0.1f, 1}, 0.2f, 0.5f);
    const int dark = a.Material("dark", {0.15f, 0.15f, 0.15f, 1}, 0.6f, 0.4f);

    const int root = a.Node("MobileCrane", -1);
    {
        Mesh m, warn;
        AddBox(m, {0, 1.15f, 0}, {2.5f, 0.7f, 10.4f}, kWhite);     // chassis frame
        AddBox(m, {0, 1.45f, -2.5f}, {2.4f, 0.2f, 4.6f}, kWhite);  // slewing ring deck
        AddBox(m, {0, 1.6f, 2.2f}, {2.3f, 0.5f, 2.4f}, kWhite);    // engine housing
        // Outrigger beams across the carrier, jacks and pads on the ground.
        for (float z : {2.6f, -4.4f}) {
            AddBox(m, {0, 0.95f, z}, {6.4f, 0.35f, 0.4f}, kWhite);
            for (float x : {-3.0f, 3.0f}) {
                AddBox(m, {x, 0.5f, z}, {0.3f, 0.9f, 0.3f}, kWhite);
                AddBox(m, {x, 0.04f, z}, {0.8f, 0.08f, 0.8f}, kWhite);
                AddBox(warn, {x, 0.95f, z}, {0.42f, 0.37f, 0.42f}, kWhite);
            }
        }
        a.Add(root, std::move(m), chassisPaint);
        a.Add(root, std::move(warn), stripes);
    }
    const int roadCab = a.Node("RoadCab", root, {0, 2.05f, 4.35f});
    {
        Mesh panes;
        a.Add(roadCab, parts::Cab({2.4f, 1.5f, 1.5f}, panes), cranePaint);
        a.Add(roadCab, std::move(panes), glass);
    }
    std::vector<Assembly::Wheel> wheels;
    for (float z : {3.4f, 1.9f, -2.6f, -4.0f})
        for (float x : {-1.2f, 1.2f})
            wheels.push_back({"Wheel" + std::to_string(wheels.size()), {x, 0.6f, z}});
    a.Wheels(root, wheels, 0.6f, 0.5f, rubber, rimMetal, false);

    // Superstructure: turntable, deck, counterweight behind the boom foot, cab beside the boom.
    const int body = a.Node("Body", root, {0, 1.55f, -2.5f});
    {
        Mesh m, weights;
        AddCylinder(m, {0, 0, 0}, {0, 0.3f, 0}, 1.2f, kWhite);
        AddBox(m, {0, 0.55f, 0.5f}, {2.6f, 0.5f, 4.0f}, kWhite);
        AddBox(m, {0.55f, 1.1f, 1.0f}, {0.5f, 0.6f, 1.0f}, kWhite);  // boom foot brackets
        AddBox(m, {-0.55f, 1.1f, 1.0f}, {0.5f, 0.6f, 1.0f}, kWhite);
        AddBox(weights, {0, 1.05f, 2.3f}, {2.6f, 1.0f, 0.8f}, kWhite);
        AddBox(weights, {0, 1.75f, 2.3f}, {2.2f, 0.4f, 0.7f}, kWhite);
        a.Add(body, std::move(m), cranePaint);
        a.Add(body, std::move(weights), chassisPaint);
    }
    const int craneCab = a.Node("Cab", body, {-1.05f, 1.45f, -0.5f});
    {
        Mesh panes;
        a.Add(craneCab, parts::Cab({0.9f, 1.3f, 1.5f}, panes), cranePaint);
        a.Add(craneCab, std::move(panes), glass);
    }
    const int boom = a.Node("LBow", body, {0, 1.35f, 1.2f}, Euler(40, 0, 0));
    {
        Mesh m;
        AddBox(m, {0, 0, -3.6f}, {0.9f, 0.8f, 8.0f}, kWhite);
        AddCylinder(m, {-0.5f, 0, 0}, {0.5f, 0, 0}, 0.3f, kWhite);  // foot pin
        a.Add(boom, std::move(m), boomPaint);
    }
    const int arm2 = a.Node("Arm2", boom);
    {
        Mesh m;
        AddBox(m, {0, 0, -4.7f}, {0.72f, 0.62f, 6.4f}, kWhite);
        a.Add(arm2, std::move(m), boomPaint);
    }
    const int arm3 = a.Node("Arm3", arm2);
    {
        Mesh m;
        AddBox(m, {0, 0, -5.1f}, {0.54f, 0.46f, 6.2f}, kWhite);
        a.Add(arm3, std::move(m), boomPaint);
    }
    const int tip = a.Node("Tip", arm3, {0, -0.25f, -8.45f});
    {
        Mesh m, sheave;
        AddBox(m, {0, 0.15f, 0.1f}, {0.6f, 0.5f, 0.5f}, kWhite);
        AddCylinder(sheave, {-0.2f, 0, 0}, {0.2f, 0, 0}, 0.28f, kWhite);
        a.Add(tip, std::move(m), boomPaint);
        a.Add(tip, std::move(sheave), steel);
    }

    // The hook hangs 2 m below the boom head in the rest pose.
    const int hook = a.Node("Hook", root, {0, 6.1f, -7.9f});
    {
        Mesh hookMesh;
        a.Add(hook, parts::HookBlock({0.55f, 0.45f, 0.55f}, hookMesh), hookRed);
        const int hookTip = a.Node("HookTip", hook);
        a.Add(hookTip, std::move(hookMesh), dark);
        a.Node("HookTrigger", hook, {0, -0.7f, 0});
    }
    a.BakeOcclusion(0.0f);
    return a.doc;
}

}  // namespace models
