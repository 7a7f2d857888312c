/*
 * Assembles three excavators and their loads as trees of named nodes with meshes attached. Each
 * builder opens its own Assembly, registers its materials, then adds nodes parent first, because a
 * child needs its parent's index. The two full-size machines share fullSizeArm, which returns the
 * stick for a tool to hang from; the compact one reuses the same part shapes, turned to face -Z.
 * The occlusion bake comes after all the geometry is in place.
 */
#include "excavators.h"

#include "assembly.h"
#include "excavator_parts.h"
#include "parts.h"

namespace models {
namespace {

// White vertex colour leaves a material's own colour unchanged, since glTF multiplies the two; the
// occlusion bake darkens from there.
const glm::vec4 kWhite(1.0f);

// Material indices handed out by one Assembly, so they are of use only with the Assembly that
// filled them.
struct Paints {
    int paint, dark, steel, rubber, glass, cabPaint, chrome;
};

Paints paints(Assembly& a, glm::vec4 machine) {
    Paints p;
    p.paint = a.Material("machine_paint", machine, 0.0f, 0.45f);
    p.dark = a.Material("undercarriage", {0.2f, 0.2f, 0.21f, 1}, 0.4f, 0.6f);
    p.steel = a.Material("steel", {0.5f, 0.5f, 0.53f, 1}, 0.85f, 0.35f);
    p.rubber = a.Material("track_shoes", {0.12f, 0.12f, 0.12f, 1}, 0.5f, 0.8f);
    p.glass = a.Material("glass", {0.35f, 0.5f, 0.6f, 0.45f}, 0.0f, 0.1f);
    p.cabPaint = a.Material("cab_paint", {0.25f, 0.25f, 0.27f, 1}, 0.2f, 0.5f);
    p.chrome = a.Material("piston_chrome", {0.85f, 0.86f, 0.88f, 1}, 0.95f, 0.15f);
    return p;
}

// Two crawler tracks `gauge` apart along `along` (a unit axis in the XZ plane), and the
// centre frame with the slewing ring under a house at `ringY`.
void undercarriage(Assembly& a, const Paints& p, int node, float length, float width, float height,
                   float gauge, bool alongX, float ringY) {
    // The quarter turn about Y sends +Z to +X, so a track built along Z comes to lie along X.
    const glm::quat turn = alongX ? Euler(0, 90, 0) : glm::quat(1, 0, 0, 0);
    Mesh frames, shoes;
    for (float side : {-0.5f, 0.5f}) {
        Mesh loop;
        Mesh frame = parts::TrackFrame(length, width, height, loop);
        const glm::vec3 at = alongX ? glm::vec3(0, 0, side * gauge) : glm::vec3(side * gauge, 0, 0);
        frames.Append(frame, Pose(at, turn));
        shoes.Append(loop, Pose(at, turn));
    }
    Mesh centre;
    const glm::vec3 size = alongX ? glm::vec3(length * 0.55f, height * 0.45f, gauge)
                                  : glm::vec3(gauge, height * 0.45f, length * 0.55f);
    // The box ends at 0.775 of the height and the ring starts at 0.75, so they overlap without a
    // gap: 0.6975 and 0.675 for a height of 0.9. `ringY` has to lie above that start, or the
    // cylinder has no upward axis.
    AddBox(centre, {0, height * 0.55f, 0}, size, kWhite);
    AddCylinder(centre, {0, height * 0.75f, 0}, {0, ringY, 0}, gauge * 0.32f, kWhite, 20);
    frames.Append(centre);
    a.Add(node, std::move(frames), p.dark);
    a.Add(node, std::move(shoes), p.rubber);
}

// The full-size frame shared by the bucket and the shears machines, up to the stick.
int fullSizeArm(Assembly& a, const Paints& p, const char* name) {
    const int root = a.Node(name, -1);
    const int under = a.Node("Undercarriage", root);
    undercarriage(a, p, under, 4.2f, 0.6f, 0.9f, 2.3f, true, 1.15f);
    // This height repeats the `ringY` passed above, so that the house sits on its ring; change
    // both together.
    const int house = a.Node("House", root, {0, 1.15f, 0});
    {
        Mesh grille;
        // The part call fills `grille` while it builds the body, so it has to come before the line
        // that moves the grille away.
        a.Add(house, parts::House(3.0f, 2.5f, 1.0f, grille), p.paint);
        a.Add(house, std::move(grille), p.dark);
    }
    const int cab = a.Node("Cab", house, {0.8f, 0.75f, 0.7f});
    {
        Mesh panes;
        a.Add(cab, parts::Cab({1.1f, 1.5f, 1.0f}, panes), p.cabPaint);
        a.Add(cab, std::move(panes), p.glass);
    }
    const int boom = a.Node("Boom", house, {1.2f, 0.45f, -0.25f});
    {
        Mesh cylinder;
        a.Add(boom, parts::Boom(2.4f, 1.9f, 2.4f, 1.0f, 0.45f, cylinder), p.paint);
        a.Add(boom, std::move(cylinder), p.chrome);
    }
    // The pivot is the boom's far end, worked out from the arguments of Boom: 2.4 + 2.4 = 4.8 out
    // and 1.9 - 1.0 = 0.9 up. Another boom shape needs another offset here.
    const int stick = a.Node("Stick", boom, {4.8f, 0.9f, 0});
    {
        Mesh cylinder;
        a.Add(stick, parts::Stick(2.6f, 0.38f, cylinder), p.paint);
        a.Add(stick, std::move(cylinder), p.chrome);
    }
    return stick;
}

}  // namespace

Document Excavator() {
    Assembly a;
    const Paints p = paints(a, {0.95f, 0.68f, 0.08f, 1});
    const int stick = fullSizeArm(a, p, "Excavator");
    // The drop of 2.6 is the stick's length in fullSizeArm and 0.152 its slight outward lean, so
    // the bucket turns about the stick's tip.
    const int bucket = a.Node("Bucket", stick, {0.152f, -2.6f, 0});
    Mesh teeth;
    a.Add(bucket, parts::Bucket(1.0f, 1.0f, teeth), p.paint);
    a.Add(bucket, std::move(teeth), p.steel);
    a.Node("LiftingEye", bucket, {0.22f, -0.25f, 0});
    a.BakeOcclusion(0.0f);
    return a.doc;
}

Document CutterExcavator() {
    Assembly a;
    const Paints p = paints(a, {0.2f, 0.38f, 0.72f, 1});
    const int stick = fullSizeArm(a, p, "CutterExcavator");
    const int shears = a.Node("Shears", stick, {0.152f, -2.6f, 0});
    Mesh blades;
    a.Add(shears, parts::Shears(1.1f, blades), p.dark);
    a.Add(shears, std::move(blades), p.steel);
    a.Node("Grip", shears, {0, -0.95f, 0});
    a.BakeOcclusion(0.0f);
    return a.doc;
}

Document CompactExcavator() {
    Assembly a;
    const Paints p = paints(a, {0.92f, 0.36f, 0.08f, 1});
    // Arm parts reach along +X in their own frame; a quarter turn about Y lays them along -Z.
    const glm::mat4 toMinusZ = Pose(glm::vec3(0.0f), Euler(0, 90, 0));
    const int root = a.Node("CompactExcavator", -1);
    const int under = a.Node("Undercarriage", root);
    undercarriage(a, p, under, 1.9f, 0.3f, 0.42f, 1.0f, false, 0.55f);
    {
        Mesh blade;
        // The blade spans y 0.03 to 0.41, just off the ground. It belongs to the undercarriage, so
        // it stays put when the house slews.
        AddBox(blade, {0, 0.22f, -1.15f}, {1.35f, 0.38f, 0.08f}, kWhite);
        for (float x : {-0.4f, 0.4f}) AddBox(blade, {x, 0.28f, -0.9f}, {0.1f, 0.1f, 0.5f}, kWhite);
        a.Add(under, std::move(blade), p.paint);
    }
    const int house = a.Node("House", root, {0, 0.55f, 0});
    {
        Mesh grille, body;
        // The turn goes into the vertices, not the node, so the house and arm nodes keep unrotated
        // axes to be driven about. The grille is a mesh of its own and needs the same turn.
        body.Append(parts::House(1.5f, 1.25f, 0.6f, grille), toMinusZ);
        Mesh turnedGrille;
        turnedGrille.Append(grille, toMinusZ);
        a.Add(house, std::move(body), p.paint);
        a.Add(house, std::move(turnedGrille), p.dark);
    }
    const int cab = a.Node("Canopy", house, {0.3f, 0.72f, -0.1f});
    {
        Mesh panes;
        a.Add(cab, parts::Cab({0.75f, 1.1f, 0.8f}, panes), p.cabPaint);
        a.Add(cab, std::move(panes), p.glass);
    }
    const int boom = a.Node("Boom", house, {-0.15f, 0.25f, -0.78f});
    {
        Mesh cylinder, b, c;
        b.Append(parts::Boom(1.1f, 0.9f, 1.0f, 0.5f, 0.22f, cylinder), toMinusZ);
        c.Append(cylinder, toMinusZ);
        a.Add(boom, std::move(b), p.paint);
        a.Add(boom, std::move(c), p.chrome);
    }
    // The boom's end is 1.1 + 1.0 = 2.1 out and 0.9 - 0.5 = 0.4 up; the quarter turn takes (2.1,
    // 0.4, 0) to (0, 0.4, -2.1).
    const int stick = a.Node("Stick", boom, {0, 0.4f, -2.1f});
    {
        Mesh cylinder, s, c;
        s.Append(parts::Stick(1.3f, 0.18f, cylinder), toMinusZ);
        c.Append(cylinder, toMinusZ);
        a.Add(stick, std::move(s), p.paint);
        a.Add(stick, std::move(c), p.chrome);
    }
    // The bucket turns about its own Z, which the quarter turn lays along the arm's X.
    const int bucket = a.Node("Bucket", stick, {0, -1.3f, -0.072f}, Euler(0, 90, 0));
    Mesh teeth;
    a.Add(bucket, parts::Bucket(0.5f, 0.5f, teeth), p.paint);
    a.Add(bucket, std::move(teeth), p.steel);
    a.Node("LiftingEye", bucket, {0.11f, -0.14f, 0});
    a.BakeOcclusion(0.0f);
    return a.doc;
}

}  // namespace models

namespace models {
Document ExcavatorLoads() {
    Assembly a;
    const int concrete = a.Material("concrete", {0.66f, 0.65f, 0.62f, 1}, 0.0f, 0.95f);
    const int rebar = a.Material("rebar", {0.45f, 0.28f, 0.18f, 1}, 0.7f, 0.6f);
    const int pipe = a.Node("ConcretePipe", -1);
    {
        Mesh m, socket;
        AddTube(m, 0.28f, 0.36f, 2.0f, kWhite, 20);
        AddTube(socket, 0.3f, 0.42f, 0.25f, kWhite, 20);  // the socket at one end
        // The socket runs from 0.755 to 1.005, just past the pipe's end at 1.0, so the two end
        // faces don't coincide. Its inner radius of 0.3 is buried in the pipe's wall.
        m.Append(socket, Pose({0.88f, 0, 0}));
        a.Add(pipe, std::move(m), concrete);
    }
    const int ring = a.Node("ManholeRing", -1, {3, 0, 0});
    {
        Mesh m, upright;
        AddTube(m, 0.5f, 0.6f, 0.6f, kWhite, 20);
        // AddTube builds along X; the quarter turn about Z stands the ring's axis up along Y.
        upright.Append(m, Pose(glm::vec3(0.0f), Euler(0, 0, 90)));
        a.Add(ring, std::move(upright), concrete);
    }
    const int slab = a.Node("WallSlab", -1, {6, 0, 0});
    {
        Mesh m, bars;
        AddBox(m, {0, 0, 0}, {1.6f, 1.1f, 0.25f}, kWhite);
        AddBox(m, {0.55f, 0.62f, 0}, {0.5f, 0.14f, 0.25f}, kWhite);  // a broken-off lip
        // The bars start at 0.5, which is 5 cm inside the concrete, so no gap shows at their feet.
        for (float x : {-0.5f, 0.0f, 0.5f})
            AddCylinder(bars, {x, 0.5f, 0}, {x + 0.05f, 0.85f, 0}, 0.018f, kWhite, 6);
        a.Add(slab, std::move(m), concrete);
        a.Add(slab, std::move(bars), rebar);
    }
    // Bake while the loads still stand 3 apart: at a common origin they would overlap and shade
    // one another.
    a.BakeOcclusion(-0.6f, 0.6f);
    // Each load stands at its own origin once placed.
    a.doc.nodes[ring].translation = glm::vec3(0.0f);
    a.doc.nodes[slab].translation = glm::vec3(0.0f);
    return a.doc;
}

}  // namespace models
