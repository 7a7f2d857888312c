#pragma once

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image.h>

// A PNG written by the game, as 8-bit RGBA rows from the top.
struct Screenshot {
    int w = 0, h = 0;
    std::vector<unsigned char> px;

    static Screenshot Load(const std::string& path) {
        Screenshot img;
        int n = 0;
        if (unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &n, 4)) {
            img.px.assign(data, data + static_cast<size_t>(img.w) * img.h * 4);
            stbi_image_free(data);
        }
        return img;
    }
    std::array<int, 3> at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
};

// Window runs use the X server when there is one (Xvfb in CI) and SDL's offscreen driver when
// there is none.
inline std::string WindowRunEnv() {
    return std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen";
}

// Where a test keeps a window shot: beside the executable in test-screens/, so a run leaves it to
// look at.
inline std::string ScreenshotPath(const std::string& name) {
    const auto dir = std::filesystem::path(CW_CRANEWORK_EXE).parent_path() / "test-screens";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}
