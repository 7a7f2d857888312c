#include "platform/render/renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/screenshot.h"
#include "platform/render/shader_sources.h"

namespace cw::render {
std::unique_ptr<Renderer> Renderer::Create(const RendererConfig& config, std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->init(config, error)) return nullptr;
    return r;
}

bool Renderer::init(const RendererConfig& config, std::string* error) {
    namespace src = shader_sources;
    config_ = config;
    // Any GL call without a context aborts inside libepoxy, so check before the first one.
    if (SDL_GL_GetCurrentContext() == nullptr) {
        if (error != nullptr) *error = "no current OpenGL context (create the Window first)";
        return false;
    }
    if (epoxy_gl_version() < 33) {
        if (error != nullptr) *error = "OpenGL 3.3 or later is required";
        return false;
    }
    if (!meshProgram_.build("mesh", src::kMeshVertex, src::kMeshFragment, error) ||
        !depthProgram_.build("shadow depth", src::kDepthVertex, src::kDepthFragment, error) ||
        !skyProgram_.build("sky", src::kSkyVertex, src::kSkyFragment, error) ||
        !lineProgram_.build("line", src::kLineVertex, src::kLineFragment, error) ||
        !particleProgram_.build("particle", src::kParticleVertex, src::kParticleFragment, error) ||
        !uiProgram_.build("ui", src::kUiVertex, src::kUiFragment, error)) {
        return false;
    }
    for (int i = 0; i < kPrimitiveCount; ++i) {
        primitives_[i] = UploadMesh(MakePrimitive(static_cast<Primitive>(i)));
    }

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    if (!config.fontPath.empty()) {
        font_ = Font::LoadFile(config.fontPath, error);
        if (!font_) return false;
        glGenTextures(1, &fontTexture_);
        glBindTexture(GL_TEXTURE_2D, fontTexture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, font_->atlasPixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenVertexArrays(1, &emptyVao_);

    if (config.shadowMapSize > 0 && !shadowMap_.create(config.shadowMapSize, error)) return false;
    return true;
}

Renderer::~Renderer() {
    for (GpuMesh& m : primitives_) DestroyMesh(m);
    for (auto& [id, m] : meshes_) DestroyMesh(m);
    if (whiteTexture_ != 0) glDeleteTextures(1, &whiteTexture_);
    if (fontTexture_ != 0) glDeleteTextures(1, &fontTexture_);
    if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
}

// --- frame -------------------------------------------------------------------------------

void Renderer::beginFrame(int widthPx, int heightPx) {
    inFrame_ = true;
    width_ = widthPx;
    height_ = heightPx;
    opaque_.clear();
    casters_.clear();
    translucent_.clear();
    translucentBatch_.clear();
    lines_.clear();
    particles_.clear();
    ui_.clear();
}

void Renderer::setCamera(const glm::mat4& view, const glm::mat4& proj, glm::vec3 eye) {
    view_ = view;
    proj_ = proj;
    eye_ = eye;
}

void Renderer::setLight(glm::vec3 direction, glm::vec3 color, glm::vec3 ambient) {
    if (glm::length(direction) > 1e-6f) lightDir_ = glm::normalize(direction);
    lightColor_ = glm::max(color, glm::vec3(0.0f));
    ambient_ = glm::max(ambient, glm::vec3(0.0f));
}

void Renderer::setFog(glm::vec3 color, float start, float end) {
    fogColor_ = glm::clamp(color, glm::vec3(0.0f), glm::vec3(1.0f));
    fogRange_ = {start, std::max(end, start + 0.001f)};
}

void Renderer::setSkyColor(glm::vec3 zenith) {
    skyColor_ = glm::clamp(zenith, glm::vec3(0.0f), glm::vec3(1.0f));
}

void Renderer::setShadowDistance(float metres) {
    shadowDistance_ = std::max(metres, 1.0f);
}

const GpuMesh* Renderer::meshFor(const MeshDraw& draw) const {
    if (draw.mesh.valid()) {
        auto it = meshes_.find(draw.mesh.id);
        return it == meshes_.end() ? nullptr : &it->second;
    }
    const int index = static_cast<int>(draw.primitive);
    if (index < 0 || index >= kPrimitiveCount) return nullptr;
    return &primitives_[index];
}

void Renderer::drawMesh(Primitive primitive, const glm::mat4& model, glm::vec4 color,
                        TextureHandle texture) {
    MeshDraw d;
    d.primitive = primitive;
    d.model = model;
    d.color = color;
    d.texture = texture;
    drawMesh(d);
}

void Renderer::drawMesh(const MeshDraw& draw) {
    if (!inFrame_ || draw.color.w <= 0.0f) return;
    const GpuMesh* mesh = meshFor(draw);
    if (mesh == nullptr) return;
    const std::uint32_t texture = textures_.glName(draw.texture);
    if (draw.color.w < 1.0f) {
        const float distance = glm::length(glm::vec3(draw.model[3]) - eye_);
        translucent_.push_back(
            {distance, mesh, texture, draw.model, draw.color, draw.uvScale, draw.unlit});
        return;
    }
    opaque_.add(mesh, texture, draw.model, draw.color, draw.uvScale, draw.unlit);
    if (draw.castsShadow && shadowMap_.valid()) {
        casters_.add(mesh, 0, draw.model, draw.color, draw.uvScale, false);
    }
}

void Renderer::drawLine(glm::vec3 a, glm::vec3 b, glm::vec4 color, float widthPx) {
    if (!inFrame_ || color.w <= 0.0f) return;
    lines_.add(a, b, color, widthPx);
}

void Renderer::drawPoints(std::span<const glm::vec3> positions, float size, glm::vec4 color) {
    if (!inFrame_) return;
    particles_.add(positions, size, color);
}

void Renderer::drawParticles(std::span<const Particle> particles) {
    if (!inFrame_) return;
    particles_.add(particles);
}

void Renderer::drawRect(const Rect& rect, glm::vec4 color, TextureHandle texture,
                        glm::vec4 uvRect) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    drawQuad({glm::vec2(rect.x, rect.y), glm::vec2(rect.x + rect.w, rect.y),
              glm::vec2(rect.x + rect.w, rect.y + rect.h), glm::vec2(rect.x, rect.y + rect.h)},
             color, texture, uvRect);
}

void Renderer::drawQuad(const std::array<glm::vec2, 4>& corners, glm::vec4 color,
                        TextureHandle texture, glm::vec4 uvRect) {
    if (!inFrame_ || color.w <= 0.0f) return;
    const std::uint32_t name = textures_.glName(texture);
    ui_.add(corners, uvRect, color, name != 0 ? name : whiteTexture_, UiBatch::Mode::Image);
}

void Renderer::drawText(std::string_view text, const Rect& rect, float pixelSize, glm::vec4 color,
                        TextAlign align, bool wrap) {
    if (!inFrame_ || !font_ || color.w <= 0.0f || pixelSize <= 0.0f) return;
    glyphScratch_.clear();
    font_->layout(text, rect, pixelSize, align, wrap, glyphScratch_);
    for (const GlyphQuad& g : glyphScratch_) {
        const Rect& s = g.screen;
        ui_.add({glm::vec2(s.x, s.y), glm::vec2(s.x + s.w, s.y), glm::vec2(s.x + s.w, s.y + s.h),
                 glm::vec2(s.x, s.y + s.h)},
                g.uv, color, fontTexture_, UiBatch::Mode::Text);
    }
}

glm::vec2 Renderer::measureText(std::string_view text, float pixelSize, float maxWidth) {
    if (!font_) return {0, 0};
    return font_->measure(text, pixelSize, maxWidth);
}

void Renderer::uploadFontAtlas() {
    int first = 0, last = 0;
    if (!font_ || !font_->takeDirtyRows(first, last)) return;
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, first, Font::kAtlasSize, last - first, GL_RED, GL_UNSIGNED_BYTE,
        font_->atlasPixels().data() + static_cast<std::size_t>(first) * Font::kAtlasSize);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::endFrame() {
    if (!inFrame_) return;
    render();
    inFrame_ = false;
    for (TextureHandle t : pendingTextures_) textures_.release(t);
    for (MeshHandle m : pendingMeshes_) releaseMesh(m);
    pendingTextures_.clear();
    pendingMeshes_.clear();
}

void Renderer::render() {
    if (width_ <= 0 || height_ <= 0) return;
    if (!target_.resize(width_, height_, config_.msaaSamples)) return;

    stats_ = FrameStats{};
    uploadFontAtlas();
    opaque_.build(true);
    casters_.build(true);

    drawShadows();
    target_.bindForDrawing();
    glDepthMask(GL_TRUE);
    glClearColor(fogColor_.x, fogColor_.y, fogColor_.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawSky();
    drawWorld();
    drawUi();
    target_.resolve();
    target_.present(width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    stats_.meshes = opaque_.instanceCount() + static_cast<int>(translucent_.size());
    stats_.shadowCasters = casters_.instanceCount();
    stats_.lines = lines_.count();
    stats_.particles = particles_.count();
    stats_.uiQuads = ui_.quadCount();
    stats_.drawCalls += opaque_.drawCalls() + translucentBatch_.drawCalls() + ui_.drawCalls() +
                        (lines_.count() > 0 ? 1 : 0) + (particles_.count() > 0 ? 1 : 0) + 1;
}

void Renderer::drawShadows() {
    if (!shadowMap_.valid() || casters_.empty()) return;
    const ShadowFit fit =
        FitDirectionalShadow(view_, proj_, lightDir_, shadowDistance_, shadowMap_.size());
    shadowMap_.begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces cast, so open shapes (planes) still shadow; the slope-scaled offset keeps lit
    // faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depthProgram_.use();
    depthProgram_.set("uLightViewProj", fit.viewProj);
    casters_.draw(depthProgram_, false, 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.drawCalls += casters_.drawCalls();

    meshProgram_.use();
    meshProgram_.set("uLightViewProj", fit.viewProj);
    meshProgram_.set("uShadowTexel", glm::vec2(1.0f / static_cast<float>(shadowMap_.size())));
    meshProgram_.set("uShadowNormalOffset", fit.texelWorld * 1.5f);
    meshProgram_.set("uShadowFade", glm::vec2(shadowDistance_ * 0.8f, shadowDistance_));
}

void Renderer::drawSky() {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram_.use();
    skyProgram_.set("uInvViewProj", glm::inverse(proj_ * view_));
    skyProgram_.set("uZenith", skyColor_);
    skyProgram_.set("uHorizon", fogColor_);
    skyProgram_.set("uSunDir", -lightDir_);
    skyProgram_.set("uSunColor", glm::min(lightColor_, glm::vec3(1.0f)));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void Renderer::drawWorld() {
    const glm::mat4 viewProj = proj_ * view_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    meshProgram_.use();
    meshProgram_.set("uViewProj", viewProj);
    meshProgram_.set("uLightDir", lightDir_);
    meshProgram_.set("uLightColor", lightColor_);
    meshProgram_.set("uAmbient", ambient_);
    meshProgram_.set("uEye", eye_);
    meshProgram_.set("uFogColor", fogColor_);
    meshProgram_.set("uFogRange", fogRange_);
    const bool shadows = shadowMap_.valid() && !casters_.empty();
    meshProgram_.set("uShadows", shadows ? 1 : 0);
    meshProgram_.set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    opaque_.draw(meshProgram_, true, whiteTexture_);

    if (lines_.count() > 0) {
        glDisable(GL_CULL_FACE);
        lineProgram_.use();
        lineProgram_.set("uFogColor", fogColor_);
        lines_.draw(lineProgram_, viewProj, eye_, fogRange_, width_, height_);
    }

    // Blended parts back to front, reading depth but not writing it.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!translucent_.empty()) {
        std::stable_sort(
            translucent_.begin(), translucent_.end(),
            [](const Translucent& a, const Translucent& b) { return a.distance > b.distance; });
        for (const Translucent& t : translucent_) {
            translucentBatch_.add(t.mesh, t.texture, t.model, t.color, t.uvScale, t.unlit);
        }
        translucentBatch_.build(false);
        glEnable(GL_CULL_FACE);
        meshProgram_.use();
        translucentBatch_.draw(meshProgram_, true, whiteTexture_);
    }
    if (particles_.count() > 0) {
        glDisable(GL_CULL_FACE);
        particleProgram_.use();
        particleProgram_.set("uViewProj", viewProj);
        // Camera axes in world space: the rows of the view matrix's rotation.
        particleProgram_.set("uRight", glm::vec3(view_[0][0], view_[1][0], view_[2][0]));
        particleProgram_.set("uUp", glm::vec3(view_[0][1], view_[1][1], view_[2][1]));
        particleProgram_.set("uEye", eye_);
        particleProgram_.set("uFogRange", fogRange_);
        particleProgram_.set("uFogColor", fogColor_);
        particles_.draw();
    }
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::drawUi() {
    if (ui_.quadCount() == 0) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    uiProgram_.use();
    ui_.draw(uiProgram_, width_, height_);
    glDisable(GL_BLEND);
}

// --- resources ---------------------------------------------------------------------------

TextureHandle Renderer::loadTexture(const std::string& path, const TextureOptions& options,
                                    std::string* error) {
    auto image = LoadImageFile(path, error);
    if (!image) return {};
    return textures_.create(*image, options, error);
}

TextureHandle Renderer::loadTextureFromMemory(std::span<const std::uint8_t> bytes,
                                              const TextureOptions& options, std::string* error) {
    auto image = DecodeImage(bytes, error);
    if (!image) return {};
    return textures_.create(*image, options, error);
}

TextureHandle Renderer::createTexture(const ImageRGBA& image, const TextureOptions& options,
                                      std::string* error) {
    return textures_.create(image, options, error);
}

// A frame in progress may already refer to the texture or mesh, so releases wait for its end.
void Renderer::releaseTexture(TextureHandle texture) {
    if (inFrame_) {
        pendingTextures_.push_back(texture);
    } else {
        textures_.release(texture);
    }
}

MeshHandle Renderer::createMesh(const MeshData& data) {
    for (std::uint32_t i : data.indices) {
        if (i >= data.vertices.size()) return {};  // would read past the vertex buffer
    }
    GpuMesh mesh = UploadMesh(data);
    if (mesh.indexCount == 0) return {};
    const std::uint32_t id = nextMeshId_++;
    meshes_.emplace(id, mesh);
    return {id};
}

void Renderer::releaseMesh(MeshHandle mesh) {
    if (inFrame_) {
        pendingMeshes_.push_back(mesh);
        return;
    }
    auto it = meshes_.find(mesh.id);
    if (it == meshes_.end()) return;
    DestroyMesh(it->second);
    meshes_.erase(it);
}

// --- the last frame ----------------------------------------------------------------------

ImageRGBA Renderer::readPixelsRGBA() const {
    return target_.readPixels();
}

bool Renderer::savePng(const std::string& path, std::string* error) const {
    const ImageRGBA image = readPixelsRGBA();
    if (image.empty()) {
        if (error != nullptr) *error = "no frame has been drawn";
        return false;
    }
    return SavePng(image, path, error);
}

}  // namespace cw::render
