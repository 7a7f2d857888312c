#include "platform/render/screenshot.h"

#include <stb_image_write.h>
#include "platform/render/gl.h"

#include <cstring>
#include <fstream>

namespace cw::render {

ImageRGBA ReadFramebuffer(std::uint32_t framebuffer, int width, int height) {
    ImageRGBA image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    FlipRows(image);
    return image;
}

void FlipRows(ImageRGBA& image) {
    if (image.empty()) return;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* a = &image.pixels[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &image.pixels[static_cast<std::size_t>(image.height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

std::vector<std::uint8_t> EncodePng(const ImageRGBA& image) {
    std::vector<std::uint8_t> out;
    if (image.empty() ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        return out;
    }
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    if (stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0) {
        out.clear();
    }
    return out;
}

bool SavePng(const ImageRGBA& image, const std::string& path, std::string* error) {
    const std::vector<std::uint8_t> png = EncodePng(image);
    if (png.empty()) {
        if (error != nullptr) *error = "no image to save";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        if (error != nullptr) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace cw::render
