#include "thumbnail.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace models {

namespace {

constexpr int kSamples = 4;  // per side of a pixel: 16 samples smooth the edges
constexpr float kMargin = 0.07f;
constexpr float kCornerRadius = 10;  // pixels of the picture's rounded corners

struct Corner {
    glm::vec3 world;
    glm::vec3 color;  // lit
};

struct Triangle {
    Corner c[3];
    float alpha = 1;
};

glm::vec3 averageTexel(const Texture& t) {
    glm::dvec3 sum(0.0);
    const size_t texels = t.rgba.size() / 4;
    for (size_t i = 0; i < texels; ++i)
        for (int k = 0; k < 3; ++k) sum[k] += t.rgba[i * 4 + k];
    return texels ? glm::vec3(sum / (255.0 * static_cast<double>(texels))) : glm::vec3(1.0f);
}

int findNode(const Document& doc, const std::string& name) {
    for (size_t i = 0; i < doc.nodes.size(); ++i)
        if (doc.nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

struct Collector {
    glm::vec3 towardCamera;
    glm::vec3 light;
    std::vector<Triangle> triangles;

    // Two-sided: a face turned away from the camera is lit as its front would be.
    glm::vec3 lit(glm::vec3 color, glm::vec3 normal) const {
        glm::vec3 n = glm::length(normal) > 0 ? glm::normalize(normal) : towardCamera;
        if (glm::dot(n, towardCamera) < 0) n = -n;
        const float diffuse = std::max(0.0f, glm::dot(n, light));
        const float sky = 0.5f + 0.5f * n.y;
        return color * (0.38f + 0.17f * sky + 0.6f * diffuse);
    }

    void add(const Document& doc, int index, const glm::mat4& world) {
        const Node& node = doc.nodes[index];
        const std::vector<Primitive>& primitives =
            node.meshOf >= 0 ? doc.nodes[node.meshOf].primitives : node.primitives;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        for (const Primitive& p : primitives) {
            const Material& m = doc.materials[p.material];
            glm::vec3 tint(m.color);
            if (m.texture >= 0) tint *= averageTexel(doc.textures[m.texture]);
            const auto& v = p.mesh.vertices;
            for (size_t i = 0; i + 2 < p.mesh.indices.size(); i += 3) {
                Triangle t;
                t.alpha = m.color.a;
                for (int k = 0; k < 3; ++k) {
                    const Vertex& vx = v[p.mesh.indices[i + k]];
                    t.c[k].world = glm::vec3(world * glm::vec4(vx.position, 1.0f));
                    t.c[k].color = lit(tint * glm::vec3(vx.color), normalMatrix * vx.normal);
                }
                triangles.push_back(t);
            }
        }
        for (int child : node.children)
            add(doc, child,
                world * Pose(doc.nodes[child].translation, doc.nodes[child].rotation,
                             doc.nodes[child].scale));
    }
};

struct Raster {
    int width, height;
    std::vector<glm::vec3> color;
    std::vector<float> depth;
    std::vector<float> shadow;

    Raster(int w, int h)
        : width(w),
          height(h),
          color(static_cast<size_t>(w) * h),
          depth(static_cast<size_t>(w) * h, std::numeric_limits<float>::infinity()),
          shadow(static_cast<size_t>(w) * h, 0.0f) {}

    // Calls `fill(index, b0, b1, b2)` for every sample centre inside the triangle.
    template <class Fill>
    void cover(const glm::vec3 p[3], Fill&& fill) const {
        const float area =
            (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (std::fabs(area) < 1e-6f) return;
        const int x0 =
            std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        const int x1 =
            std::min(width - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        const int y0 =
            std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        const int y1 =
            std::min(height - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float sx = static_cast<float>(x) + 0.5f, sy = static_cast<float>(y) + 0.5f;
                const float b0 =
                    ((p[1].x - sx) * (p[2].y - sy) - (p[2].x - sx) * (p[1].y - sy)) / area;
                const float b1 =
                    ((p[2].x - sx) * (p[0].y - sy) - (p[0].x - sx) * (p[2].y - sy)) / area;
                const float b2 = 1 - b0 - b1;
                if (b0 < 0 || b1 < 0 || b2 < 0) continue;
                fill(static_cast<size_t>(y) * width + x, b0, b1, b2);
            }
    }
};

}  // namespace

Texture RenderThumbnail(const std::vector<Shot>& shots, const View& view, std::string* error) {
    const float yaw = glm::radians(view.yawDeg), pitch = glm::radians(view.pitchDeg);
    const glm::vec3 toCamera(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                             std::cos(yaw) * std::cos(pitch));
    const glm::vec3 forward = -toCamera;
    const glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0)));
    const glm::vec3 up = glm::cross(right, forward);

    // Light from over the camera's left shoulder, so the faces toward the viewer read apart.
    Collector collect{toCamera, glm::normalize(toCamera + 0.9f * up - 0.8f * right), {}};
    for (const Shot& s : shots) {
        const int root = s.doc ? findNode(*s.doc, s.node) : -1;
        if (root < 0) {
            if (error) *error = "no node \"" + s.node + "\" to draw";
            return {};
        }
        collect.add(*s.doc, root,
                    Pose(s.at, s.doc->nodes[root].rotation, s.doc->nodes[root].scale));
    }
    if (collect.triangles.empty()) {
        if (error) *error = "nothing to draw";
        return {};
    }

    // Straight-down shadows fall on the lowest of the models' grounds.
    float ground = std::numeric_limits<float>::infinity();
    for (const Shot& s : shots) ground = std::min(ground, s.at.y + s.ground);

    // Fit the models and their shadows into the picture.
    glm::vec2 lo(std::numeric_limits<float>::infinity()), hi(-lo);
    auto onView = [&](glm::vec3 p) {
        return glm::vec3(glm::dot(p, right), glm::dot(p, up), glm::dot(p, forward));
    };
    for (const Triangle& t : collect.triangles)
        for (const Corner& c : t.c) {
            for (const glm::vec3 p : {c.world, glm::vec3(c.world.x, ground, c.world.z)}) {
                const glm::vec3 v = onView(p);
                lo = glm::min(lo, glm::vec2(v));
                hi = glm::max(hi, glm::vec2(v));
            }
        }
    const int w = view.width * kSamples, h = view.height * kSamples;
    const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-3f));
    const float scale = std::min(static_cast<float>(w) * (1 - 2 * kMargin) / span.x,
                                 static_cast<float>(h) * (1 - 2 * kMargin) / span.y);
    const glm::vec2 middle = (lo + hi) * 0.5f;
    auto toSamples = [&](glm::vec3 p) {
        const glm::vec3 v = onView(p);
        return glm::vec3((v.x - middle.x) * scale + static_cast<float>(w) / 2,
                         (middle.y - v.y) * scale + static_cast<float>(h) / 2, v.z);
    };

    Raster r(w, h);
    for (const Triangle& t : collect.triangles) {
        if (t.alpha < 0.99f) continue;
        glm::vec3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = toSamples({t.c[k].world.x, ground, t.c[k].world.z});
        r.cover(p, [&](size_t i, float, float, float) { r.shadow[i] = 1; });
    }
    // Opaque parts first, then the glass over what stands behind it.
    for (const bool opaque : {true, false})
        for (const Triangle& t : collect.triangles) {
            if ((t.alpha >= 0.99f) != opaque) continue;
            glm::vec3 p[3];
            for (int k = 0; k < 3; ++k) p[k] = toSamples(t.c[k].world);
            r.cover(p, [&](size_t i, float b0, float b1, float b2) {
                const float z = b0 * p[0].z + b1 * p[1].z + b2 * p[2].z;
                if (z >= r.depth[i]) return;
                const glm::vec3 c = b0 * t.c[0].color + b1 * t.c[1].color + b2 * t.c[2].color;
                if (opaque) {
                    r.depth[i] = z;
                    r.color[i] = c;
                } else if (std::isfinite(r.depth[i])) {
                    r.color[i] = glm::mix(r.color[i], c, t.alpha);
                } else {
                    r.depth[i] = z;  // glass against the sky: seen as itself, half lit
                    r.color[i] = c;
                }
            });
        }

    // The shadow softened over a few samples each way.
    std::vector<float> soft(r.shadow.size(), 0.0f);
    const int blur = kSamples * 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            int n = 0;
            for (int dy = -blur; dy <= blur; dy += 2)
                for (int dx = -blur; dx <= blur; dx += 2) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    sum += r.shadow[static_cast<size_t>(sy) * w + sx];
                    ++n;
                }
            soft[static_cast<size_t>(y) * w + x] = sum / static_cast<float>(n);
        }

    Texture out{view.width, view.height, {}};
    out.rgba.reserve(static_cast<size_t>(view.width) * view.height * 4);
    const glm::vec3 skyTop(0.70f, 0.82f, 0.93f), skyLow(0.94f, 0.95f, 0.93f);
    for (int py = 0; py < view.height; ++py)
        for (int px = 0; px < view.width; ++px) {
            glm::vec3 sum(0.0f);
            float inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const int x = px * kSamples + sx, y = py * kSamples + sy;
                    const size_t i = static_cast<size_t>(y) * w + x;
                    // Rounded corners: samples outside them are left clear.
                    const float fx = (static_cast<float>(x) + 0.5f) / kSamples;
                    const float fy = (static_cast<float>(y) + 0.5f) / kSamples;
                    const float cx = std::clamp(fx, kCornerRadius, view.width - kCornerRadius);
                    const float cy = std::clamp(fy, kCornerRadius, view.height - kCornerRadius);
                    if ((fx - cx) * (fx - cx) + (fy - cy) * (fy - cy) >
                        kCornerRadius * kCornerRadius)
                        continue;
                    inside += 1;
                    if (std::isfinite(r.depth[i])) {
                        sum += r.color[i];
                    } else {
                        const float t = static_cast<float>(y) / static_cast<float>(h);
                        sum += glm::mix(skyTop, skyLow, t) * (1 - 0.35f * soft[i]);
                    }
                }
            const glm::vec3 c = inside > 0 ? sum / inside : glm::vec3(0.0f);
            for (int k = 0; k < 3; ++k)
                out.rgba.push_back(
                    static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f));
            out.rgba.push_back(static_cast<std::uint8_t>(
                inside / static_cast<float>(kSamples * kSamples) * 255.0f + 0.5f));
        }
    return out;
}

}  // namespace models
