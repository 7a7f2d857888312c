#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>

#include "platform/render/screenshot.h"
#include "platform/render/textures.h"
#include "support/temp_dir.h"

namespace cw::render {
namespace {

ImageRGBA Pattern(int w, int h) {
    ImageRGBA image{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.pixels.insert(
                image.pixels.end(),
                {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 90),
                 static_cast<std::uint8_t>(200 - x * 10), static_cast<std::uint8_t>(255 - y)});
        }
    }
    return image;
}

TEST(ImageCodec, PngRoundTripsExactly) {
    const ImageRGBA image = Pattern(5, 3);
    const std::vector<std::uint8_t> png = EncodePng(image);
    ASSERT_FALSE(png.empty());
    std::string error;
    const auto decoded = DecodeImage(png, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    EXPECT_EQ(decoded->pixels, image.pixels);
    EXPECT_EQ(decoded->At(4, 2), image.At(4, 2));
}

TEST(ImageCodec, DecodesJpeg) {
    ImageRGBA image{16, 16, {}};
    for (int i = 0; i < 16 * 16; ++i) image.pixels.insert(image.pixels.end(), {200, 40, 30, 255});
    std::vector<std::uint8_t> jpeg;
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
            out->insert(out->end(), static_cast<std::uint8_t*>(data),
                        static_cast<std::uint8_t*>(data) + size);
        },
        &jpeg, 16, 16, 4, image.pixels.data(), 95);
    const auto decoded = DecodeImage(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 16);
    const glm::u8vec4 p = decoded->At(8, 8);
    EXPECT_NEAR(p.x, 200, 6);
    EXPECT_NEAR(p.y, 40, 6);
    EXPECT_EQ(p.w, 255);
}

TEST(ImageCodec, RejectsDataThatIsNotAnImage) {
    const std::vector<std::uint8_t> png = EncodePng(Pattern(4, 4));
    const std::vector<std::uint8_t> cases[] = {
        {},
        {'<', 'h', 't', 'm', 'l', '>', 'n', 'o', 't', ' ', 'f', 'o', 'u', 'n', 'd'},
        std::vector<std::uint8_t>(png.begin(), png.begin() + 40),  // cut off mid-file
    };
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_FALSE(DecodeImage(bytes, &error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(ImageCodec, RefusesHugeDimensionsBeforeDecoding) {
    std::vector<std::uint8_t> png = EncodePng(Pattern(4, 4));
    // IHDR width and height (big-endian) follow the 8-byte signature and the chunk header.
    const std::uint32_t side = 100000;
    for (int field : {16, 20}) {
        png[field] = static_cast<std::uint8_t>(side >> 24);
        png[field + 1] = static_cast<std::uint8_t>(side >> 16);
        png[field + 2] = static_cast<std::uint8_t>(side >> 8);
        png[field + 3] = static_cast<std::uint8_t>(side);
    }
    std::string error;
    EXPECT_FALSE(DecodeImage(png, &error));
    EXPECT_FALSE(error.empty());
}

TEST(ImageCodec, MissingFileNamesThePath) {
    std::string error;
    EXPECT_FALSE(LoadImageFile("/nonexistent/picture.png", &error));
    EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos) << error;
}

TEST(ImageCodec, SavesAndLoadsAFile) {
    TempDir tmp;
    const std::string path = tmp.file("roundtrip.png");
    const ImageRGBA image = Pattern(3, 7);
    std::string error;
    ASSERT_TRUE(SavePng(image, path, &error)) << error;
    const auto loaded = LoadImageFile(path, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->pixels, image.pixels);
    std::filesystem::remove(path);
    EXPECT_FALSE(SavePng(image, "/nonexistent/dir/shot.png", &error));
    EXPECT_FALSE(SavePng(ImageRGBA{}, path, &error));
}

TEST(ImageCodec, FlipRowsReversesRowOrder) {
    ImageRGBA image = Pattern(2, 3);
    const glm::u8vec4 top = image.At(1, 0), bottom = image.At(1, 2), middle = image.At(0, 1);
    FlipRows(image);
    EXPECT_EQ(image.At(1, 2), top);
    EXPECT_EQ(image.At(1, 0), bottom);
    EXPECT_EQ(image.At(0, 1), middle);
}

}  // namespace
}  // namespace cw::render
