#include "platform/render/render_target.h"

#include "platform/render/gl.h"

#include <algorithm>

#include "platform/render/gl_objects.h"
#include "platform/render/screenshot.h"

namespace cw::render {
namespace {

bool Complete(const char* what, std::string* error) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    if (error != nullptr)
        *error = std::string(what) + " framebuffer incomplete: " + std::to_string(status);
    return false;
}

GLuint Renderbuffer(GLenum format, int samples, int width, int height) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
    return rb;
}

}  // namespace

RenderTarget::~RenderTarget() { destroy(); }

void RenderTarget::destroy() {
    if (msaaFbo_ == 0 && resolveFbo_ == 0 && resolveColor_ == 0 && msaaColor_ == 0 &&
        msaaDepth_ == 0 && resolveDepth_ == 0) {
        return;  // nothing made yet; also keeps GL untouched when there is no context
    }
    const GLuint fbos[] = {msaaFbo_, resolveFbo_};
    const GLuint rbs[] = {msaaColor_, msaaDepth_, resolveDepth_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
    if (resolveColor_ != 0) glDeleteTextures(1, &resolveColor_);
    msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
    width_ = height_ = samples_ = 0;
}

bool RenderTarget::Resize(int width, int height, int samples, std::string* error) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    width = std::clamp(width, 1, std::max(static_cast<int>(maxSize), 1));
    height = std::clamp(height, 1, std::max(static_cast<int>(maxSize), 1));
    if (samples > 0) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples = std::min(samples, static_cast<int>(maxSamples));
    }
    samples = std::max(samples, 0);
    if (width == width_ && height == height_ && samples == samples_ && resolveFbo_ != 0)
        return true;
    destroy();
    width_ = width;
    height_ = height;
    samples_ = samples;

    resolveColor_ = MakeTexture(Texels::Rgba8, width, height, nullptr, Sampling::Linear);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor_, 0);
    if (samples == 0) {
        resolveDepth_ = Renderbuffer(GL_DEPTH_COMPONENT24, 0, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  resolveDepth_);
    }
    bool ok = Complete("frame", error);
    if (ok && samples > 0) {
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        msaaColor_ = Renderbuffer(GL_RGBA8, samples, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaaColor_);
        msaaDepth_ = Renderbuffer(GL_DEPTH_COMPONENT24, samples, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        ok = Complete("multisampled frame", error);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) destroy();
    return ok;
}

void RenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ != 0 ? msaaFbo_ : resolveFbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const {
    if (msaaFbo_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::CopyTo(const RenderTarget& other) const {
    if (resolveFbo_ == 0 || other.resolveFbo_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER,
                      other.msaaFbo_ != 0 ? other.msaaFbo_ : other.resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, other.width_, other.height_, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ImageRGBA RenderTarget::ReadPixels() const {
    if (resolveFbo_ == 0) return {};
    return ReadFramebuffer(resolveFbo_, width_, height_);
}

}  // namespace cw::render
