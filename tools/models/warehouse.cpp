#include "warehouse.h"

#include "assembly.h"
#include "parts.h"

namespace models {

namespace {

const glm::vec4 kWhite(1.0f);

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

Document Warehouse() { return MergeRoots({goodsPallet(), rack(), shedFrame()}); }

}  // namespace models
