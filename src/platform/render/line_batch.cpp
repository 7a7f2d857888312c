#include "platform/render/line_batch.h"

#include "platform/render/gl.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/shaders.h"

namespace cw::render {
namespace {

constexpr float kMinW = 1e-3f;

float Fog(glm::vec3 p, glm::vec3 eye, glm::vec2 range) {
    return std::clamp((glm::length(p - eye) - range.x) / std::max(range.y - range.x, 0.001f), 0.0f,
                      1.0f);
}

}  // namespace

LineBatch::~LineBatch() { DestroyVertexBuffers(buffers_); }

void LineBatch::Add(glm::vec3 a, glm::vec3 b, glm::vec4 color, float widthPx) {
    if (widthPx <= 0.0f) return;
    segments_.push_back({a, b, color, widthPx});
}

void LineBatch::Draw(Program& program, const glm::mat4& viewProj, glm::vec3 eye, glm::vec2 fogRange,
                     int width, int height) {
    vertices_.clear();
    indices_.clear();
    for (const Segment& s : segments_) {
        glm::vec3 wa = s.a, wb = s.b;
        glm::vec4 ca = viewProj * glm::vec4(wa, 1.0f);
        glm::vec4 cb = viewProj * glm::vec4(wb, 1.0f);
        if (ca.w < kMinW && cb.w < kMinW) continue;
        if (ca.w < kMinW || cb.w < kMinW) {
            const float t = (kMinW - ca.w) / (cb.w - ca.w);
            const glm::vec3 wp = wa + (wb - wa) * t;
            const glm::vec4 cp = ca + (cb - ca) * t;
            if (ca.w < kMinW) {
                wa = wp, ca = cp;
            } else {
                wb = wp, cb = cp;
            }
        }
        const float fa = Fog(wa, eye, fogRange), fb = Fog(wb, eye, fogRange);
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        vertices_.push_back({ca, cb, {0, -1, s.width}, s.color, fa});
        vertices_.push_back({ca, cb, {0, 1, s.width}, s.color, fa});
        vertices_.push_back({ca, cb, {1, 1, s.width}, s.color, fb});
        vertices_.push_back({ca, cb, {1, -1, s.width}, s.color, fb});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (indices_.empty()) return;
    if (buffers_.vao == 0) {
        buffers_ = MakeVertexBuffers(/*indexed=*/true);
        const Attribute attributes[] = {
            {0, 4, offsetof(LineVertex, a)},   {1, 4, offsetof(LineVertex, b)},
            {2, 3, offsetof(LineVertex, end)}, {3, 4, offsetof(LineVertex, color)},
            {4, 1, offsetof(LineVertex, fog)},
        };
        BindAttributes(buffers_.vbo, sizeof(LineVertex), attributes);
    }
    glBindVertexArray(buffers_.vao);
    Upload(BufferKind::Vertex, buffers_.vbo, vertices_, Usage::Stream);
    Upload(BufferKind::Index, buffers_.ebo, indices_, Usage::Stream);
    program.Set("uViewport", glm::vec2(width, height));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace cw::render
