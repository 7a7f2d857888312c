#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/render_types.h"

namespace cw::render {

// Reads a framebuffer's colour into a top-to-bottom image. Needs a current GL context.
ImageRGBA ReadFramebuffer(std::uint32_t framebuffer, int width, int height);

// Reverses the row order in place (GL's bottom-up rows against the images' top-down ones).
void FlipRows(ImageRGBA& image);

// PNG bytes of the image; empty when the image is empty or encoding fails.
std::vector<std::uint8_t> EncodePng(const ImageRGBA& image);

// Writes the image as a PNG file. False with a reason in *error.
bool SavePng(const ImageRGBA& image, const std::string& path, std::string* error = nullptr);

}  // namespace cw::render
