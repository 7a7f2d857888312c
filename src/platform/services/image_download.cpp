#include "platform/services/image_download.h"

#include <stb_image.h>

#include <span>

#include "platform/render/textures.h"
#include "platform/services/http_client.h"

namespace cw {
namespace {

bool HasHttpScheme(const std::string& url) {
    auto starts = [&url](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

bool IsPngOrJpeg(const std::string& b) {
    const bool png = b.size() >= 8 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
    const bool jpeg = b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF &&
                      static_cast<unsigned char>(b[1]) == 0xD8 &&
                      static_cast<unsigned char>(b[2]) == 0xFF;
    return png || jpeg;
}

DownloadedImage Failed(std::string error) {
    DownloadedImage image;
    image.error = std::move(error);
    return image;
}

}  // namespace

DownloadedImage CheckImage(std::string bytes, const ImageLimits& limits) {
    if (bytes.size() > limits.maxBytes)
        return Failed("picture larger than " + std::to_string(limits.maxBytes) + " bytes");
    if (!IsPngOrJpeg(bytes)) return Failed("not a PNG or JPEG picture");
    int w = 0, h = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels))
        return Failed("unreadable picture header");
    if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide)
        return Failed("picture is " + std::to_string(w) + "x" + std::to_string(h) + ", more than " +
                      std::to_string(limits.maxSide) + " per side");
    // Decoding once here means a damaged body fails now, not later as a blank texture.
    std::string why;
    const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (!render::DecodeImage(std::span<const std::uint8_t>(begin, bytes.size()), &why))
        return Failed(why);
    DownloadedImage image;
    image.ok = true;
    image.width = w;
    image.height = h;
    image.bytes = std::move(bytes);
    return image;
}

int DownloadImage(HttpClient& http, const std::string& url, const ImageLimits& limits,
                  std::function<void(const DownloadedImage&)> done) {
    HttpOptions options;
    options.maxBytes = limits.maxBytes;
    options.timeoutSeconds = limits.timeoutSeconds;
    if (!HasHttpScheme(url)) {
        // Through the client anyway, so the answer comes later like every other.
        return http.Get("", options, [done = std::move(done)](const HttpResult&) {
            done(Failed("only http and https pictures are downloaded"));
        });
    }
    return http.Get(url, options, [done = std::move(done), limits](const HttpResult& result) {
        if (!result.ok) {
            done(Failed(result.error));
            return;
        }
        done(CheckImage(result.body, limits));
    });
}

}  // namespace cw
