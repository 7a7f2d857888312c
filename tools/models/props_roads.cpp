#include <cmath>

#include "assembly.h"
#include "parts.h"
#include "site_props.h"

namespace models::props {
namespace {
const glm::vec4 kWhite(1.0f);
const glm::vec4 kFoot(0.28f, 0.28f, 0.3f, 1.0f);
const glm::vec4 kAsphalt(0.24f, 0.24f, 0.26f, 1.0f);
const glm::vec4 kMarking(0.92f, 0.92f, 0.88f, 1.0f);

// Paints a part by its vertex colours, so parts of several colours share one material and are
// one draw.
void tint(Mesh& m, glm::vec4 color) {
    for (Vertex& v : m.vertices) v.color *= color;
}

// A thin member from a to b as a three-sided prism, smooth-shaded, open at its ends: six
// vertices where a square bar has sixteen.
void wire(Mesh& m, glm::vec3 a, glm::vec3 b, float radius, glm::vec4 color) {
    const glm::vec3 axis = glm::normalize(b - a);
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis)), v = glm::cross(axis, u);
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int k = 0; k < 3; ++k) {
        const float t = 2.0943951f * static_cast<float>(k);
        const glm::vec3 n = std::cos(t) * u + std::sin(t) * v;
        m.vertices.push_back({a + n * radius, n, {0, 0}, color});
        m.vertices.push_back({b + n * radius, n, {0, 0}, color});
    }
    for (std::uint32_t k = 0; k < 3; ++k) {
        const std::uint32_t i = first + 2 * k, j = first + 2 * ((k + 1) % 3);
        m.indices.insert(m.indices.end(), {i, j, j + 1, i, j + 1, i + 1});
    }
}
}  // namespace

Document Cone() {
    Assembly a;
    const int paint = a.Material("cone_paint", {1, 1, 1, 1}, 0.0f, 0.5f);
    const int cone = a.Node("Cone", -1);
    Mesh band;
    Mesh body = parts::Cone(0.75f, band);
    tint(body, {0.95f, 0.38f, 0.05f, 1});
    tint(band, {0.92f, 0.92f, 0.92f, 1});
    body.Append(band);
    a.Add(cone, std::move(body), paint);
    a.BakeOcclusion(0.0f, 0.8f);
    return a.doc;
}

Document Barrier() {
    Assembly a;
    const int paint = a.Material("barrier_paint", {1, 1, 1, 1}, 0.0f, 0.5f);
    const int barrier = a.Node("Barrier", -1);
    Mesh stripes;
    Mesh body = parts::Barrier(2.0f, 1.0f, stripes);
    tint(body, {0.9f, 0.9f, 0.88f, 1});
    tint(stripes, {0.8f, 0.1f, 0.08f, 1});
    body.Append(stripes);
    a.Add(barrier, std::move(body), paint);
    a.BakeOcclusion(0.0f, 0.8f);
    return a.doc;
}

Document FencePanel() {
    Assembly a;
    const int steel = a.Material("galvanised", {0.78f, 0.8f, 0.82f, 1}, 0.6f, 0.45f);
    const int root = a.Node("FencePanel", -1);
    Mesh m;
    // Long runs of these line every road and site edge, so each member is a three-sided wire
    // and the weld mesh coarser than a real one (it would shimmer at a distance anyway).
    const float half = 1.72f, bottom = 0.12f, top = 2.0f;
    for (float x : {-half, half}) wire(m, {x, bottom, 0}, {x, top, 0}, 0.025f, kWhite);
    for (float y : {bottom + 0.02f, top - 0.02f})
        wire(m, {-half, y, 0}, {half, y, 0}, 0.022f, kWhite);
    for (float x = -half + 0.35f; x < half - 0.1f; x += 0.35f)
        wire(m, {x, bottom, 0}, {x, top, 0}, 0.01f, kWhite);
    for (float y = bottom + 0.45f; y < top - 0.2f; y += 0.45f)
        wire(m, {-half, y, 0}, {half, y, 0}, 0.01f, kWhite);
    // A foot under each end post; the neighbouring panel shares it.
    for (float x : {-half, half}) AddBox(m, {x, 0.06f, 0}, {0.2f, 0.12f, 0.62f}, kFoot);
    a.Add(root, std::move(m), steel);
    a.BakeOcclusion(0.0f, 0.6f);
    return a.doc;
}

Document Kerb() {
    Assembly a;
    const int concrete = a.Material("kerb_concrete", {0.7f, 0.7f, 0.68f, 1}, 0.0f, 0.9f);
    const int root = a.Node("Kerb", -1);
    Mesh m;
    // Five stones, short of their 2 m so the joints between them read, under one splayed edge
    // along the road side (-X).
    for (int i = 0; i < 5; ++i)
        AddBox(m, {0.03f, 0.11f, -4.0f + 2.0f * static_cast<float>(i)}, {0.18f, 0.22f, 1.96f},
               kWhite);
    Mesh splay;
    AddBox(splay, {0, 0, 0}, {0.09f, 0.09f, 9.96f}, glm::vec4(0.92f, 0.92f, 0.92f, 1));
    m.Append(splay, Pose({-0.06f, 0.19f, 0}, Euler(0, 0, 45)));
    a.Add(root, std::move(m), concrete);
    a.BakeOcclusion(0.0f, 0.4f);
    return a.doc;
}

Document RoadStraight() {
    Assembly a;
    const int asphalt = a.Material("asphalt", {1, 1, 1, 1}, 0.0f, 0.95f);
    const int root = a.Node("RoadStraight", -1);
    Mesh m;
    AddBox(m, {0, 0.0f, 0}, {7.0f, 0.04f, 10.0f}, kAsphalt);
    for (float x : {-3.2f, 3.2f}) AddBox(m, {x, 0.022f, 0}, {0.15f, 0.01f, 10.0f}, kMarking);
    for (float z : {-2.5f, 2.5f}) AddBox(m, {0, 0.022f, z}, {0.12f, 0.01f, 3.0f}, kMarking);
    a.Add(root, std::move(m), asphalt);
    return a.doc;
}

Document RoadPad() {
    Assembly a;
    const int asphalt = a.Material("asphalt", {1, 1, 1, 1}, 0.0f, 0.95f);
    const int root = a.Node("RoadPad", -1);
    Mesh m;
    AddBox(m, {0, -0.004f, 0}, {10.0f, 0.04f, 10.0f}, kAsphalt * glm::vec4(1.05f, 1.05f, 1.05f, 1));
    a.Add(root, std::move(m), asphalt);
    return a.doc;
}

}  // namespace models::props
