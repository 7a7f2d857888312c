// The cheap ways of drawing the sky and many copies of one part must give the picture the
// plain ways give: the sky against its formula worked out for every pixel, copies drawn as
// instances of one draw against the same parts drawn as meshes of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/render/gl_context.h"
#include "platform/render/meshes.h"
#include "platform/render/renderer.h"

namespace cw::render {
namespace {

struct Difference {
    int largest = 0;
    int over = 0;  // pixels differing by more than the tolerance asked for
};

Difference Compare(const ImageRGBA& a, const ImageRGBA& b, int tolerance) {
    Difference d;
    for (std::size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4) {
        int pixel = 0;
        for (int c = 0; c < 3; ++c)
            pixel = std::max(pixel, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        d.largest = std::max(d.largest, pixel);
        if (pixel > tolerance) ++d.over;
    }
    return d;
}

// The sky as a single full-screen shader once worked it out at every pixel, in display colour.
glm::vec3 SkyFormula(glm::vec3 ray, glm::vec3 zenith, glm::vec3 horizon, glm::vec3 sunDir,
                     glm::vec3 sunColor) {
    const glm::vec3 dir = glm::normalize(ray);
    const float up = dir.y;
    const glm::vec3 sky = glm::mix(horizon, zenith, std::sqrt(std::clamp(up, 0.0f, 1.0f)));
    const glm::vec3 below = glm::mix(horizon, horizon * 0.8f, std::clamp(-up * 4.0f, 0.0f, 1.0f));
    glm::vec3 c = up >= 0.0f ? sky : below;
    const float sun = std::max(glm::dot(dir, sunDir), 0.0f) * (sunDir.y >= 0.0f ? 1.0f : 0.0f);
    c += sunColor * (std::pow(sun, 896.0f) * 0.9f + std::pow(sun, 16.0f) * 0.12f);
    return glm::min(c, glm::vec3(1.0f));
}

class SkyAndCopies : public ::testing::Test {
protected:
    void SetUp() override { CW_REQUIRE_GL(); }

    static std::unique_ptr<Renderer> Make(const RendererConfig& config) {
        std::string error;
        auto renderer = Renderer::Create(config, &error);
        EXPECT_NE(renderer, nullptr) << error;
        return renderer;
    }
};

// At the game's own frame size, with the horizon and the sun in view: cells of the sky's grid
// are widest there, and the sun's disc is drawn apart from the rest.
TEST_F(SkyAndCopies, SkyMatchesItsFormulaAtEveryPixel) {
    auto renderer = Make({.msaaSamples = 0, .shadowMapSize = 0});
    ASSERT_NE(renderer, nullptr);
    constexpr int kW = 1280, kH = 720;
    const glm::vec3 eye(0, 2, 0);
    const glm::mat4 view = glm::lookAt(eye, eye + glm::vec3(0.0f, 0.3f, 1.0f), {0, 1, 0});
    const glm::mat4 proj = glm::perspective(glm::radians(50.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
    const glm::vec3 zenith(0.3f, 0.55f, 0.85f), horizon(0.78f, 0.85f, 0.92f);
    const glm::vec3 lightDir = glm::normalize(glm::vec3(0.3f, -0.5f, -0.8f));
    renderer->BeginFrame(kW, kH);
    renderer->SetCamera(view, proj, eye);
    renderer->SetSkyColor(zenith);
    renderer->SetFog(horizon, 100.0f, 600.0f);
    renderer->SetLight(lightDir, {1, 1, 1}, {0.4f, 0.4f, 0.4f});
    renderer->EndFrame();
    const ImageRGBA frame = renderer->ReadPixelsRGBA();
    ASSERT_EQ(frame.width, kW);

    ImageRGBA expected{kW, kH, std::vector<std::uint8_t>(frame.pixels.size(), 255)};
    const glm::mat4 inverse = glm::inverse(proj * view);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const glm::vec2 ndc((x + 0.5f) / kW * 2 - 1, 1 - (y + 0.5f) / kH * 2);
            const glm::vec4 n = inverse * glm::vec4(ndc, -1, 1);
            const glm::vec4 f = inverse * glm::vec4(ndc, 1, 1);
            const glm::vec3 c = SkyFormula(glm::vec3(f) / f.w - glm::vec3(n) / n.w, zenith, horizon,
                                           -lightDir, glm::vec3(1.0f));
            std::uint8_t* p = &expected.pixels[(static_cast<std::size_t>(y) * kW + x) * 4];
            for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::lround(c[i] * 255));
        }
    }
    // The sun's centre is in view and bright.
    const glm::vec4 sun = proj * view * glm::vec4(-lightDir, 0.0f);
    const int sx = static_cast<int>((sun.x / sun.w + 1) * 0.5f * kW);
    const int sy = static_cast<int>((1 - sun.y / sun.w) * 0.5f * kH);
    ASSERT_TRUE(sx > 0 && sx < kW && sy > 0 && sy < kH);
    EXPECT_GE(frame.At(sx, sy).x, 250);
    const Difference d = Compare(frame, expected, 2);
    EXPECT_LE(d.largest, 4);
    EXPECT_LE(d.over, kW * kH / 1000) << "largest difference " << d.largest;
}

// Copies of one primitive share a draw, each an instance; the same parts as meshes of their own
// take a draw each. Turned, stretched, mirrored, coloured and tiled differently, lit and
// shadowed, both frames must be the same picture.
TEST_F(SkyAndCopies, CopiesInOneDrawLookLikeSeparateParts) {
    auto renderer = Make({});
    ASSERT_NE(renderer, nullptr);
    ImageRGBA checker{8, 8, {}};
    for (int i = 0; i < 64; ++i) {
        const std::uint8_t v = ((i % 8) / 2 + (i / 16)) % 2 == 0 ? 255 : 90;
        checker.pixels.insert(checker.pixels.end(), {v, v, v, 255});
    }
    const TextureHandle texture =
        renderer->CreateTexture(checker, {.repeat = true, .nearest = true});
    std::vector<MeshHandle> own;
    constexpr int kCopies = 12;
    for (int i = 0; i < kCopies; ++i) own.push_back(renderer->CreateMesh(MakeBox()));

    const glm::vec3 eye(0, 5, -9);
    const glm::mat4 view = glm::lookAt(eye, {0, 0.5f, 0}, {0, 1, 0});
    const glm::mat4 proj = glm::perspective(glm::radians(50.0f), 16.0f / 9.0f, 0.1f, 200.0f);
    const auto frame = [&](bool shared) {
        renderer->BeginFrame(320, 180);
        renderer->SetCamera(view, proj, eye);
        renderer->SetLight(glm::normalize(glm::vec3(0.5f, -1.0f, 0.3f)), {1, 1, 1},
                           {0.3f, 0.3f, 0.3f});
        renderer->DrawMesh(Primitive::Plane, glm::scale(glm::mat4(1.0f), {30, 1, 30}),
                           {0.7f, 0.7f, 0.65f, 1});
        for (int i = 0; i < kCopies; ++i) {
            MeshDraw d;
            if (!shared) d.mesh = own[static_cast<std::size_t>(i)];
            const float x = -5.0f + static_cast<float>(i % 6) * 2.0f;
            const float z = i < 6 ? -1.0f : 1.5f;
            // The second row is mirrored: its faces wind the other way round.
            const glm::vec3 scale(0.6f + 0.1f * static_cast<float>(i % 3), 1.0f + 0.2f * (i % 2),
                                  i < 6 ? 0.8f : -0.8f);
            d.model = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {x, 0.6f, z}),
                                             glm::radians(25.0f * static_cast<float>(i)),
                                             glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f))),
                                 scale);
            d.color = {0.3f + 0.05f * static_cast<float>(i), 0.8f - 0.04f * static_cast<float>(i),
                       0.4f, 1};
            d.texture = texture;
            d.uvScale = {1.0f + static_cast<float>(i % 4), 2.0f};
            renderer->DrawMesh(d);
        }
        renderer->EndFrame();
        return std::pair(renderer->ReadPixelsRGBA(), renderer->stats().drawCalls);
    };
    const auto [separate, separateCalls] = frame(false);
    const auto [together, togetherCalls] = frame(true);
    EXPECT_LT(togetherCalls, separateCalls);
    EXPECT_EQ(renderer->stats().meshes, kCopies + 1);
    const Difference d = Compare(together, separate, 3);
    EXPECT_LE(d.over, 20) << "largest difference " << d.largest;
}

}  // namespace
}  // namespace cw::render
