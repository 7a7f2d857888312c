#include "warehouse.h"

#include "assembly.h"
#include "parts.h"

namespace models {

namespace {

const glm::vec4 kWhite(1.0f);

Document stacker() {
    Assembly a;
    const int paint = a.Material("stacker_paint", {0.95f, 0.45f, 0.05f, 1}, 0.1f, 0.45f);
    const int steel = a.Material("mast_steel", {0.2f, 0.2f, 0.22f, 1}, 0.7f, 0.45f);
    const int forkSteel = a.Material("fork_steel", {0.3f, 0.3f, 0.32f, 1}, 0.8f, 0.4f);
    const int rubber = a.Material("rubber", {0.1f, 0.1f, 0.1f, 1}, 0.0f, 0.9f);
    const int grey = a.Material("cover_grey", {0.35f, 0.36f, 0.38f, 1}, 0.2f, 0.6f);
    const int lamp = a.Material("beacon", {1.0f, 0.7f, 0.1f, 1}, 0.0f, 0.2f);

    const int root = a.Node("PalletStacker", -1);
    {
        Mesh body, covers, light;
        AddBox(body, {0, 0.15f, -0.5f}, {1.0f, 1.0f, 1.1f}, kWhite);        // battery and drive
        AddBox(covers, {0, 0.67f, -0.5f}, {1.02f, 0.04f, 1.12f}, kWhite);   // lid
        AddBox(covers, {0, -0.28f, -0.5f}, {1.04f, 0.14f, 1.14f}, kWhite);  // bumper skirt
        // The tiller arm and its handle at the back, for the operator walking behind.
        AddBar(covers, {0, 0.7f, -1.0f}, {0, 1.05f, -1.45f}, 0.07f, kWhite);
        AddBox(covers, {0, 1.07f, -1.5f}, {0.5f, 0.08f, 0.12f}, kWhite);
        AddBox(light, {0.35f, 0.75f, -0.85f}, {0.1f, 0.12f, 0.1f}, kWhite);
        a.Add(root, std::move(body), paint);
        a.Add(root, std::move(covers), grey);
        a.Add(root, std::move(light), lamp);
        // The mast's two uprights and its cross-heads, fixed to the chassis.
        Mesh mast;
        for (float x : {-0.42f, 0.42f})
            AddBox(mast, {x, 1.05f, 0.12f}, {0.1f, 2.9f, 0.14f}, kWhite);
        for (float y : {2.45f, -0.2f}) AddBox(mast, {0, y, 0.12f}, {0.94f, 0.1f, 0.14f}, kWhite);
        AddCylinder(mast, {0.2f, -0.2f, 0.02f}, {0.2f, 2.3f, 0.02f}, 0.05f, kWhite, 10);  // ram
        // Straddle legs from the chassis out past the load wheels, clear of a pallet's sides.
        for (float x : {-0.72f, 0.72f}) {
            AddBox(mast, {x, -0.22f, 0.3f}, {0.14f, 0.14f, 1.1f}, kWhite);
            AddBox(mast, {x * 0.84f, -0.22f, -0.15f}, {0.4f, 0.14f, 0.2f}, kWhite);
        }
        a.Add(root, std::move(mast), steel);
    }
    const int carriage = a.Node("Mast", root, {0, -0.1f, 0.2f});
    const int forks = a.Node("Forks", carriage);
    {
        Mesh plate, tines;
        // Backrest and carriage plate, then the two tines reaching 1.15 m ahead.
        AddBox(plate, {0, 0.3f, 0.02f}, {1.0f, 0.5f, 0.04f}, kWhite);
        for (float y : {0.6f, 0.85f, 1.1f})
            AddBox(plate, {0, y, 0.02f}, {1.0f, 0.04f, 0.04f}, kWhite);
        for (float x : {-0.48f, 0.0f, 0.48f})
            AddBox(plate, {x, 0.7f, 0.02f}, {0.04f, 0.8f, 0.04f}, kWhite);
        for (float x : {-0.28f, 0.28f}) {
            AddBox(tines, {x, -0.0225f, 0.62f}, {0.12f, 0.045f, 1.16f}, kWhite);
            AddBox(tines, {x, 0.2f, 0.06f}, {0.12f, 0.45f, 0.05f}, kWhite);  // fork shanks
        }
        a.Add(forks, std::move(plate), steel);
        a.Add(forks, std::move(tines), forkSteel);
    }
    using Wheel = std::pair<const char*, glm::vec3>;
    int firstTyre = -1;
    // The load wheels run in the straddle legs either side of a pallet, ahead of the mast, so
    // a load on the forks stands between the axles.
    for (const auto& [name, at] :
         {Wheel{"WheelFL", {-0.72f, -0.25f, 0.55f}}, Wheel{"WheelFR", {0.72f, -0.25f, 0.55f}},
          Wheel{"WheelRL", {-0.32f, -0.25f, -0.85f}}, Wheel{"WheelRR", {0.32f, -0.25f, -0.85f}}}) {
        const int wheel = a.Node(name, root, at);
        const int tyre = a.Node("Tyre", wheel);
        if (firstTyre >= 0) {
            a.doc.nodes[tyre].meshOf = firstTyre;
            continue;
        }
        firstTyre = tyre;
        Mesh rim;
        a.Add(tyre, parts::Tyre(0.18f, 0.14f, rim), rubber);
        a.Add(tyre, std::move(rim), steel);
    }
    a.BakeOcclusion(-0.52f, 0.6f);
    return a.doc;
}

Document goodsPallet() {
    Assembly a;
    const int timber = a.Material("pallet_timber", {0.74f, 0.6f, 0.38f, 1}, 0.0f, 0.9f);
    const int carton = a.Material("carton", {0.72f, 0.55f, 0.36f, 1}, 0.0f, 0.85f);
    const int wrap = a.Material("stretch_wrap", {0.85f, 0.9f, 0.95f, 0.35f}, 0.0f, 0.15f);
    const int label = a.Material("carton_label", {0.95f, 0.95f, 0.92f, 1}, 0.0f, 0.7f);
    const int root = a.Node("GoodsPallet", -1);
    Mesh deck = parts::Pallet({1.2f, 0.15f, 1.0f});
    Mesh base;
    base.Append(deck, Pose({0, 0.075f, 0}));
    a.Add(root, std::move(base), timber);
    Mesh boxes, labels;
    for (int layer = 0; layer < 3; ++layer)
        for (float x : {-0.28f, 0.28f})
            for (float z : {-0.22f, 0.22f}) {
                const float y = 0.15f + 0.14f + 0.28f * static_cast<float>(layer);
                AddBox(boxes, {x, y, z}, {0.54f, 0.27f, 0.43f}, kWhite);
                AddBox(labels, {x, y, z + (z > 0 ? 0.216f : -0.216f)}, {0.2f, 0.1f, 0.01f}, kWhite);
            }
    a.Add(root, std::move(boxes), carton);
    a.Add(root, std::move(labels), label);
    Mesh film;
    AddBox(film, {0, 0.15f + 0.43f, 0}, {1.14f, 0.86f, 0.9f}, kWhite);
    a.Add(root, std::move(film), wrap);
    a.BakeOcclusion(0.0f, 0.4f);
    return a.doc;
}

Document rack() {
    Assembly a;
    const int upright = a.Material("rack_upright", {0.1f, 0.3f, 0.7f, 1}, 0.4f, 0.5f);
    const int beam = a.Material("rack_beam", {0.95f, 0.45f, 0.05f, 1}, 0.3f, 0.5f);
    const int root = a.Node("PalletRack", -1);
    Mesh frames, beams;
    for (float x : {-2.4f, -0.8f, 0.8f, 2.4f}) {
        for (float z : {-0.5f, 0.5f}) AddBox(frames, {x, 1.75f, z}, {0.08f, 3.5f, 0.08f}, kWhite);
        for (float y : {0.3f, 1.0f, 1.7f, 2.4f, 3.1f}) {
            AddBar(frames, {x, y, -0.5f}, {x, y + 0.6f, 0.5f}, 0.03f, kWhite);
            AddBar(frames, {x, y, -0.5f}, {x, y, 0.5f}, 0.03f, kWhite);
        }
        for (float z : {-0.5f, 0.5f}) AddBox(frames, {x, 0.01f, z}, {0.16f, 0.02f, 0.16f}, kWhite);
    }
    for (float top : {1.4f, 2.8f})
        for (float z : {-0.45f, 0.45f})
            AddBox(beams, {0, top - 0.06f, z}, {4.8f, 0.12f, 0.05f}, kWhite);
    a.Add(root, std::move(frames), upright);
    a.Add(root, std::move(beams), beam);
    a.BakeOcclusion(0.0f, 0.8f);
    return a.doc;
}

// Portal frames every 6 m along Z, 24 m wide and 7 m to the eaves, open to the front (-Z) and
// to the sky so the camera sees in; the back wall is cladded.
Document shedFrame() {
    Assembly a;
    const int steel = a.Material("frame_steel", {0.55f, 0.57f, 0.6f, 1}, 0.6f, 0.45f);
    const int cladding = a.Material("cladding", {0.62f, 0.66f, 0.7f, 1}, 0.4f, 0.5f);
    const int root = a.Node("ShedFrame", -1);
    Mesh frames, wall;
    for (float z : {-12.0f, -6.0f, 0.0f, 6.0f, 12.0f}) {
        for (float x : {-12.0f, 12.0f}) AddBox(frames, {x, 3.5f, z}, {0.35f, 7.0f, 0.25f}, kWhite);
        AddBar(frames, {-12, 7.0f, z}, {0, 8.4f, z}, 0.3f, kWhite);
        AddBar(frames, {12, 7.0f, z}, {0, 8.4f, z}, 0.3f, kWhite);
    }
    for (float x : {-12.0f, 12.0f}) AddBar(frames, {x, 7.0f, -12}, {x, 7.0f, 12}, 0.2f, kWhite);
    AddBox(wall, {0, 3.5f, 12.2f}, {24.4f, 7.0f, 0.1f}, kWhite);
    for (float x = -11.0f; x <= 11.5f; x += 1.0f)
        AddBox(wall, {x, 3.5f, 12.13f}, {0.06f, 7.0f, 0.04f}, glm::vec4(0.85f, 0.85f, 0.85f, 1));
    a.Add(root, std::move(frames), steel);
    a.Add(root, std::move(wall), cladding);
    return a.doc;
}

}  // namespace

Document Warehouse() { return MergeRoots({stacker(), goodsPallet(), rack(), shedFrame()}); }

}  // namespace models
