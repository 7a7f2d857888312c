#include "tipper.h"

#include "assembly.h"
#include "earthmover_parts.h"
#include "parts.h"

namespace models {

namespace {

const glm::vec4 kWhite(1.0f);

// A mesh built in the truck's frame, moved into a node's frame.
Mesh inNode(const Mesh& m, const glm::mat4& nodeInTruck) {
    Mesh out;
    out.Append(m, glm::inverse(nodeInTruck));
    return out;
}

}  // namespace

// Frame as the site truck: the chassis collider's centre at the origin, the ground 1.2 m
// below it. The body turns about its local Z, which runs across the truck through the rear
// hinge: turned negative, its front rises.
Document Tipper() {
    Assembly a;
    const int chassisPaint = a.Material("chassis", {0.25f, 0.25f, 0.28f, 1}, 0.3f, 0.6f);
    const int cabPaint = a.Material("cab_paint", {0.15f, 0.4f, 0.75f, 1}, 0.0f, 0.4f);
    const int bodyPaint = a.Material("body_paint", {0.9f, 0.5f, 0.1f, 1}, 0.1f, 0.55f);
    const int glass = a.Material("glass", {0.35f, 0.5f, 0.6f, 0.5f}, 0.0f, 0.1f);
    const int rubber = a.Material("rubber", {0.1f, 0.1f, 0.1f, 1}, 0.0f, 0.9f);
    const int rimMetal = a.Material("rim", {0.75f, 0.75f, 0.78f, 1}, 0.9f, 0.3f);
    const int lamp = a.Material("lamp", {0.95f, 0.9f, 0.7f, 1}, 0.0f, 0.2f);
    const int sand = a.Material("sand", {0.86f, 0.72f, 0.46f, 1}, 0.0f, 0.95f);

    const int root = a.Node("Tipper", -1);
    {
        Mesh m, lights;
        AddBox(m, {0, 0.1f, 0.2f}, {2.2f, 0.5f, 5.0f}, kWhite);
        AddBox(m, {0, -0.05f, 2.75f}, {2.3f, 0.25f, 0.12f}, kWhite);  // bumper
        for (float x : {-1.13f, 1.13f})
            for (float z : {1.8f, -1.7f}) AddBox(m, {x, 0.45f, z}, {0.5f, 0.1f, 1.2f}, kWhite);
        AddBox(m, {0, 0.45f, -2.45f}, {0.5f, 0.2f, 0.4f}, kWhite);  // hinge block
        for (float x : {-0.8f, 0.8f}) AddBox(lights, {x, 0, 2.82f}, {0.35f, 0.14f, 0.04f}, kWhite);
        a.Add(root, std::move(m), chassisPaint);
        a.Add(root, std::move(lights), lamp);
    }
    const int cab = a.Node("Cab", root, {0, 1.05f, 1.9f});
    {
        Mesh panes;
        a.Add(cab, parts::Cab({2.2f, 1.4f, 1.7f}, panes), cabPaint);
        a.Add(cab, std::move(panes), glass);
    }
    const glm::vec3 hinge(0, 0.5f, -2.65f);
    const glm::quat across = Euler(0, 90, 0);
    const glm::mat4 bodyPose = Pose(hinge, across);
    const glm::vec3 bodySize(2.3f, 1.0f, 3.65f);
    const int body = a.Node("Body", root, hinge, across);
    {
        Mesh m;
        m.Append(parts::DumpBody(bodySize), Pose({0, 0, hinge.z + bodySize.z * 0.5f}));
        a.Add(body, inNode(m, bodyPose), bodyPaint);
    }
    // The tailgate hangs on the body's floor at the open end and drops open backwards.
    const glm::vec3 doorHinge(0, 0.55f, -2.67f);
    const int door = a.Node("Door", body, glm::inverse(across) * (doorHinge - hinge));
    {
        Mesh m;
        AddBox(m, {0, 1.0f, -2.67f}, {2.3f, 0.95f, 0.08f}, kWhite);
        for (float x : {-0.7f, 0.0f, 0.7f})
            AddBox(m, {x, 1.0f, -2.73f}, {0.08f, 0.9f, 0.05f}, kWhite);
        a.Add(door, inNode(m, Pose(doorHinge, across)), bodyPaint);
    }
    const int heap = a.Node("Heap", body);
    {
        Mesh m;
        const float z = hinge.z + bodySize.z * 0.5f;
        AddBox(m, {0, 0.85f, z}, {2.1f, 0.6f, 3.4f}, kWhite);
        AddBox(m, {0, 1.2f, z + 0.2f}, {1.6f, 0.25f, 2.4f}, kWhite);
        AddBox(m, {0, 1.4f, z + 0.3f}, {1.0f, 0.2f, 1.3f}, kWhite);
        a.Add(heap, inNode(m, bodyPose), sand);
    }
    // Pours back and down from behind the tailgate.
    const glm::vec3 sandAt(0, 0.6f, -2.85f);
    const glm::quat pour = Euler(24, 180, 0);
    a.Node("Sand", body, glm::inverse(across) * (sandAt - hinge), glm::inverse(across) * pour);

    a.Wheels(root,
             {{"WheelFL", {-1.15f, -0.45f, 1.8f}},
              {"WheelFR", {1.15f, -0.45f, 1.8f}},
              {"WheelRL", {-1.15f, -0.45f, -1.7f}},
              {"WheelRR", {1.15f, -0.45f, -1.7f}}},
             0.5f, 0.45f, rubber, rimMetal, true);
    a.BakeOcclusion(-1.2f);
    return a.doc;
}

}  // namespace models
