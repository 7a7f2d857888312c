#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/line_batch.h"
#include "platform/render/mesh_batch.h"
#include "platform/render/mesh_programs.h"
#include "platform/render/meshes.h"
#include "platform/render/particle_batch.h"
#include "platform/render/render_target.h"
#include "platform/render/render_types.h"
#include "platform/render/shaders.h"
#include "platform/render/shadow_map.h"
#include "platform/render/text.h"
#include "platform/render/textures.h"
#include "platform/render/ui_batch.h"

namespace cw::render {

// What the renderer starts with. Shadow size and resolution scale can change later, between
// frames (SetShadowMapSize, SetResolutionScale), as the quality settings do.
struct RendererConfig {
    int msaaSamples = 4;       // 0 = no multisampling
    int shadowMapSize = 2048;  // texels per side; 0 = no shadows
    // The largest shadow map made, whatever size is asked for; 0 = no limit but the driver's.
    int shadowMapLimit = 0;
    // Shadow edges filtered over 3x3 texels rather than 2x2: smoother, and four times the
    // shadow map reads for every shadowed pixel.
    bool softShadows = true;
    // Mipmapped textures blend between their two nearest levels; without it they read only the
    // nearer one, half the texel reads at the price of a visible step where the level changes.
    bool blendMipLevels = true;
    std::string fontPath = kDefaultFontPath;
    // Each frame is kept as an image of its own, which ReadPixelsRGBA and SavePng read at any
    // time, and copied to the window. Without it a frame at full resolution scale and without
    // multisampling is drawn straight into the window (one with a depth buffer), which spares a
    // software rasteriser the copy (~10 ms of its first frame, a full-screen pass of every
    // other); the frame can then be read back only until the window's next swap.
    bool keepFrame = true;
};

// A mesh made with Renderer::CreateMesh. Ids are never reused.
struct MeshHandle {
    std::uint32_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const MeshHandle&) const = default;
};

// Roughness whose highlight matches the fixed one of plain primitives (an exponent of 48).
inline constexpr float kPaintedRoughness = 0.4472136f;

// Everything DrawMesh can say about one part.
struct MeshDraw {
    Primitive primitive = Primitive::Box;
    MeshHandle mesh;  // drawn instead of `primitive` when valid
    glm::mat4 model{1.0f};
    // Display colour. Alpha below 1 is drawn blended after the opaque world, back to front,
    // and casts no shadow (zones, glass).
    glm::vec4 color{1.0f};
    TextureHandle texture;    // multiplies the colour
    glm::vec2 uvScale{1.0f};  // tiles a repeating texture across a scaled part
    // A second, grey picture laid across the world's XZ plane at `detailScale` repeats per metre
    // (and a broad patchiness at a fourteenth of that), so a tiled ground does not repeat.
    TextureHandle detailTexture;
    float detailScale = 0.25f;
    bool castsShadow = true;
    bool unlit = false;  // flat colour, no light or shadow (markers, arrows)
    // Light the part gives off itself, linear (beacons, lamps); lit parts only.
    glm::vec3 emission{0.0f};
    // Added onto what is behind it, after everything else of the world, in any order, without
    // writing depth or casting shadow: glows (zone markers, beacon beams). Use with `unlit`;
    // alpha scales the glow.
    bool additive = false;
    // Metal-roughness material as glTF has it. The default roughness gives the highlight every
    // painted primitive had before models had materials.
    float metallic = 0.0f;
    float roughness = kPaintedRoughness;
};

// Counts for the last frame drawn.
struct FrameStats {
    int meshes = 0;
    int shadowCasters = 0;
    int glows = 0;  // additive draws (markers, beams)
    int lines = 0;
    int particles = 0;
    int uiQuads = 0;
    int drawCalls = 0;
};

// Draws one frame at a time from plain data: a sky, lit and shadowed meshes with fog, ropes,
// particles, then a screen-space UI of rectangles, images and text. Calls between BeginFrame
// and EndFrame only record; EndFrame draws everything, keeps the image for ReadPixelsRGBA and
// copies it to the default framebuffer (the window), or draws it there straight (keepFrame). Needs
// the GL context that was current when it was created; one renderer per context.
class Renderer {
public:
    // nullptr with a reason in *error when shaders, framebuffers or the font cannot be set up.
    static std::unique_ptr<Renderer> Create(const RendererConfig& config = {},
                                            std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // --- frame ---------------------------------------------------------------------------
    // Size in pixels: the window's drawable size. A zero or negative size (a minimised window)
    // makes the frame a no-op and keeps the last image.
    void BeginFrame(int widthPx, int heightPx);
    void SetCamera(const glm::mat4& view, const glm::mat4& proj, glm::vec3 eye);
    // `direction` is the way the light travels (from the sun towards the ground). Light and
    // ambient colours are linear intensities; 1 is full strength.
    void SetLight(glm::vec3 direction, glm::vec3 color, glm::vec3 ambient);
    // Ambient light from below (the ground's bounce); faces blend from `ambient` facing up to
    // this facing down.
    void SetGroundAmbient(glm::vec3 ambient);
    // Scales linear light before the filmic curve (color_space.h).
    void SetExposure(float exposure);
    // Linear fog by distance from the eye; the fog colour is also the sky at the horizon.
    void SetFog(glm::vec3 color, float start, float end);
    void SetSkyColor(glm::vec3 zenith);
    // How far in front of the camera shadows reach (metres).
    void SetShadowDistance(float metres);
    // Quality, changeable between frames (not between BeginFrame and EndFrame). A new shadow
    // map size (at most the config's limit) makes a new map; 0 turns shadows off. False (with
    // *error) when the driver refuses the map, which leaves shadows off.
    bool SetShadowMapSize(int texels, std::string* error = nullptr);
    // The map's size, or the size it will be made at for the first frame with shadow casters.
    int shadowMapSize() const {
        return shadowMap_.valid() ? shadowMap_.size() : config_.shadowMapSize;
    }
    // The 3D view is drawn at this fraction of the frame's pixels per side (clamped to
    // [0.25, 1]) and scaled up; the UI is always drawn at full resolution.
    void SetResolutionScale(float scale);
    float resolutionScale() const { return resolutionScale_; }

    void DrawMesh(Primitive primitive, const glm::mat4& model, glm::vec4 color,
                  TextureHandle texture = {});
    void DrawMesh(const MeshDraw& draw);
    void DrawLine(glm::vec3 a, glm::vec3 b, glm::vec4 color, float widthPx = 2.0f);
    // Particles of one size and colour; `size` is the diameter in metres.
    void DrawPoints(std::span<const glm::vec3> positions, float size, glm::vec4 color);
    void DrawParticles(std::span<const Particle> particles);

    // UI, in screen pixels from the top-left, painted in call order over the 3D scene.
    // uvRect = (u0, v0, u1, v1) of the texture, (0, 0) being the image's top-left corner.
    void DrawRect(const Rect& rect, glm::vec4 color, TextureHandle texture = {},
                  glm::vec4 uvRect = {0, 0, 1, 1});
    // Any quad (rotated or skewed widgets); corners clockwise on screen from the top-left.
    void DrawQuad(const std::array<glm::vec2, 4>& corners, glm::vec4 color,
                  TextureHandle texture = {}, glm::vec4 uvRect = {0, 0, 1, 1});
    // `pixelSize` is the em size. Wraps at the rect's width when `wrap`; overflows rather than
    // cutting when the text does not fit. With `outline` the letters get a dark rim.
    void DrawText(std::string_view text, const Rect& rect, float pixelSize, glm::vec4 color,
                  TextAlign align = TextAlign::UpperLeft, bool wrap = true, bool outline = false);
    // Size the text would take; maxWidth > 0 wraps as DrawText does in a rect that wide.
    glm::vec2 MeasureText(std::string_view text, float pixelSize, float maxWidth = 0.0f);
    // The largest size up to `pixelSize` at which the wrapped text fits `box` (Font::FitSize).
    float FitTextSize(std::string_view text, float pixelSize, glm::vec2 box);

    void EndFrame();

    // --- resources -----------------------------------------------------------------------
    // Invalid handle with a reason in *error when the file or bytes are not a usable PNG/JPEG.
    TextureHandle LoadTexture(const std::string& path, const TextureOptions& options = {},
                              std::string* error = nullptr);
    TextureHandle LoadTextureFromMemory(std::span<const std::uint8_t> bytes,
                                        const TextureOptions& options = {},
                                        std::string* error = nullptr);
    TextureHandle CreateTexture(const ImageRGBA& image, const TextureOptions& options = {},
                                std::string* error = nullptr);
    // Safe mid-frame: the release takes effect when the frame ends.
    void ReleaseTexture(TextureHandle texture);
    std::size_t textureCount() const { return textures_.size(); }

    MeshHandle CreateMesh(const MeshData& data);
    void ReleaseMesh(MeshHandle mesh);

    // --- profiling -----------------------------------------------------------------------
    // Called as each part of a frame has been issued, with its name: "prepare" (culling,
    // batching, uploads), "shadows", "opaque" (the clear and the opaque world), "sky", "blended"
    // (ropes, glass, glows, particles), "ui", "present"; under a UI that covers the whole frame,
    // only "prepare", "ui" and "present". An observer that waits for the GPU (glFinish) splits
    // the frame's time among its parts; none is set by default.
    void SetPassObserver(std::function<void(std::string_view pass)> observer) {
        passObserver_ = std::move(observer);
    }

    // --- the last frame ------------------------------------------------------------------
    ImageRGBA ReadPixelsRGBA() const;
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    const FrameStats& stats() const { return stats_; }
    glm::ivec2 frameSize() const;

private:
    struct Translucent {
        float distance;
        const GpuMesh* mesh;
        glm::mat4 model;
        MeshBatch::Look look;
    };

    Renderer();
    bool scaledWorld() const { return resolutionScale_ < 1.0f; }
    const RenderTarget& finalTarget() const { return scaledWorld() ? uiTarget_ : target_; }
    bool init(const RendererConfig& config, std::string* error);
    const GpuMesh* meshFor(const MeshDraw& draw) const;
    bool beyondShadows(const GpuMesh& mesh, const glm::mat4& model) const;
    void render();
    void uploadFontAtlas();
    void clearView();  // drops the 3D view's draws of this frame
    void drawSky();
    void drawSun(const glm::mat4& viewProj, glm::vec3 sunDir, glm::vec3 sunColor);
    int limitedShadowSize(int texels) const;  // the size asked for, within the config's limit
    // Whether this frame draws shadows: a map, and casters left after culling to its box.
    bool shadowsThisFrame() const { return shadowMap_.valid() && !casters_.empty(); }
    void drawShadows(const ShadowFit& fit);
    void drawWorld();
    // The mesh program for a group's features in this frame's lighting; glows when `additive`.
    Program& meshProgramFor(unsigned features, bool additive);
    void drawUi();
    bool drawsToWindow() const;
    void bindWindow() const;
    void bindFrame() const;
    void present();
    void passDone(std::string_view pass) const {
        if (passObserver_) passObserver_(pass);
    }

    RendererConfig config_;
    MeshPrograms meshPrograms_;
    MeshUniforms meshUniforms_;  // this frame's, filled in by the shadow and world passes
    LazyProgram depthProgram_, skyProgram_, sunProgram_, lineProgram_, particleProgram_,
        presentProgram_;
    Program uiProgram_;
    std::array<GpuMesh, kPrimitiveCount> primitives_{};
    std::unordered_map<std::uint32_t, GpuMesh> meshes_;
    std::uint32_t nextMeshId_ = 1;
    TextureStore textures_;
    std::uint32_t whiteTexture_ = 0;
    std::uint32_t fontTexture_ = 0;
    std::uint32_t emptyVao_ = 0;
    std::unique_ptr<Font> font_;
    std::vector<GlyphQuad> glyphScratch_;
    RenderTarget target_;    // the 3D view, and the UI too at full resolution scale
    RenderTarget uiTarget_;  // full size, for the UI over a 3D view drawn smaller
    ShadowMap shadowMap_;
    bool windowHasDepth_ = false;
    glm::ivec2 windowFrame_{0};  // the last frame's size when it went straight to the window
    float resolutionScale_ = 1.0f;

    MeshBatch opaque_, casters_, translucentBatch_, additive_;
    std::vector<Translucent> translucent_;
    LineBatch lines_;
    ParticleBatch particles_;
    UiBatch ui_;
    std::vector<TextureHandle> pendingTextures_;
    std::vector<MeshHandle> pendingMeshes_;

    // Frame state; the settings persist from frame to frame.
    bool inFrame_ = false;
    bool uiCoversView_ = false;  // a plain opaque UI quad over the whole frame
    int width_ = 0, height_ = 0;
    glm::mat4 view_{1.0f};
    glm::mat4 proj_{1.0f};
    glm::vec3 eye_{0.0f};
    glm::vec3 lightDir_ = glm::normalize(glm::vec3(-0.35f, -1.0f, -0.45f));
    glm::vec3 lightColor_{1.0f, 0.96f, 0.88f};
    glm::vec3 ambient_{0.38f, 0.42f, 0.48f};
    glm::vec3 groundAmbient_{0.24f, 0.22f, 0.2f};
    float exposure_ = 1.0f;
    glm::vec3 fogColor_{0.78f, 0.85f, 0.92f};
    glm::vec2 fogRange_{120.0f, 600.0f};
    glm::vec3 skyColor_{0.36f, 0.58f, 0.86f};
    float shadowDistance_ = 60.0f;
    FrameStats stats_;
    std::function<void(std::string_view)> passObserver_;
};

}  // namespace cw::render
