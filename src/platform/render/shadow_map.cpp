#include "platform/render/shadow_map.h"

#include "platform/render/gl.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl_objects.h"

namespace cw::render {

ShadowFit FitDirectionalShadow(const glm::mat4& view, const glm::mat4& proj, glm::vec3 lightDir,
                               float distance, int mapSize, float casterReach) {
    ShadowFit fit;
    if (glm::length(lightDir) < 1e-6f) lightDir = glm::vec3(0, -1, 0);
    lightDir = glm::normalize(lightDir);
    mapSize = std::max(mapSize, 1);
    distance = std::max(distance, 0.1f);

    // Camera frustum corners, near and far, in view space.
    const glm::mat4 invProj = glm::inverse(proj);
    glm::vec3 corners[8];
    int n = 0;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 nearP = invProj * glm::vec4(x, y, -1.0f, 1.0f);
            glm::vec4 farP = invProj * glm::vec4(x, y, 1.0f, 1.0f);
            glm::vec3 a = glm::vec3(nearP) / nearP.w;
            glm::vec3 b = glm::vec3(farP) / farP.w;
            // Cut the edge where it is `distance` in front of the camera (view space looks -Z).
            const float da = -a.z, db = -b.z;
            if (db > distance && db - da > 1e-6f) {
                b = a + (b - a) * ((distance - da) / (db - da));
            }
            corners[n++] = a;
            corners[n++] = b;
        }
    }
    const glm::mat4 invView = glm::inverse(view);
    glm::vec3 centre(0.0f);
    for (glm::vec3& c : corners) {
        c = glm::vec3(invView * glm::vec4(c, 1.0f));
        centre += c;
    }
    centre /= 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Round up so tiny float differences between frames do not change the texel size.
    radius = std::ceil(radius * 16.0f) / 16.0f;
    radius = std::max(radius, 0.5f);

    const glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), lightDir, up);
    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // View space looks down -Z, so depth along the light is -z.
    const float depth = -c.z;
    const glm::mat4 lightProj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                           depth - radius - casterReach, depth + radius);
    fit.viewProj = lightProj * lightView;
    fit.texelWorld = texel;
    return fit;
}

ShadowMap::~ShadowMap() { destroy(); }

void ShadowMap::destroy() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    size_ = 0;
}

bool ShadowMap::Create(int size, std::string* error) {
    destroy();
    if (size <= 0) return false;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    size = std::min(size, static_cast<int>(maxSize));
    // Clamped to its edge (ES 3.0 has no border colour); the shader treats outside as lit.
    texture_ = MakeTexture(Texels::ShadowDepth, size, size, nullptr, Sampling::Linear);

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error != nullptr) *error = "shadow framebuffer incomplete: " + std::to_string(status);
        destroy();
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::Begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace cw::render
