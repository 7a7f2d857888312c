/*
 * Turns simple shapes into vertices and triangle indices, added to whatever the caller's Mesh
 * already holds, so many shapes can share one mesh. Flat faces go through quad, round ones are
 * built as rings of vertices joined by bands, and Append merges a whole mesh under a transform.
 * Indices are counted from the mesh's size before a shape is added. BakeAmbientOcclusion belongs
 * at the end, since it reads finished positions and normals and multiplies its shade into the
 * colours.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace models {
namespace {

constexpr float kPi = glm::pi<float>();

std::uint32_t base(const Mesh& m) { return static_cast<std::uint32_t>(m.vertices.size()); }

// Corners go counter-clockwise seen from outside, starting at the texture's lower left; the normal
// follows from that order, so a swapped pair turns the face inward. Each quad has its own four
// vertices, which keeps box edges hard. A quad without area has no normal.
void quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color,
          glm::vec2 uvSize) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
    const std::uint32_t i = base(m);
    m.vertices.push_back({a, n, {0, uvSize.y}, color});
    m.vertices.push_back({b, n, {uvSize.x, uvSize.y}, color});
    m.vertices.push_back({c, n, {uvSize.x, 0}, color});
    m.vertices.push_back({d, n, {0, 0}, color});
    m.indices.insert(m.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

// Two unit vectors perpendicular to `axis` and to each other.
void basis(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
    // A helper nearly parallel to the axis would give a cross product close to zero, so steep axes
    // use X instead of Y. With a unit axis, u x v gives the axis back, and the windings of
    // cylinders and bars depend on that.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(helper, axis));
    v = glm::cross(axis, u);
}

// Möller-Trumbore, hits in front of the origin closer than `reach`.
bool hits(glm::vec3 o, glm::vec3 d, glm::vec3 a, glm::vec3 b, glm::vec3 c, float reach) {
    const glm::vec3 e1 = b - a, e2 = c - a;
    const glm::vec3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    // A ray parallel to the triangle, or a triangle without area, would divide by about zero.
    // Testing the absolute value lets back faces count as hits too.
    if (std::abs(det) < 1e-9f) return false;
    const float inv = 1.0f / det;
    const glm::vec3 s = o - a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0 || u > 1) return false;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * inv;
    if (v < 0 || u + v > 1) return false;
    const float t = glm::dot(e2, q) * inv;
    // The lower limit ignores a surface the ray starts on. `t` is a distance only because the
    // caller passes unit directions.
    return t > 1e-4f && t < reach;
}

}  // namespace

// `other` must be a different mesh, since the loops read it while this one grows. Triangle order
// is kept, so a mirroring transform would leave the faces wound inward.
void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    const std::uint32_t first = base(*this);
    // The inverse transpose keeps normals perpendicular under uneven scaling; it needs a transform
    // that can be inverted, so no scale may be zero.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex v : other.vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normal * v.normal);
        vertices.push_back(v);
    }
    for (std::uint32_t i : other.indices) indices.push_back(first + i);
}

// Writes six separate quads, 24 vertices and 36 indices, in the order +X, -X, +Y, -Y, +Z, -Z.
// AddBar cuts the box by that order, so keep it.
void AddBox(Mesh& m, glm::vec3 c, glm::vec3 size, glm::vec4 color, float uvScale) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 lo = c - h, hi = c + h;
    const glm::vec2 xy(size.x * uvScale, size.y * uvScale), zy(size.z * uvScale, size.y * uvScale),
        xz(size.x * uvScale, size.z * uvScale);
    quad(m, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, color,
         zy);
    quad(m, {lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, color,
         zy);
    quad(m, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, color,
         xz);
    quad(m, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, color,
         xz);
    quad(m, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, color,
         xy);
    quad(m, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, color,
         xy);
}

void AddCylinder(Mesh& m, glm::vec3 a, glm::vec3 b, float radius, glm::vec4 color, int segments,
                 bool caps) {
    const glm::vec3 axis = glm::normalize(b - a);
    glm::vec3 u, v;
    basis(axis, u, v);
    auto dir = [&](int s) {
        const float t = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        return std::cos(t) * u + std::sin(t) * v;
    };
    const std::uint32_t first = base(m);
    // One pair more than there are sides: the last repeats the first position, so the side loop
    // can join pair s to pair s + 1 without wrapping. `a` and `b` must differ, or there is no
    // axis.
    for (int s = 0; s <= segments; ++s) {
        const glm::vec3 n = dir(s);
        m.vertices.push_back({a + radius * n, n, {0, 0}, color});
        m.vertices.push_back({b + radius * n, n, {0, 0}, color});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t i = first + 2 * s;
        // Going round u -> v is counter-clockwise seen from b: (a_s, a_s+1, b_s+1) faces out.
        m.indices.insert(m.indices.end(), {i, i + 2, i + 3, i, i + 3, i + 1});
    }
    if (!caps) return;
    for (int end = 0; end < 2; ++end) {
        const glm::vec3 centre = end == 0 ? a : b;
        const glm::vec3 n = end == 0 ? -axis : axis;
        const std::uint32_t c = base(m);
        // Caps get vertices of their own because their normals point along the axis, not outward.
        // The fan wraps with the modulo, and the cap at `a` is wound the other way since it is
        // seen from the opposite side.
        m.vertices.push_back({centre, n, {0, 0}, color});
        for (int s = 0; s < segments; ++s)
            m.vertices.push_back({centre + radius * dir(s), n, {0, 0}, color});
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t p = c + 1 + s, q = c + 1 + (s + 1) % segments;
            if (end == 1) {
                m.indices.insert(m.indices.end(), {c, p, q});
            } else {
                m.indices.insert(m.indices.end(), {c, q, p});
            }
        }
    }
}

void AddBar(Mesh& m, glm::vec3 a, glm::vec3 b, float thickness, glm::vec4 color) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    if (length < 1e-5f) return;
    const glm::vec3 axis = d / length;
    glm::vec3 u, v;
    basis(axis, u, v);
    // Box along Z in its own frame, then turned onto the bar.
    const glm::mat4 frame(glm::vec4(u, 0), glm::vec4(v, 0), glm::vec4(axis, 0),
                          glm::vec4((a + b) * 0.5f, 1));
    // Four sides only: a bar's ends meet other members (or are too small to see), and leaving
    // them out saves a third of every lattice's triangles.
    Mesh box;
    // The length lies along Z, so the two end faces are the last ones AddBox writes. Keeping four
    // faces of 4 vertices and 6 indices leaves 16 and 24.
    AddBox(box, glm::vec3(0), glm::vec3(thickness, thickness, length), color);
    box.vertices.resize(16);  // AddBox writes +X, -X, +Y, -Y faces first
    box.indices.resize(24);
    m.Append(box, frame);
}

void AddTube(Mesh& m, float inner, float outer, float width, glm::vec4 color, int segments) {
    const float h = width * 0.5f;
    // Adds one circle of vertices at `x` and returns its first index. With `radialNormal`, only
    // the sign in `n0.x` is used: 1 points away from the axis, -1 towards it.
    auto ring = [&](float r, float x, glm::vec3 n0, bool radialNormal) {
        const std::uint32_t first = base(m);
        for (int s = 0; s <= segments; ++s) {
            const float t = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 radial(0, std::cos(t), std::sin(t));
            m.vertices.push_back({glm::vec3(x, 0, 0) + r * radial,
                                  radialNormal ? n0.x * radial : n0,
                                  {0, 0},
                                  color});
        }
        return first;
    };
    auto band = [&](std::uint32_t p, std::uint32_t q) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = p + s, b = q + s;
            m.indices.insert(m.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    };
    // Outer tread, inner bore, then both side walls; each band is wound to face outwards.
    band(ring(outer, -h, {1, 0, 0}, true), ring(outer, h, {1, 0, 0}, true));
    // The order of the two rings decides which way a band faces, so the bore goes from `h` to
    // `-h`, the reverse of the tread.
    band(ring(inner, h, {-1, 0, 0}, true), ring(inner, -h, {-1, 0, 0}, true));
    band(ring(outer, h, {1, 0, 0}, false), ring(inner, h, {1, 0, 0}, false));
    band(ring(inner, -h, {-1, 0, 0}, false), ring(outer, -h, {-1, 0, 0}, false));
}

void AddCone(Mesh& m, float y0, float r0, float y1, float r1, glm::vec4 color, int segments) {
    // Tilts the normal to stay square to the side: radii 1 to 0 over a height of 2 give 0.5, and
    // (1, 0.5) is perpendicular to the slope (-1, 2). `y1` should be above `y0` for the faces to
    // point outward.
    const float slope = (r0 - r1) / std::max(y1 - y0, 1e-4f);
    const std::uint32_t first = base(m);
    for (int s = 0; s <= segments; ++s) {
        const float t = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 radial(std::cos(t), 0, std::sin(t));
        const glm::vec3 n = glm::normalize(radial + glm::vec3(0, slope, 0));
        m.vertices.push_back({glm::vec3(0, y0, 0) + r0 * radial, n, {0, 0}, color});
        m.vertices.push_back({glm::vec3(0, y1, 0) + r1 * radial, n, {0, 0}, color});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t i = first + 2 * s;
        m.indices.insert(m.indices.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
    }
}

void BakeAmbientOcclusion(Mesh& m, const std::vector<const Mesh*>& occluders, float groundY,
                          float reach, float strength) {
    // A fixed spiral of directions over the hemisphere around +Z, turned onto each normal.
    constexpr int kRays = 16;
    std::vector<glm::vec3> dirs;
    for (int i = 0; i < kRays; ++i) {
        // Runs in equal steps from 0.96875 to 0.03125, so no ray dips below the surface.
        const float z = 1.0f - (static_cast<float>(i) + 0.5f) / kRays;  // cosine towards the normal
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        const float phi = static_cast<float>(i) * 2.39996323f;
        dirs.push_back({r * std::cos(phi), r * std::sin(phi), z});
    }
    for (Vertex& vtx : m.vertices) {
        glm::vec3 u, v;
        basis(vtx.normal, u, v);
        // Starts 1 cm off the surface, so that the faces meeting at this vertex don't block their
        // own rays.
        const glm::vec3 origin = vtx.position + vtx.normal * 0.01f;
        float blocked = 0, total = 0;
        for (const glm::vec3& d0 : dirs) {
            const glm::vec3 d = d0.x * u + d0.y * v + d0.z * vtx.normal;
            const float weight = d0.z;  // cosine weighting
            total += weight;
            // Distance along the ray to the ground: from 0.5 above it with d.y = -0.5 that is 1.0,
            // a hit within a reach of 1.5. Level and rising rays are left out, which also avoids
            // dividing by zero. A ground hit skips the triangle search.
            bool hit = d.y < -1e-4f && (origin.y - groundY) / -d.y < reach;
            for (const Mesh* o : occluders) {
                for (size_t t = 0; !hit && t + 2 < o->indices.size(); t += 3) {
                    hit = hits(origin, d, o->vertices[o->indices[t]].position,
                               o->vertices[o->indices[t + 1]].position,
                               o->vertices[o->indices[t + 2]].position, reach);
                }
                if (hit) break;
            }
            if (hit) blocked += weight;
        }
        // With half the weight blocked and a strength of 0.5 the colour is multiplied by 0.75.
        // Alpha is left alone, so glass keeps its transparency. A second bake would darken the
        // result again.
        const float ao = 1.0f - strength * (total > 0 ? blocked / total : 0.0f);
        vtx.color = glm::vec4(glm::vec3(vtx.color) * ao, vtx.color.a);
    }
}

// Scales first, then turns, then moves: (1, 0, 0) with scale 2, a quarter turn about Y and a shift
// of 5 in Z goes to (2, 0, 0), (0, 0, -2), then (0, 0, 3).
glm::mat4 Pose(glm::vec3 t, glm::quat r, glm::vec3 s) {
    return glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(r) * glm::scale(glm::mat4(1.0f), s);
}

glm::quat Euler(float xDeg, float yDeg, float zDeg) {
    const glm::quat x = glm::angleAxis(glm::radians(xDeg), glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(glm::radians(yDeg), glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(glm::radians(zDeg), glm::vec3(0, 0, 1));
    // The rightmost turn acts first. Euler(90, 90, 0) takes +Z to -Y and leaves it there; the
    // other order would end at +X.
    return y * x * z;
}

}  // namespace models
