#include "platform/render/renderer.h"

#include <SDL.h>
#include "platform/render/gl.h"

#include <algorithm>
#include <cstdio>

#include "platform/render/color_space.h"
#include "platform/render/gl_checks.h"
#include "platform/render/gl_objects.h"
#include "platform/render/screenshot.h"
#include "platform/render/shader_sources.h"

namespace cw::render {
namespace {

// Whether a quad (corners clockwise from the top-left) is an upright rectangle over every pixel
// of a `width` x `height` frame.
bool CoversFrame(const std::array<glm::vec2, 4>& c, int width, int height) {
    const bool upright =
        c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
    const glm::vec2 low = glm::min(c[0], c[2]);
    const glm::vec2 high = glm::max(c[0], c[2]);
    return upright && low.x <= 0.0f && low.y <= 0.0f && high.x >= static_cast<float>(width) &&
           high.y >= static_cast<float>(height);
}

}  // namespace

Renderer::Renderer()
    : depthProgram_("shadow depth", shader_sources::kDepthVertex, shader_sources::kDepthFragment),
      skyProgram_("sky", shader_sources::kSkyVertex, shader_sources::kSkyFragment),
      sunProgram_("sun", shader_sources::kSunVertex, shader_sources::kSunFragment),
      lineProgram_("line", shader_sources::kLineVertex, shader_sources::kLineFragment),
      particleProgram_("particle", shader_sources::kParticleVertex,
                       shader_sources::kParticleFragment),
      presentProgram_("present", shader_sources::kPresentVertex, shader_sources::kPresentFragment) {
}

std::unique_ptr<Renderer> Renderer::Create(const RendererConfig& config, std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->init(config, error)) return nullptr;
    return r;
}

bool Renderer::init(const RendererConfig& config, std::string* error) {
    namespace src = shader_sources;
    config_ = config;
    config_.shadowMapSize = limitedShadowSize(config_.shadowMapSize);
    // Any GL call without a context aborts inside libepoxy, so check before the first one.
    if (SDL_GL_GetCurrentContext() == nullptr) {
        if (error != nullptr) *error = "no current OpenGL context (create the Window first)";
        return false;
    }
    if (!ContextIsCapable()) {
        if (error != nullptr) *error = "OpenGL 3.3 or later is required";
        return false;
    }
    // The rest are built on first use (LazyProgram): a screen without 3D, or a window drawn into
    // straight, never compiles the passes it does not draw.
    if (!meshPrograms_.Init(error) ||
        !uiProgram_.Build("ui", src::kUiVertex, src::kUiFragment, error)) {
        return false;
    }
    textures_.SetBlendMipLevels(config.blendMipLevels);
    for (int i = 0; i < kPrimitiveCount; ++i) {
        primitives_[i] = UploadMesh(MakePrimitive(static_cast<Primitive>(i)));
    }

    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = MakeTexture(Texels::Rgba8, 1, 1, white, Sampling::Nearest);

    if (!config.fontPath.empty()) {
        font_ = Font::LoadFile(config.fontPath, error);
        if (!font_) return false;
        fontTexture_ = MakeTexture(Texels::Red8, Font::kAtlasSize, Font::kAtlasSize,
                                   font_->atlasPixels().data(), Sampling::Linear);
    }
    glGenVertexArrays(1, &emptyVao_);
    // A window without a depth buffer cannot take the 3D view straight. Its size is asked only
    // of a depth buffer that is there: asking one that is not is a GL error.
    GLint depthType = GL_NONE;
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
    if (depthType != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                              GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    windowHasDepth_ = glGetError() == GL_NO_ERROR && depthBits >= 16;

    // The shadow map waits for the first frame with a shadow caster (render()): a start on a
    // screen without 3D is not held up by allocating it.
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

void Renderer::BeginFrame(int widthPx, int heightPx) {
    inFrame_ = true;
    width_ = widthPx;
    height_ = heightPx;
    clearView();
    translucentBatch_.Clear();
    ui_.Clear();
    uiCoversView_ = false;
}

void Renderer::SetCamera(const glm::mat4& view, const glm::mat4& proj, glm::vec3 eye) {
    view_ = view;
    proj_ = proj;
    eye_ = eye;
}

void Renderer::SetLight(glm::vec3 direction, glm::vec3 color, glm::vec3 ambient) {
    if (glm::length(direction) > 1e-6f) lightDir_ = glm::normalize(direction);
    lightColor_ = glm::max(color, glm::vec3(0.0f));
    ambient_ = glm::max(ambient, glm::vec3(0.0f));
}

void Renderer::SetGroundAmbient(glm::vec3 ambient) {
    groundAmbient_ = glm::max(ambient, glm::vec3(0.0f));
}

void Renderer::SetExposure(float exposure) { exposure_ = std::max(exposure, 0.0f); }

void Renderer::SetFog(glm::vec3 color, float start, float end) {
    fogColor_ = glm::clamp(color, glm::vec3(0.0f), glm::vec3(1.0f));
    fogRange_ = {start, std::max(end, start + 0.001f)};
}

void Renderer::SetSkyColor(glm::vec3 zenith) {
    skyColor_ = glm::clamp(zenith, glm::vec3(0.0f), glm::vec3(1.0f));
}

void Renderer::SetShadowDistance(float metres) { shadowDistance_ = std::max(metres, 1.0f); }

int Renderer::limitedShadowSize(int texels) const {
    return config_.shadowMapLimit > 0 ? std::min(texels, config_.shadowMapLimit) : texels;
}

bool Renderer::SetShadowMapSize(int texels, std::string* error) {
    texels = limitedShadowSize(std::max(texels, 0));
    if (inFrame_ || texels == config_.shadowMapSize) return true;
    config_.shadowMapSize = texels;
    if (texels == 0) {
        shadowMap_.Create(0);  // frees the map
        return true;
    }
    if (shadowMap_.Create(texels, error)) return true;
    config_.shadowMapSize = 0;  // off, so asking for the size again tries again
    return false;
}

void Renderer::SetResolutionScale(float scale) {
    resolutionScale_ = std::clamp(scale, 0.25f, 1.0f);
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

void Renderer::DrawMesh(Primitive primitive, const glm::mat4& model, glm::vec4 color,
                        TextureHandle texture) {
    MeshDraw d;
    d.primitive = primitive;
    d.model = model;
    d.color = color;
    d.texture = texture;
    DrawMesh(d);
}

// Shadows fade out by the shadow distance, so a part whose bounds begin beyond it is never
// darkened by one.
bool Renderer::beyondShadows(const GpuMesh& mesh, const glm::mat4& model) const {
    const auto [centre, radius] = WorldBounds(mesh, model);
    return glm::length(centre - eye_) - radius > shadowDistance_;
}

void Renderer::DrawMesh(const MeshDraw& draw) {
    if (!inFrame_ || draw.color.w <= 0.0f) return;
    const GpuMesh* mesh = meshFor(draw);
    if (mesh == nullptr) return;
    MeshBatch::Look look;
    look.texture = textures_.GlName(draw.texture);
    look.detail = textures_.GlName(draw.detailTexture);
    look.color = draw.color;
    look.uvScale = draw.uvScale;
    look.unlit = draw.unlit;
    look.material = {draw.metallic, draw.roughness};
    look.emission = glm::max(draw.emission, glm::vec3(0.0f));
    look.detailScale = draw.detailScale;
    look.shadowed = !beyondShadows(*mesh, draw.model);
    if (draw.additive) {
        additive_.Add(mesh, draw.model, look);
        return;
    }
    if (draw.color.w < 1.0f) {
        const float distance = glm::length(glm::vec3(draw.model[3]) - eye_);
        translucent_.push_back({distance, mesh, draw.model, look});
        return;
    }
    opaque_.Add(mesh, draw.model, look);
    if (draw.castsShadow && config_.shadowMapSize > 0) casters_.Add(mesh, draw.model, {});
}

void Renderer::DrawLine(glm::vec3 a, glm::vec3 b, glm::vec4 color, float widthPx) {
    if (!inFrame_ || color.w <= 0.0f) return;
    lines_.Add(a, b, color, widthPx);
}

void Renderer::DrawPoints(std::span<const glm::vec3> positions, float size, glm::vec4 color) {
    if (!inFrame_) return;
    particles_.Add(positions, size, color);
}

void Renderer::DrawParticles(std::span<const Particle> particles) {
    if (!inFrame_) return;
    particles_.Add(particles);
}

void Renderer::DrawRect(const Rect& rect, glm::vec4 color, TextureHandle texture,
                        glm::vec4 uvRect) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    DrawQuad({glm::vec2(rect.x, rect.y), glm::vec2(rect.x + rect.w, rect.y),
              glm::vec2(rect.x + rect.w, rect.y + rect.h), glm::vec2(rect.x, rect.y + rect.h)},
             color, texture, uvRect);
}

void Renderer::DrawQuad(const std::array<glm::vec2, 4>& corners, glm::vec4 color,
                        TextureHandle texture, glm::vec4 uvRect) {
    if (!inFrame_ || color.w <= 0.0f) return;
    const std::uint32_t name = textures_.GlName(texture);
    ui_.Add(corners, uvRect, color, name != 0 ? name : whiteTexture_, UiBatch::Mode::Image);
    // A plain opaque quad paints exactly its colour wherever it lies.
    if (name == 0 && color.w >= 1.0f && CoversFrame(corners, width_, height_)) uiCoversView_ = true;
}

void Renderer::DrawText(std::string_view text, const Rect& rect, float pixelSize, glm::vec4 color,
                        TextAlign align, bool wrap, bool outline) {
    if (!inFrame_ || !font_ || color.w <= 0.0f || pixelSize <= 0.0f) return;
    glyphScratch_.clear();
    font_->Layout(text, rect, pixelSize, align, wrap, glyphScratch_);
    for (const GlyphQuad& g : glyphScratch_) {
        const Rect& s = g.screen;
        ui_.Add({glm::vec2(s.x, s.y), glm::vec2(s.x + s.w, s.y), glm::vec2(s.x + s.w, s.y + s.h),
                 glm::vec2(s.x, s.y + s.h)},
                g.uv, color, fontTexture_,
                outline ? UiBatch::Mode::OutlinedText : UiBatch::Mode::Text);
    }
}

glm::vec2 Renderer::MeasureText(std::string_view text, float pixelSize, float maxWidth) {
    if (!font_) return {0, 0};
    return font_->Measure(text, pixelSize, maxWidth);
}

float Renderer::FitTextSize(std::string_view text, float pixelSize, glm::vec2 box) {
    return font_ ? font_->FitSize(text, pixelSize, box) : pixelSize;
}

void Renderer::uploadFontAtlas() {
    int first = 0, last = 0;
    if (!font_ || !font_->TakeDirtyRows(first, last)) return;
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, first, Font::kAtlasSize, last - first, GL_RED, GL_UNSIGNED_BYTE,
        font_->atlasPixels().data() + static_cast<std::size_t>(first) * Font::kAtlasSize);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::EndFrame() {
    if (!inFrame_) return;
    render();
    inFrame_ = false;
    for (TextureHandle t : pendingTextures_) textures_.Release(t);
    for (MeshHandle m : pendingMeshes_) ReleaseMesh(m);
    pendingTextures_.clear();
    pendingMeshes_.clear();
    CheckGlErrors("a frame's GL calls");
}

void Renderer::render() {
    if (width_ <= 0 || height_ <= 0) return;
    const bool scaled = scaledWorld();
    const auto worldSize = [&](int full) {
        return scaled ? std::max(
                            1, static_cast<int>(static_cast<float>(full) * resolutionScale_ + 0.5f))
                      : full;
    };
    const bool toWindow = drawsToWindow();
    if (!toWindow && !target_.Resize(worldSize(width_), worldSize(height_), config_.msaaSamples))
        return;
    if (scaled && !uiTarget_.Resize(width_, height_, 0)) return;
    windowFrame_ = toWindow ? glm::ivec2(width_, height_) : glm::ivec2(0);

    stats_ = FrameStats{};
    uploadFontAtlas();
    // Under a UI that paints over the whole frame (a loading screen, a menu's backdrop) nothing
    // of the 3D view would show, so none of it is drawn, not even the sky.
    if (uiCoversView_) clearView();
    if (!casters_.empty() && !shadowMap_.valid() && !shadowMap_.Create(config_.shadowMapSize)) {
        config_.shadowMapSize = 0;  // the driver refuses the map: shadows stay off
        casters_.Clear();
    }
    opaque_.CullOutside(proj_ * view_);
    opaque_.Build(true);
    // A caster outside the light's box would be clipped anyway; leaving it out saves its
    // vertex work.
    ShadowFit fit;
    if (shadowsThisFrame()) {
        fit = FitDirectionalShadow(view_, proj_, lightDir_, shadowDistance_, shadowMap_.size());
        casters_.CullOutside(fit.viewProj);
    }
    casters_.Build(true);
    additive_.Build(true);

    passDone("prepare");
    if (uiCoversView_) {
        bindFrame();
        glClearColor(fogColor_.x, fogColor_.y, fogColor_.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        drawShadows(fit);
        passDone("shadows");
        bindFrame();
        glDepthMask(GL_TRUE);
        glClearColor(fogColor_.x, fogColor_.y, fogColor_.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawWorld();
        if (scaled) {
            target_.Resolve();
            target_.CopyTo(uiTarget_);
            uiTarget_.BindForDrawing();
        }
    }
    drawUi();
    passDone("ui");
    if (!toWindow) {
        finalTarget().Resolve();
        present();
    }
    passDone("present");

    stats_.meshes =
        opaque_.instanceCount() + static_cast<int>(translucent_.size()) + additive_.instanceCount();
    stats_.shadowCasters = casters_.instanceCount();
    stats_.glows = additive_.instanceCount();
    stats_.lines = lines_.count();
    stats_.particles = particles_.count();
    stats_.uiQuads = ui_.quadCount();
    stats_.drawCalls += opaque_.drawCalls() + translucentBatch_.drawCalls() +
                        additive_.drawCalls() + ui_.drawCalls() + (lines_.count() > 0 ? 1 : 0) +
                        (particles_.count() > 0 ? 1 : 0);
}

void Renderer::clearView() {
    opaque_.Clear();
    casters_.Clear();
    translucent_.clear();
    additive_.Clear();
    lines_.Clear();
    particles_.Clear();
}

void Renderer::drawShadows(const ShadowFit& fit) {
    if (!shadowsThisFrame()) return;
    shadowMap_.Begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces cast, so open shapes (planes) still shadow; the slope-scaled offset keeps lit
    // faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    if (Program* depth = depthProgram_.Get()) {
        depth->Use();
        depth->Set("uLightViewProj", fit.viewProj);
        casters_.DrawDepth(*depth);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.drawCalls += casters_.drawCalls();

    meshUniforms_.lightViewProj = fit.viewProj;
    meshUniforms_.shadowNormalOffset = fit.texelWorld * 1.5f;
    meshUniforms_.shadowTexel = glm::vec2(1.0f / static_cast<float>(shadowMap_.size()));
    meshUniforms_.shadowFade = glm::vec2(shadowDistance_ * 0.8f, shadowDistance_);
}

Program& Renderer::meshProgramFor(unsigned features, bool additive) {
    if (!shadowsThisFrame()) features &= ~kMeshShadowed;
    else if ((features & kMeshShadowed) != 0 && config_.softShadows) features |= kMeshSoftShadows;
    if (additive) features |= kMeshAdditive;
    std::string error;
    Program& program = meshPrograms_.Use(features, &error);
    if (!error.empty())
        std::fprintf(stderr, "drawing with the plain mesh shader: %s\n", error.c_str());
    return program;
}

bool Renderer::drawsToWindow() const {
    return !config_.keepFrame && !scaledWorld() && config_.msaaSamples == 0 && windowHasDepth_;
}

void Renderer::bindWindow() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
}

// Where the 3D view (or, under a covering UI, the whole frame) is drawn: the window itself, or
// the target of the view's size.
void Renderer::bindFrame() const {
    if (windowFrame_.x > 0) {
        bindWindow();
    } else if (uiCoversView_) {
        finalTarget().BindForDrawing();
    } else {
        target_.BindForDrawing();
    }
}

// The final target is always the frame's size, so its pixels go to the screen one for one.
void Renderer::present() {
    bindWindow();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    Program* program = presentProgram_.Get();
    if (program == nullptr) return;
    program->Use();
    program->Set("uFrame", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, finalTarget().colorTexture());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// After the opaque world, at the far plane: the depth test leaves only uncovered pixels to shade.
void Renderer::drawSky() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    Program* sky = skyProgram_.Get();
    if (sky == nullptr) return;
    const glm::mat4 viewProj = proj_ * view_;
    const glm::vec3 sunDir = -lightDir_;
    const glm::vec3 sunColor = glm::min(lightColor_, glm::vec3(1.0f));
    sky->Use();
    sky->Set("uInvViewProj", glm::inverse(viewProj));
    sky->Set("uZenith", skyColor_);
    sky->Set("uHorizon", fogColor_);
    sky->Set("uSunDir", sunDir);
    sky->Set("uSunColor", sunColor);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    drawSun(viewProj, sunDir, sunColor);
    glBindVertexArray(0);
}

// The disc fades below half a step of 8-bit colour within 0.12 radians of the sun's centre, so
// a square of directions reaching that far holds all of it.
void Renderer::drawSun(const glm::mat4& viewProj, glm::vec3 sunDir, glm::vec3 sunColor) {
    if (sunDir.y < 0.0f) return;       // set: the sky has no sun
    constexpr float kReach = 0.1257f;  // tan(0.125)
    const glm::vec3 helper =
        std::abs(sunDir.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 u = glm::normalize(glm::cross(sunDir, helper)) * kReach;
    const glm::vec3 v = glm::normalize(glm::cross(sunDir, u)) * kReach;
    // A corner behind the eye puts the sun far outside the view; it is then not drawn at all,
    // which also keeps corners at w <= 0 from the clipper.
    for (const glm::vec3 corner :
         {sunDir - u - v, sunDir + u - v, sunDir + u + v, sunDir - u + v}) {
        if ((viewProj * glm::vec4(corner, 0.0f)).w <= 0.0f) return;
    }
    Program* sun = sunProgram_.Get();
    if (sun == nullptr) return;
    sun->Use();
    sun->Set("uViewProj", viewProj);
    sun->Set("uSunDir", sunDir);
    sun->Set("uSunAxisU", u);
    sun->Set("uSunAxisV", v);
    sun->Set("uSunColor", sunColor);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDisable(GL_BLEND);
    ++stats_.drawCalls;
}

void Renderer::drawWorld() {
    const glm::mat4 viewProj = proj_ * view_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    meshUniforms_.viewProj = viewProj;
    meshUniforms_.lightDir = lightDir_;
    meshUniforms_.lightColor = lightColor_;
    meshUniforms_.ambient = ambient_;
    meshUniforms_.groundAmbient = groundAmbient_;
    meshUniforms_.exposure = exposure_;
    meshUniforms_.eye = eye_;
    meshUniforms_.fogColor = fogColor_;
    meshUniforms_.fogRange = fogRange_;
    meshPrograms_.SetUniforms(meshUniforms_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowsThisFrame() ? shadowMap_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    const auto lit = [this](unsigned features) -> Program& {
        return meshProgramFor(features, false);
    };
    opaque_.Draw(lit);
    passDone("opaque");
    drawSky();
    passDone("sky");
    glDepthMask(GL_TRUE);

    Program* line = lines_.count() > 0 ? lineProgram_.Get() : nullptr;
    if (line != nullptr) {
        glDisable(GL_CULL_FACE);
        line->Use();
        line->Set("uFogColor", fogColor_);
        const glm::ivec2 view =
            windowFrame_.x > 0 ? windowFrame_ : glm::ivec2(target_.width(), target_.height());
        lines_.Draw(*line, viewProj, eye_, fogRange_, view.x, view.y);
    }

    // Blended parts back to front, reading depth but not writing it.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!translucent_.empty()) {
        std::stable_sort(
            translucent_.begin(), translucent_.end(),
            [](const Translucent& a, const Translucent& b) { return a.distance > b.distance; });
        for (const Translucent& t : translucent_) translucentBatch_.Add(t.mesh, t.model, t.look);
        translucentBatch_.Build(false);
        glEnable(GL_CULL_FACE);
        translucentBatch_.Draw(lit);
    }
    // Glows add onto whatever is behind them, so their order does not matter; both faces show.
    if (!additive_.empty()) {
        glDisable(GL_CULL_FACE);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        additive_.Draw(
            [this](unsigned features) -> Program& { return meshProgramFor(features, true); });
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    Program* particle = particles_.count() > 0 ? particleProgram_.Get() : nullptr;
    if (particle != nullptr) {
        glDisable(GL_CULL_FACE);
        particle->Use();
        particle->Set("uViewProj", viewProj);
        // Camera axes in world space: the rows of the view matrix's rotation.
        particle->Set("uRight", glm::vec3(view_[0][0], view_[1][0], view_[2][0]));
        particle->Set("uUp", glm::vec3(view_[0][1], view_[1][1], view_[2][1]));
        particle->Set("uEye", eye_);
        particle->Set("uFogRange", fogRange_);
        particle->Set("uFogColor", fogColor_);
        particles_.Draw();
    }
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    passDone("blended");
}

void Renderer::drawUi() {
    if (ui_.quadCount() == 0) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    uiProgram_.Use();
    ui_.Draw(uiProgram_, width_, height_);
    glDisable(GL_BLEND);
}

// --- resources ---------------------------------------------------------------------------

TextureHandle Renderer::LoadTexture(const std::string& path, const TextureOptions& options,
                                    std::string* error) {
    auto image = LoadImageFile(path, error);
    if (!image) return {};
    return textures_.Create(*image, options, error);
}

TextureHandle Renderer::LoadTextureFromMemory(std::span<const std::uint8_t> bytes,
                                              const TextureOptions& options, std::string* error) {
    auto image = DecodeImage(bytes, error);
    if (!image) return {};
    return textures_.Create(*image, options, error);
}

TextureHandle Renderer::CreateTexture(const ImageRGBA& image, const TextureOptions& options,
                                      std::string* error) {
    return textures_.Create(image, options, error);
}

// A frame in progress may already refer to the texture or mesh, so releases wait for its end.
void Renderer::ReleaseTexture(TextureHandle texture) {
    if (inFrame_) {
        pendingTextures_.push_back(texture);
    } else {
        textures_.Release(texture);
    }
}

MeshHandle Renderer::CreateMesh(const MeshData& data) {
    for (std::uint32_t i : data.indices) {
        if (i >= data.vertices.size()) return {};  // would read past the vertex buffer
    }
    GpuMesh mesh = UploadMesh(data);
    if (mesh.indexCount == 0) return {};
    const std::uint32_t id = nextMeshId_++;
    meshes_.emplace(id, mesh);
    return {id};
}

void Renderer::ReleaseMesh(MeshHandle mesh) {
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

ImageRGBA Renderer::ReadPixelsRGBA() const {
    if (windowFrame_.x > 0) return ReadFramebuffer(0, windowFrame_.x, windowFrame_.y);
    return finalTarget().ReadPixels();
}

glm::ivec2 Renderer::frameSize() const {
    if (windowFrame_.x > 0) return windowFrame_;
    return {finalTarget().width(), finalTarget().height()};
}

bool Renderer::SavePng(const std::string& path, std::string* error) const {
    const ImageRGBA image = ReadPixelsRGBA();
    if (image.empty()) {
        if (error != nullptr) *error = "no frame has been drawn";
        return false;
    }
    return render::SavePng(image, path, error);
}

}  // namespace cw::render
