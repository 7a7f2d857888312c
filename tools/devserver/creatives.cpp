#include "creatives.h"

#include "video_creative.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace devserver {
namespace {

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// Diagonal stripes in the test ad's colours, so a screenshot shows plainly where it sits.
std::string StripedPng(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &pixels[static_cast<std::size_t>((y * width + x) * 3)];
            const bool stripe = ((x + y) / 16) % 2 == 0;
            p[0] = stripe ? 230 : 40;
            p[1] = stripe ? 60 : 40;
            p[2] = stripe ? 160 : 60;
        }
    std::string png;
    stbi_write_png_to_func(&Append, &png, width, height, 3, pixels.data(), width * 3);
    return png;
}

}  // namespace

std::optional<std::string> Creative(const std::string& name) {
    if (name == "banner.png") return StripedPng(320, 50);
    if (name == "interstitial.png") return StripedPng(320, 480);
    if (name == "not-an-image.png") return std::string("this is not a picture\n");
    if (name == "video.mp4") {
        const std::string& video = StripedVideo(5);
        if (!video.empty()) return video;
        return std::nullopt;
    }
    if (name == "not-a-video.mp4") return std::string("this is not a film\n");
    return std::nullopt;
}

}  // namespace devserver
