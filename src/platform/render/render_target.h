#pragma once

// Engine-internal: the renderer's framebuffer.

#include <cstdint>
#include <string>

#include "platform/render/render_types.h"

namespace cw::render {

// The framebuffer a frame is drawn into: multisampled when asked, resolved into a plain RGBA8
// colour buffer that stays readable after the frame is shown. Drawing offscreen keeps screenshots
// independent of whether the window is visible, hidden or has no desktop at all.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Reallocates only when the size or the sample count changes. False (with *error) when the
    // driver rejects the framebuffer.
    bool Resize(int width, int height, int samples, std::string* error = nullptr);
    void BindForDrawing() const;
    // Multisampled colour into the readable buffer; a no-op without multisampling.
    void Resolve() const;
    // The resolved frame as a texture, for showing it on the screen.
    std::uint32_t colorTexture() const { return resolveColor_; }
    // Copies the resolved frame over the whole of `other`, scaled to its size.
    void CopyTo(const RenderTarget& other) const;
    ImageRGBA ReadPixels() const;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    void destroy();

    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    std::uint32_t msaaFbo_ = 0;
    std::uint32_t msaaColor_ = 0;
    std::uint32_t msaaDepth_ = 0;
    std::uint32_t resolveFbo_ = 0;
    std::uint32_t resolveColor_ = 0;
    std::uint32_t resolveDepth_ = 0;
};

}  // namespace cw::render
