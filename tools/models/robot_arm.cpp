#include "robot_arm.h"

#include "assembly.h"
#include "parts.h"

namespace models {

namespace {

const glm::vec4 kWhite(1.0f);

Document arm() {
    Assembly a;
    const int paint = a.Material("robot_paint", {0.95f, 0.55f, 0.05f, 1}, 0.2f, 0.4f);
    const int dark = a.Material("robot_dark", {0.15f, 0.15f, 0.17f, 1}, 0.5f, 0.5f);
    const int cable = a.Material("robot_cable", {0.05f, 0.05f, 0.05f, 1}, 0.0f, 0.7f);
    const int root = a.Node("RobotArm", -1);
    {
        Mesh base, plate;
        AddCylinder(base, {0, 0.05f, 0}, {0, 0.7f, 0}, 0.28f, kWhite, 20);
        AddBox(plate, {0, 0.025f, 0}, {0.9f, 0.05f, 0.9f}, kWhite);
        for (float x : {-0.35f, 0.35f})
            for (float z : {-0.35f, 0.35f})
                AddCylinder(plate, {x, 0.05f, z}, {x, 0.08f, z}, 0.035f, kWhite, 8);
        a.Add(root, std::move(base), paint);
        a.Add(root, std::move(plate), dark);
    }
    const int turret = a.Node("Turret", root, {0, 0.7f, 0});
    {
        Mesh m, joints;
        AddCylinder(m, {0, 0, 0}, {0, 0.2f, 0}, 0.32f, kWhite, 20);
        for (float x : {-0.2f, 0.2f}) AddBox(m, {x, 0.3f, 0}, {0.1f, 0.4f, 0.36f}, kWhite);
        AddCylinder(joints, {-0.27f, 0.35f, 0}, {0.27f, 0.35f, 0}, 0.14f, kWhite, 16);
        a.Add(turret, std::move(m), paint);
        a.Add(turret, std::move(joints), dark);
    }
    const int upper = a.Node("UpperArm", turret, {0, 0.35f, 0});
    {
        Mesh m, joints, hose;
        AddBox(m, {0, 0, 0.5f}, {0.22f, 0.26f, 1.0f}, kWhite);
        AddCylinder(joints, {-0.17f, 0, 1.0f}, {0.17f, 0, 1.0f}, 0.12f, kWhite, 16);
        AddBar(hose, {0.14f, 0.12f, 0.1f}, {0.14f, 0.12f, 0.9f}, 0.04f, kWhite);
        a.Add(upper, std::move(m), paint);
        a.Add(upper, std::move(joints), dark);
        a.Add(upper, std::move(hose), cable);
    }
    const int fore = a.Node("Forearm", upper, {0, 0, 1.0f});
    {
        Mesh m, joints;
        AddBox(m, {0, 0, 0.42f}, {0.16f, 0.18f, 0.84f}, kWhite);
        AddCylinder(joints, {-0.1f, 0, 0.9f}, {0.1f, 0, 0.9f}, 0.08f, kWhite, 14);
        a.Add(fore, std::move(m), paint);
        a.Add(fore, std::move(joints), dark);
    }
    a.BakeOcclusion(0.0f, 0.6f);
    return a.doc;
}

Document gripper() {
    Assembly a;
    const int steel = a.Material("gripper_steel", {0.6f, 0.62f, 0.65f, 1}, 0.8f, 0.35f);
    const int dark = a.Material("gripper_dark", {0.15f, 0.15f, 0.17f, 1}, 0.5f, 0.5f);
    const int root = a.Node("RobotGripper", -1);
    Mesh body, fingers;
    AddCylinder(body, {0, 0.25f, 0}, {0, 0.17f, 0}, 0.08f, kWhite, 14);  // wrist flange
    AddBox(body, {0, 0.14f, 0}, {0.3f, 0.06f, 0.1f}, kWhite);
    for (float x : {-0.12f, 0.12f}) AddBox(fingers, {x, 0.05f, 0}, {0.03f, 0.14f, 0.08f}, kWhite);
    a.Add(root, std::move(body), dark);
    a.Add(root, std::move(fingers), steel);
    return a.doc;
}

Document conveyor() {
    Assembly a;
    const int frameSteel = a.Material("conveyor_frame", {0.2f, 0.45f, 0.3f, 1}, 0.4f, 0.5f);
    const int belt = a.Material("belt", {0.12f, 0.12f, 0.12f, 1}, 0.0f, 0.8f);
    const int roller = a.Material("roller", {0.7f, 0.7f, 0.72f, 1}, 0.9f, 0.3f);
    const int root = a.Node("Conveyor", -1);
    Mesh frame, top, rollers;
    for (float z : {-0.38f, 0.38f}) AddBox(frame, {0, 0.82f, z}, {5.0f, 0.14f, 0.06f}, kWhite);
    for (float x : {-2.3f, 0.0f, 2.3f})
        for (float z : {-0.36f, 0.36f}) AddBox(frame, {x, 0.4f, z}, {0.06f, 0.8f, 0.06f}, kWhite);
    for (float x : {-2.3f, 0.0f, 2.3f}) AddBox(frame, {x, 0.2f, 0}, {0.05f, 0.05f, 0.7f}, kWhite);
    AddBox(top, {0, 0.88f, 0}, {5.0f, 0.04f, 0.68f}, kWhite);
    for (float x : {-2.5f, 2.5f})
        AddCylinder(rollers, {x, 0.85f, -0.36f}, {x, 0.85f, 0.36f}, 0.05f, kWhite, 12);
    a.Add(root, std::move(frame), frameSteel);
    a.Add(root, std::move(top), belt);
    a.Add(root, std::move(rollers), roller);
    a.BakeOcclusion(0.0f, 0.5f);
    return a.doc;
}

Document table() {
    Assembly a;
    const int steel = a.Material("bench_steel", {0.3f, 0.32f, 0.36f, 1}, 0.6f, 0.5f);
    const int top = a.Material("bench_top", {0.55f, 0.5f, 0.42f, 1}, 0.1f, 0.8f);
    const int root = a.Node("PartsTable", -1);
    Mesh legs, board;
    for (float x : {-0.75f, 0.75f})
        for (float z : {-0.35f, 0.35f}) AddBox(legs, {x, 0.38f, z}, {0.06f, 0.76f, 0.06f}, kWhite);
    AddBox(legs, {0, 0.15f, 0}, {1.5f, 0.04f, 0.7f}, kWhite);
    AddBox(board, {0, 0.78f, 0}, {1.6f, 0.04f, 0.8f}, kWhite);
    a.Add(root, std::move(legs), steel);
    a.Add(root, std::move(board), top);
    a.BakeOcclusion(0.0f, 0.5f);
    return a.doc;
}

Document casting() {
    Assembly a;
    const int iron = a.Material("cast_iron", {0.45f, 0.46f, 0.48f, 1}, 0.7f, 0.55f);
    const int machined = a.Material("machined", {0.8f, 0.8f, 0.82f, 1}, 0.9f, 0.25f);
    const int root = a.Node("Casting", -1);
    Mesh body, faces;
    AddBox(body, {0, 0.04f, 0}, {0.3f, 0.08f, 0.3f}, kWhite);
    AddBox(body, {0, 0.14f, -0.1f}, {0.3f, 0.2f, 0.08f}, kWhite);
    for (float x : {-0.1f, 0.1f}) AddBar(body, {x, 0.08f, 0.1f}, {x, 0.22f, -0.06f}, 0.04f, kWhite);
    AddCylinder(faces, {0, 0.18f, -0.145f}, {0, 0.18f, -0.155f}, 0.06f, kWhite, 14);
    AddBox(faces, {0, 0.081f, 0.05f}, {0.18f, 0.002f, 0.12f}, kWhite);
    a.Add(root, std::move(body), iron);
    a.Add(root, std::move(faces), machined);
    return a.doc;
}

}  // namespace

Document Workshop() { return MergeRoots({arm(), gripper(), conveyor(), table(), casting()}); }

}  // namespace models
