#pragma once

// Engine-internal: the renderer's GL textures and image decoding.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/render/render_types.h"

namespace cw::render {

// Largest side accepted from a file or a download. Checked from the header before decoding, so
// a hostile image cannot make us allocate gigabytes.
inline constexpr int kMaxImageSide = 8192;

// PNG or JPEG bytes to RGBA. nullopt with a reason in *error for anything else.
std::optional<ImageRGBA> DecodeImage(std::span<const std::uint8_t> bytes,
                                     std::string* error = nullptr);
std::optional<ImageRGBA> LoadImageFile(const std::string& path, std::string* error = nullptr);

struct TextureOptions {
    bool repeat = false;   // wrap instead of clamping (tiled ground, walls)
    bool mipmaps = true;   // smooth when drawn small
    bool nearest = false;  // no filtering (pixel art, test patterns)
};

// GL textures behind TextureHandle ids. Needs a current GL context for every call.
class TextureStore {
public:
    TextureStore() = default;
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    TextureHandle Create(const ImageRGBA& image, const TextureOptions& options,
                         std::string* error = nullptr);
    // Single-channel texture (font atlas); sampled as red.
    TextureHandle CreateAlpha(int width, int height, const std::uint8_t* pixels);
    // Unknown or already released handles are ignored.
    void Release(TextureHandle handle);
    // 0 for handles this store does not hold.
    std::uint32_t GlName(TextureHandle handle) const;
    std::size_t size() const { return names_.size(); }
    void Clear();
    // Whether mipmapped textures made from now on blend between their two nearest levels
    // (smoother into the distance) or read only the nearer one (half the texel reads).
    void SetBlendMipLevels(bool blend) { blendMipLevels_ = blend; }

private:
    TextureHandle add(std::uint32_t glName, int width, int height);

    std::unordered_map<std::uint32_t, std::uint32_t> names_;  // handle id -> GL name
    std::uint32_t nextId_ = 1;
    bool blendMipLevels_ = true;
};

}  // namespace cw::render
