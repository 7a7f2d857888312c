/*
 * Builds the flyer level's three models as one document. Each builder fills its own Assembly: it
 * registers materials, creates a root node, gathers shapes into one mesh per material, then adds
 * those meshes under the indices it got back. MergeRoots joins the finished documents, which all
 * stand round the same origin.
 */
#include "flyer.h"

#include "assembly.h"
#include "parts.h"

namespace models {

namespace {

// Vertex colour multiplies the material's colour, so white leaves the paint unchanged until
// occlusion darkens it.
const glm::vec4 kWhite(1.0f);

Document flyer() {
    Assembly a;
    const int paint = a.Material("flyer_paint", {0.92f, 0.92f, 0.9f, 1}, 0.2f, 0.35f);
    const int stripe = a.Material("flyer_stripe", {0.9f, 0.3f, 0.08f, 1}, 0.1f, 0.4f);
    const int glass = a.Material("glass", {0.2f, 0.35f, 0.5f, 0.6f}, 0.0f, 0.1f);
    const int metal = a.Material("nozzle", {0.3f, 0.3f, 0.32f, 1}, 0.9f, 0.35f);
    const int dark = a.Material("skid", {0.15f, 0.15f, 0.17f, 1}, 0.5f, 0.5f);
    const int root = a.Node("Flyer", -1);
    Mesh body, bands, canopy, nozzles, skids;
    AddBox(body, {0, 0, 0}, {1.0f, 0.7f, 2.6f}, kWhite);
    AddBox(body, {0, -0.05f, 1.55f}, {0.8f, 0.5f, 0.5f}, kWhite);   // nose
    AddBox(body, {0, 0.05f, -1.55f}, {0.5f, 0.35f, 0.6f}, kWhite);  // tail boom
    AddBox(body, {0, 0.45f, -1.75f}, {0.08f, 0.6f, 0.4f}, kWhite);  // fin
    AddBox(body, {0, 0.05f, -0.2f}, {3.0f, 0.08f, 0.8f}, kWhite);   // stub wings
    // Bands are 2 cm larger than the part they wrap, so their faces stand 1 cm proud instead of
    // flickering in the same plane.
    AddBox(bands, {0, -0.1f, 0}, {1.02f, 0.12f, 2.62f}, kWhite);
    for (float x : {-1.45f, 1.45f}) AddBox(bands, {x, 0.05f, -0.2f}, {0.12f, 0.1f, 0.82f}, kWhite);
    AddBox(canopy, {0, 0.38f, 0.75f}, {0.8f, 0.35f, 0.9f}, kWhite);
    for (float x : {-1.0f, 1.0f}) {
        AddCylinder(nozzles, {x, 0.05f, 0.3f}, {x, 0.05f, -0.9f}, 0.22f, kWhite, 16);
        AddCylinder(nozzles, {x, 0.05f, -0.9f}, {x, 0.05f, -1.0f}, 0.17f, kWhite, 16);
    }
    for (float x : {-0.6f, 0.6f}) {
        AddBar(skids, {x, -0.6f, 1.0f}, {x, -0.6f, -1.0f}, 0.06f, kWhite);
        // The upper end, at x = 0.36 and y = -0.3, lies inside the hull (side at 0.5, underside at
        // -0.35), which hides the bar's open end.
        for (float z : {0.6f, -0.6f})
            AddBar(skids, {x * 0.6f, -0.3f, z}, {x, -0.6f, z}, 0.05f, kWhite);
    }
    a.Add(root, std::move(body), paint);
    a.Add(root, std::move(bands), stripe);
    a.Add(root, std::move(canopy), glass);
    a.Add(root, std::move(nozzles), metal);
    a.Add(root, std::move(skids), dark);
    // Matches the nozzle exit at z = -1.0, so move both together; the half turn points the node's
    // +Z backwards.
    a.Node("ThrusterL", root, {1.0f, 0.05f, -1.0f}, Euler(0, 180, 0));
    a.Node("ThrusterR", root, {-1.0f, 0.05f, -1.0f}, Euler(0, 180, 0));
    a.BakeOcclusion(-0.6f, 0.5f);
    return a.doc;
}

Document ring() {
    Assembly a;
    const int paint = a.Material("ring_paint", {1.0f, 0.55f, 0.05f, 1}, 0.1f, 0.4f);
    const int root = a.Node("FlightRing", -1);
    Mesh m, ringMesh;
    AddTube(ringMesh, 2.3f, 2.55f, 0.3f, kWhite, 32);
    // The tube's axis is X; a quarter turn about Y lays it along Z.
    m.Append(ringMesh, Pose({0, 0, 0}, Euler(0, 90, 0)));
    a.Add(root, std::move(m), paint);
    return a.doc;
}

Document pad() {
    Assembly a;
    const int concrete = a.Material("pad_concrete", {0.55f, 0.56f, 0.58f, 1}, 0.0f, 0.85f);
    const int paint = a.Material("pad_marking", {0.95f, 0.95f, 0.92f, 1}, 0.0f, 0.6f);
    const int lamp = a.Material("pad_lamp", {0.2f, 1.0f, 0.3f, 1}, 0.0f, 0.2f);
    const int root = a.Node("LandingPad", -1);
    Mesh base, marks, lights;
    AddBox(base, {0, 0.1f, 0}, {6.0f, 0.2f, 6.0f}, kWhite);
    for (float x : {-0.9f, 0.9f}) AddBox(marks, {x, 0.205f, 0}, {0.35f, 0.01f, 2.6f}, kWhite);
    // Reaches x = 0.75, past the uprights' inner edges at 0.725, so the H has no gaps.
    AddBox(marks, {0, 0.205f, 0}, {1.5f, 0.01f, 0.35f}, kWhite);
    for (float s : {-1.0f, 1.0f}) {
        AddBox(marks, {s * 2.7f, 0.205f, 0}, {0.15f, 0.01f, 5.5f}, kWhite);
        AddBox(marks, {0, 0.205f, s * 2.7f}, {5.5f, 0.01f, 0.15f}, kWhite);
    }
    for (float x : {-2.9f, 0.0f, 2.9f})
        for (float z : {-2.9f, 2.9f}) {
            // Lights the two edges across Z; swapping x and z below lights the other two.
            AddBox(lights, {x, 0.26f, z}, {0.14f, 0.12f, 0.14f}, kWhite);
            AddBox(lights, {z, 0.26f, x}, {0.14f, 0.12f, 0.14f}, kWhite);
        }
    a.Add(root, std::move(base), concrete);
    a.Add(root, std::move(marks), paint);
    a.Add(root, std::move(lights), lamp);
    a.BakeOcclusion(0.0f, 0.5f);
    return a.doc;
}

}  // namespace

// Occlusion is baked before merging, so overlapping models don't darken each other.
Document FlyerSite() { return MergeRoots({flyer(), ring(), pad()}); }

}  // namespace models
