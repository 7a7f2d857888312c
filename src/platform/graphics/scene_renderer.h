#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/world.h"
#include "platform/graphics/model_uploads.h"
#include "platform/render/renderer.h"

namespace cw {

class Graphic;
class MarkerRenderer;

// Draws a world through the renderer: the highest-depth enabled camera, the sun, every mesh
// renderer, ropes and particles that systems hand over, then every canvas in sorting order.
// The player's graphics settings (shadows, shadow map size, resolution scale) reach the renderer
// at the start of the first frame after they change.
class SceneRenderer {
public:
    SceneRenderer(render::Renderer& renderer, std::string dataDir)
        : renderer_(renderer), dataDir_(std::move(dataDir)), models_(renderer) {}

    // `overlay`, when given, has its canvases drawn over the world's (a bar of the runner's
    // own, kept out of the world it shows).
    void Draw(World& world, int widthPx, int heightPx, World* overlay = nullptr);
    // From the next frame on, the 3D view is drawn at this scale per side instead of the
    // player's setting, which the caller keeps as its upper limit (ResolutionGovernor).
    void SetGovernedResolution(float scale) { governedScale_ = scale; }

private:
    // The player's graphics settings, passed on when they changed.
    void applyQuality(World& world);
    void drawWorld(World& world, float aspect);
    void drawUi(World& world);
    void drawGraphic(World& world, Graphic& g);
    void drawMarker(const MarkerRenderer& m, double seconds);
    // Surfaces and the detail layer repeat; pictures on the UI are clamped at their edges.
    render::TextureHandle texture(const std::string& assetPath, bool repeat = false);
    render::TextureHandle runtimeTexture(const class RawImage& image);

    render::Renderer& renderer_;
    std::string dataDir_;
    std::unordered_map<std::string, render::TextureHandle> textures_, repeating_;
    ModelUploads models_;
    struct Runtime {
        unsigned long long version = 0;
        render::TextureHandle handle;
    };
    std::unordered_map<const void*, Runtime> runtime_;
    std::vector<render::Particle> particles_;  // reused from frame to frame
    unsigned long long appliedSettings_ = 0;   // settings version last passed on
    float governedScale_ = 0.0f;               // 0: the setting's scale
    // Glow shapes for markers, made on first use: round and square walls and floors.
    render::MeshHandle glowWall_[2], glowFloor_[2];
};

}  // namespace cw
