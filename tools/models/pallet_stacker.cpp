#include "pallet_stacker.h"

#include "assembly.h"
#include "parts.h"

namespace models {

namespace {

const glm::vec4 kWhite(1.0f);

}  // namespace

Document PalletStacker() {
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

}  // namespace models
