#include "platform/graphics/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/marker_renderer.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/model_renderer.h"
#include "platform/i18n/translator.h"
#include "platform/input/axes.h"
#include "platform/input/axis_hold_button.h"
#include "platform/input/axis_stick.h"
#include "platform/particles/particle_system.h"
#include "platform/render/glow_meshes.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

namespace cw {
namespace {

render::Rect toRender(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// The two enums list the same anchors in the same order, so the conversion is a cast.
static_assert(static_cast<int>(TextAnchor::UpperLeft) ==
                  static_cast<int>(render::TextAlign::UpperLeft) &&
              static_cast<int>(TextAnchor::MiddleCenter) ==
                  static_cast<int>(render::TextAlign::MiddleCenter) &&
              static_cast<int>(TextAnchor::LowerRight) ==
                  static_cast<int>(render::TextAlign::LowerRight));
render::TextAlign toRender(TextAnchor a) {
    return static_cast<render::TextAlign>(static_cast<int>(a));
}

Color scaleRgb(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Held by a finger, or its axis driven its way by any other source (keys, a pilot).
bool HeldItsWay(World& world, const AxisHoldButton& hold) {
    if (hold.held()) return true;
    const float v = world.GetSystem<Axes>().Get(hold.axis);
    return hold.value != 0 && v * hold.value > 0;
}

}  // namespace

void SceneRenderer::Draw(World& world, int widthPx, int heightPx, World* overlay) {
    const Vec2 screen{static_cast<float>(widthPx), static_cast<float>(heightPx)};
    world.GetSystem<UiSystem>().SetScreenSize(screen);
    applyQuality(world);
    renderer_.BeginFrame(widthPx, heightPx);
    drawWorld(world,
              heightPx > 0 ? static_cast<float>(widthPx) / static_cast<float>(heightPx) : 1.0f);
    drawUi(world);
    if (overlay) {
        overlay->GetSystem<UiSystem>().SetScreenSize(screen);
        drawUi(*overlay);
    }
    renderer_.EndFrame();
}

void SceneRenderer::applyQuality(World& world) {
    Context::Scope inWorld(world.context());
    const PlayerSettings& settings = PlayerSettings::Current();
    if (governedScale_ > 0.0f) renderer_.SetResolutionScale(governedScale_);
    if (settings.version() == appliedSettings_) return;
    appliedSettings_ = settings.version();
    const int shadowSize =
        settings.On(Setting::Shadows) ? settings.Get(Setting::ShadowResolution) : 0;
    std::string error;
    if (!renderer_.SetShadowMapSize(shadowSize, &error)) Log::Write("Shadows are off: " + error);
    if (governedScale_ <= 0.0f)
        renderer_.SetResolutionScale(settings.Fraction(Setting::ResolutionScale));
}

void SceneRenderer::drawWorld(World& world, float aspect) {
    if (Camera* best = Camera::Drawing(world)) {
        renderer_.SetCamera(best->ViewMatrix(), best->ProjectionMatrix(aspect),
                            best->transform()->position());
        renderer_.SetSkyColor(Vec3(best->backgroundColor));
    } else {
        // No camera in the scene: look at the origin from above and behind.
        const Vec3 eye(0, 12, -22);
        renderer_.SetCamera(glm::lookAt(eye, Vec3(0, 1, 0), Vec3(0, 1, 0)),
                            glm::perspective(glm::radians(60.0f), aspect, 0.3f, 1000.0f), eye);
    }
    for (Light* l : world.FindObjectsOfType<Light>()) {
        if (!l->isActiveAndEnabled()) continue;
        renderer_.SetLight(l->transform()->forward(), Vec3(l->color) * l->intensity,
                           Vec3(l->ambient));
        renderer_.SetGroundAmbient(Vec3(l->groundAmbient));
        renderer_.SetExposure(l->exposure);
        renderer_.SetFog(Vec3(l->fogColor), l->fogStart, l->fogEnd);
        break;
    }
    const double seconds = world.clock().unscaledTime;
    for (MeshRenderer* m : world.FindObjectsOfType<MeshRenderer>()) {
        if (!m->isActiveAndEnabled()) continue;
        if (const auto* marker = dynamic_cast<const MarkerRenderer*>(m)) {
            drawMarker(*marker, seconds);
            continue;
        }
        render::MeshDraw d;
        d.primitive = static_cast<render::Primitive>(static_cast<int>(m->mesh));
        d.model = m->transform()->localToWorldMatrix() * glm::translate(Mat4(1.0f), m->center) *
                  glm::scale(Mat4(1.0f), m->size);
        d.color = m->color;
        d.castsShadow = m->castShadows;
        d.unlit = m->unlit;
        d.emission = Vec3(m->emission);
        if (!m->texture.empty()) {
            const bool tiled = m->tile.x > 0 || m->tile.y > 0;
            d.texture = texture(m->texture.path, tiled);
            if (tiled) {
                // Across the top face: world size over the metres one repeat covers.
                const Vec3 scale = m->transform()->lossyScale() * m->size;
                d.uvScale = {m->tile.x > 0 ? std::abs(scale.x) / m->tile.x : 1.0f,
                             m->tile.y > 0 ? std::abs(scale.z) / m->tile.y : 1.0f};
            }
        }
        if (!m->detail.empty() && m->detailTile > 0) {
            d.detailTexture = texture(m->detail.path, true);
            d.detailScale = 1.0f / m->detailTile;
        }
        renderer_.DrawMesh(d);
    }
    for (ModelRenderer* m : world.FindObjectsOfType<ModelRenderer>()) {
        if (!m->isActiveAndEnabled()) continue;
        const Mat4 model = m->transform()->localToWorldMatrix();
        const render::TextureHandle detail = m->detail.empty() || m->detailTile <= 0
                                                 ? render::TextureHandle{}
                                                 : texture(m->detail.path, true);
        for (const ModelUploads::Part& part : models_.Parts(dataDir_, *m)) {
            render::MeshDraw d;
            d.mesh = part.mesh;
            d.model = model;
            d.color = part.color;
            d.texture = part.texture;
            d.metallic = part.metallic;
            d.roughness = part.roughness;
            d.emission = part.emission;
            d.detailTexture = detail;
            if (m->detailTile > 0) d.detailScale = 1.0f / m->detailTile;
            d.castsShadow = m->castShadows;
            renderer_.DrawMesh(d);
        }
    }
    particles_.clear();
    for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled()) continue;
        for (const Particle& p : ps->particles()) {
            // Fade out over the last fifth of a particle's life.
            const float left = p.lifetime > 0 ? 1 - p.age / p.lifetime : 1;
            Color c = p.color;
            c.a *= std::clamp(left * 5, 0.0f, 1.0f);
            particles_.push_back(render::Particle{p.position, p.size, c});
        }
    }
    if (!particles_.empty()) renderer_.DrawParticles(particles_);
}

void SceneRenderer::drawMarker(const MarkerRenderer& m, double seconds) {
    const bool round = m.mesh == MeshShape::Cylinder || m.mesh == MeshShape::Sphere ||
                       m.mesh == MeshShape::Capsule;
    const int k = round ? 1 : 0;
    if (!glowWall_[k].valid()) {
        glowWall_[k] = renderer_.CreateMesh(render::MakeGlowWall(round));
        glowFloor_[k] = renderer_.CreateMesh(render::MakeGlowFloor(round));
    }
    const float glow = m.Glow(seconds);
    const Mat4 base = m.transform()->localToWorldMatrix() * glm::translate(Mat4(1.0f), m.center);
    render::MeshDraw d;
    d.unlit = true;
    d.additive = true;
    d.castsShadow = false;
    d.color = {m.color.r, m.color.g, m.color.b, glow};
    // The floor sits a hair above the ground so it is not lost in it.
    d.mesh = glowFloor_[k];
    d.model = base * glm::translate(Mat4(1.0f), Vec3(0, 0.02f, 0)) *
              glm::scale(Mat4(1.0f), {m.size.x, 1.0f, m.size.z});
    renderer_.DrawMesh(d);
    d.mesh = glowWall_[k];
    d.model = base * glm::scale(Mat4(1.0f), {m.size.x, std::max(m.height, 0.0f), m.size.z});
    d.color.a = glow * 0.8f;
    renderer_.DrawMesh(d);
    if (!m.beacon) return;
    // A beam of a fifth of the footprint rising far above it, and a lamp at its foot that
    // blinks once a second.
    const Vec3 world = m.transform()->position() + Vec3(0, m.center.y, 0);
    const float width = std::max(0.4f, 0.2f * std::min(m.size.x, m.size.z));
    d.mesh = glowWall_[1];
    d.model = glm::translate(Mat4(1.0f), world) *
              glm::scale(Mat4(1.0f), {width, std::max(m.beaconHeight, 0.0f), width});
    d.color.a = glow * 0.5f;
    renderer_.DrawMesh(d);
    const double blink = seconds - std::floor(seconds);
    if (blink < 0.5) {
        d.mesh = {};
        d.primitive = render::Primitive::Sphere;
        d.model = glm::translate(Mat4(1.0f), world + Vec3(0, 0.35f, 0)) *
                  glm::scale(Mat4(1.0f), Vec3(width * 0.9f));
        d.color = {std::min(1.0f, m.color.r + 0.5f), std::min(1.0f, m.color.g + 0.5f),
                   std::min(1.0f, m.color.b + 0.5f), 1.0f};
        renderer_.DrawMesh(d);
    }
}

void SceneRenderer::drawUi(World& world) {
    UiSystem& ui = world.GetSystem<UiSystem>();
    for (Graphic* g : ui.DrawOrder()) drawGraphic(world, *g);
    // The button that Enter would click wears a frame, so keys and pads can see where they are.
    if (GameObject* focus = ui.Focused()) {
        const Rect r = ui.ScreenRect(*focus);
        const float w = std::max(3.0f, 6.0f * ui.CanvasScale(*focus));
        const Color c{1.0f, 1.0f, 1.0f, 0.95f * ui.GroupAlpha(*focus)};
        renderer_.DrawRect(toRender({r.x - w, r.y - w, r.width + 2 * w, w}), c);
        renderer_.DrawRect(toRender({r.x - w, r.y + r.height, r.width + 2 * w, w}), c);
        renderer_.DrawRect(toRender({r.x - w, r.y, w, r.height}), c);
        renderer_.DrawRect(toRender({r.x + r.width, r.y, w, r.height}), c);
    }
}

void SceneRenderer::drawGraphic(World& world, Graphic& g) {
    const UiSystem& ui = world.GetSystem<UiSystem>();
    GameObject& o = *g.gameObject();
    const Rect r = ui.ScreenRect(o);
    const float alpha = ui.GroupAlpha(o);
    Color color = g.color;
    color.a *= alpha;
    if (color.a <= 0.001f) return;

    if (auto* text = dynamic_cast<Text*>(&g)) {
        // Font sizes are in canvas units, like every other length of the UI.
        const float scale = ui.CanvasScale(o);
        float size = static_cast<float>(text->fontSize) * scale;
        const std::string shown = text->Shown(world.context().Get<Translator>());
        if (text->bestFit) size = renderer_.FitTextSize(shown, size, {r.width, r.height});
        renderer_.DrawText(shown, toRender(r), size, color, toRender(text->alignment), true,
                           text->outline);
        return;
    }
    if (auto* button = o.GetComponent<Button>()) {
        // Disabled buttons are dimmed and faded, pressed ones darkened.
        if (!button->interactable) {
            color = scaleRgb(color, 0.55f);
            color.a *= 0.7f;
        } else if (button->pressed()) {
            color = scaleRgb(color, 0.75f);
        }
    }
    if (ui.lightHeldControls)
        if (auto* hold = o.GetComponent<AxisHoldButton>(); hold && HeldItsWay(world, *hold))
            color = {color.r + (1 - color.r) * 0.8f, color.g + (1 - color.g) * 0.6f, color.b * 0.3f,
                     std::max(color.a, 0.9f * alpha)};
    render::TextureHandle tex;
    if (auto* raw = dynamic_cast<RawImage*>(&g)) {
        const bool runtime = !raw->runtimeImage().empty() || !raw->runtimePixels().empty();
        tex = !runtime ? (raw->texture.empty() ? tex : texture(raw->texture.path))
                       : runtimeTexture(*raw);
    } else if (auto* img = dynamic_cast<Image*>(&g)) {
        if (!img->sprite.empty()) tex = texture(img->sprite.path);
        if (img->fillAmount < 1) {
            Rect filled = r;
            filled.width *= std::clamp(img->fillAmount, 0.0f, 1.0f);
            renderer_.DrawRect(toRender(filled), color, tex,
                               {0, 0, std::clamp(img->fillAmount, 0.0f, 1.0f), 1});
            return;
        }
    }
    renderer_.DrawRect(toRender(r), color, tex);

    // Controls draw their moving part over their background.
    if (auto* slider = o.GetComponent<Slider>()) {
        const float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
        const float knob = r.height;
        renderer_.DrawRect({r.x + t * (r.width - knob), r.y, knob, knob}, {1, 1, 1, 0.9f * alpha});
    } else if (auto* stick = o.GetComponent<AxisStick>()) {
        const float k = std::min(r.width, r.height) * 0.4f;
        const Vec2 c = r.center() + Vec2(stick->knob().x, -stick->knob().y) * (r.width * 0.3f);
        renderer_.DrawRect({c.x - k / 2, c.y - k / 2, k, k}, {1, 1, 1, 0.85f * alpha});
    }
}

render::TextureHandle SceneRenderer::texture(const std::string& assetPath, bool repeat) {
    auto& cache = repeat ? repeating_ : textures_;
    auto it = cache.find(assetPath);
    if (it != cache.end()) return it->second;
    render::TextureOptions options;
    options.repeat = repeat;
    render::TextureHandle h = renderer_.LoadTexture(dataDir_ + "/" + assetPath, options);
    cache.emplace(assetPath, h);  // a failed load is remembered as invalid, not retried
    return h;
}

render::TextureHandle SceneRenderer::runtimeTexture(const RawImage& image) {
    Runtime& slot = runtime_[&image];
    if (slot.version != image.runtimeImageVersion()) {
        if (slot.handle.valid()) renderer_.ReleaseTexture(slot.handle);
        if (!image.runtimePixels().empty()) {
            slot.handle = renderer_.CreateTexture(image.runtimePixels());
        } else {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.runtimeImage().data());
            slot.handle = renderer_.LoadTextureFromMemory({bytes, image.runtimeImage().size()});
        }
        slot.version = image.runtimeImageVersion();
    }
    return slot.handle;
}

}  // namespace cw
