#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include <stb_image.h>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    std::array<int, 3> at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
};

Image load(const std::string& path) {
    Image img;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &n, 4);
    if (data) {
        img.px.assign(data, data + static_cast<size_t>(img.w) * img.h * 4);
        stbi_image_free(data);
    }
    return img;
}

// Under Xvfb the real X server is used; with no display at all, SDL's offscreen driver.
std::string displayEnv() { return std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen"; }

}  // namespace

TEST(WindowE2E, DemoSceneScreenshotShowsTheSiteAndTheControlsWhereTheyBelong) {
    TempDir tmp;
    const std::string png = tmp.file("demo.png");
    const GameRun r = RunGame("--scene Demo --seconds 1 --width 1280 --height 720 --screenshot " + png +
                                  " --save-dir " + tmp.file("s"),
                              displayEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Image img = load(png);
    ASSERT_EQ(img.w, 1280);
    ASSERT_EQ(img.h, 720);

    // Not blank: a lit scene has many colours.
    std::set<int> colours;
    for (int y = 0; y < img.h; y += 8)
        for (int x = 0; x < img.w; x += 8) {
            const auto c = img.at(x, y);
            colours.insert(c[0] << 16 | c[1] << 8 | c[2]);
        }
    EXPECT_GT(colours.size(), 200u);

    // The orange STOP button sits at the right of the bottom panel: reference (1720, 930) of
    // 1920×1080 is (1147, 620) at 1280×720; sample its upper-left part, clear of the label.
    const auto stop = img.at(1147 - 70, 620 - 40);
    EXPECT_GT(stop[0], 200);
    EXPECT_NEAR(stop[1], 153, 30);
    EXPECT_LT(stop[2], 60);
    // The blue hold buttons at the bottom left.
    const auto left = img.at(100 - 50, 620 - 40);
    EXPECT_LT(left[0], 90);
    EXPECT_GT(left[2], 180);
    // The sky at the top centre, above the title.
    const auto sky = img.at(200, 5);
    EXPECT_GT(sky[2], sky[0]);
}
