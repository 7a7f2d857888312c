#include "platform/render/textures.h"

#include <stb_image.h>
#include "platform/render/gl.h"

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/gl_objects.h"

namespace cw::render {
namespace {

// Bigger than any sane picture; a file past this is not read into memory at all.
constexpr std::uintmax_t kMaxImageFileBytes = 256u * 1024u * 1024u;

void SetError(std::string* error, std::string what) {
    if (error != nullptr) *error = std::move(what);
}

}  // namespace

std::optional<ImageRGBA> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "image data is empty");
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        SetError(error, "image data is too large");
        return std::nullopt;
    }
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &w, &h, &channels) == 0) {
        SetError(error, std::string("not a PNG or JPEG image: ") + stbi_failure_reason());
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        SetError(error, "image is " + std::to_string(w) + "x" + std::to_string(h) +
                            ", larger than " + std::to_string(kMaxImageSide) + " per side");
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (pixels == nullptr) {
        SetError(error, std::string("cannot decode image: ") + stbi_failure_reason());
        return std::nullopt;
    }
    ImageRGBA image;
    image.width = w;
    image.height = h;
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<ImageRGBA> LoadImageFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        SetError(error, "cannot open image file " + path);
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxImageFileBytes) {
        SetError(error, "image file " + path + " is too large");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        SetError(error, "cannot read image file " + path);
        return std::nullopt;
    }
    std::string reason;
    auto image = DecodeImage(bytes, &reason);
    if (!image) SetError(error, path + ": " + reason);
    return image;
}

TextureStore::~TextureStore() { Clear(); }

TextureHandle TextureStore::Create(const ImageRGBA& image, const TextureOptions& options,
                                   std::string* error) {
    if (image.empty() ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        SetError(error, "image has no pixels");
        return {};
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (image.width > maxSize || image.height > maxSize) {
        SetError(error, "image is larger than the GPU's " + std::to_string(maxSize) + " pixels");
        return {};
    }
    const Sampling mipmapped =
        blendMipLevels_ ? Sampling::LinearMipmapped : Sampling::LinearNearestMip;
    const Sampling sampling = options.nearest   ? Sampling::Nearest
                              : options.mipmaps ? mipmapped
                                                : Sampling::Linear;
    const std::uint32_t name = MakeTexture(Texels::Rgba8, image.width, image.height,
                                           image.pixels.data(), sampling, options.repeat);
    return add(name, image.width, image.height);
}

TextureHandle TextureStore::CreateAlpha(int width, int height, const std::uint8_t* pixels) {
    if (width <= 0 || height <= 0 || pixels == nullptr) return {};
    return add(MakeTexture(Texels::Red8, width, height, pixels, Sampling::Linear), width, height);
}

TextureHandle TextureStore::add(std::uint32_t glName, int width, int height) {
    const std::uint32_t id = nextId_++;
    names_[id] = glName;
    return {id, width, height};
}

void TextureStore::Release(TextureHandle handle) {
    auto it = names_.find(handle.id);
    if (it == names_.end()) return;
    GLuint name = it->second;
    glDeleteTextures(1, &name);
    names_.erase(it);
}

std::uint32_t TextureStore::GlName(TextureHandle handle) const {
    auto it = names_.find(handle.id);
    return it == names_.end() ? 0 : it->second;
}

void TextureStore::Clear() {
    for (auto& [id, name] : names_) {
        GLuint n = name;
        glDeleteTextures(1, &n);
    }
    names_.clear();
}

}  // namespace cw::render
