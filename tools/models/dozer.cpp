#include "dozer.h"

#include "assembly.h"
#include "earthmover_parts.h"
#include "parts.h"

namespace models {

namespace {
const glm::vec4 kWhite(1.0f);
}  // namespace

// Frame: the hull's collider centre at the origin, the ground 0.95 m below it.
Document Bulldozer() {
    Assembly a;
    const int paint = a.Material("dozer_yellow", {0.95f, 0.68f, 0.08f, 1}, 0.0f, 0.45f);
    const int dark = a.Material("dark_steel", {0.2f, 0.2f, 0.22f, 1}, 0.8f, 0.45f);
    const int shoes = a.Material("track_steel", {0.28f, 0.27f, 0.26f, 1}, 0.7f, 0.7f);
    const int glass = a.Material("glass", {0.35f, 0.5f, 0.6f, 0.45f}, 0.0f, 0.1f);
    const int edge = a.Material("cutting_edge", {0.6f, 0.6f, 0.62f, 1}, 0.9f, 0.3f);

    const int root = a.Node("Bulldozer", -1);
    {
        Mesh hull, trim;
        AddBox(hull, {0, -0.45f, 0}, {1.5f, 0.5f, 3.6f}, kWhite);      // main frame
        AddBox(hull, {0, 0.15f, 0.85f}, {1.35f, 0.8f, 1.7f}, kWhite);  // engine hood
        AddBox(hull, {0, 0.1f, -0.9f}, {1.7f, 0.7f, 1.6f}, kWhite);    // rear deck
        for (float s : {-1.0f, 1.0f})
            AddBox(hull, {s * 1.0f, 0.0f, 0}, {0.62f, 0.05f, 3.3f}, kWhite);  // track guards
        AddBox(trim, {0, 0.1f, 1.71f}, {1.1f, 0.6f, 0.04f}, kWhite);          // grille
        AddCylinder(trim, {0.45f, 0.5f, 1.2f}, {0.45f, 1.25f, 1.2f}, 0.07f, kWhite, 10);
        AddBox(trim, {0, -0.45f, -1.85f}, {0.9f, 0.35f, 0.2f}, kWhite);  // ripper mount
        a.Add(root, std::move(hull), paint);
        a.Add(root, std::move(trim), dark);
    }
    int firstTrack = -1;
    for (auto [name, x] : {std::pair<const char*, float>{"TrackL", 1.0f}, {"TrackR", -1.0f}}) {
        const int track = a.Node(name, root, {x, -0.41f, 0});
        if (firstTrack >= 0) {
            a.doc.nodes[track].meshOf = firstTrack;
            continue;
        }
        firstTrack = track;
        Mesh belt, wheels;
        a.Add(track, parts::TrackFrame(3.6f, 0.9f, 0.55f, belt, wheels), dark);
        a.Add(track, std::move(belt), shoes);
        a.Add(track, std::move(wheels), dark);
    }
    const int cab = a.Node("Cab", root, {0, 1.1f, -0.9f});
    {
        Mesh panes;
        a.Add(cab, parts::Cab({1.45f, 1.3f, 1.3f}, panes), paint);
        a.Add(cab, std::move(panes), glass);
    }
    // The push arms pivot on the track frames; the blade pivots at their front ends.
    const int arm = a.Node("Arm", root, {0, -0.5f, -0.3f});
    {
        Mesh beams, rams;
        for (float s : {-1.0f, 1.0f}) {
            AddBox(beams, {s * 1.38f, 0, 1.25f}, {0.16f, 0.22f, 2.6f}, kWhite);
            AddCylinder(rams, {s * 0.55f, 0.85f, 1.95f}, {s * 0.55f, 0.45f, 2.5f}, 0.08f, kWhite,
                        10);
        }
        a.Add(arm, std::move(beams), paint);
        a.Add(arm, std::move(rams), edge);
    }
    const int hand = a.Node("Hand", arm, {0, -0.05f, 2.55f});
    {
        Mesh cutting, blade;
        blade.Append(parts::DozerBlade(3.0f, 1.15f, cutting), Pose({0, -0.3f, 0.05f}));
        Mesh placedEdge;
        placedEdge.Append(cutting, Pose({0, -0.3f, 0.05f}));
        a.Add(hand, std::move(blade), paint);
        a.Add(hand, std::move(placedEdge), edge);
    }
    a.BakeOcclusion(-0.95f);
    return a.doc;
}

}  // namespace models
