#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace cw {

class HttpClient;

// Bounds on a picture fetched from an address nobody here controls.
struct ImageLimits {
    std::size_t maxBytes = 2 * 1024 * 1024;
    int maxSide = 2048;  // pixels, checked from the header before decoding
    int timeoutSeconds = 10;
};

struct DownloadedImage {
    bool ok = false;
    std::string bytes;  // the PNG or JPEG file as downloaded, for RawImage::SetRuntimeImage
    int width = 0, height = 0;
    std::string error;  // empty when ok; otherwise one line fit for the log
};

// Downloads a PNG or JPEG picture over http or https and checks that it decodes within
// `limits`. Any other address, status, size or content ends with ok false and an error. Like
// HttpClient::Get, `done` always runs later, inside a Pump(), even for a refused address.
// Returns the request id, for HttpClient::Cancel.
int DownloadImage(HttpClient& http, const std::string& url, const ImageLimits& limits,
                  std::function<void(const DownloadedImage&)> done);

// The check DownloadImage applies to a body; exposed for the fuzz target and tests.
DownloadedImage CheckImage(std::string bytes, const ImageLimits& limits);

}  // namespace cw
