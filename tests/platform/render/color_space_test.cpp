#include "platform/render/color_space.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl_context.h"
#include "platform/render/renderer.h"

namespace cw::render {
namespace {

struct Row {
    float linear;
    float srgb;    // LinearToSrgb(linear)
    float filmic;  // ToneMapFilmic(linear)
};

// Reference values worked out from the published formulas.
constexpr Row kTable[] = {
    {0.0f, 0.0f, 0.0f},
    {0.002f, 0.02584f, 0.000496f},      // below the sRGB curve's linear toe: x * 12.92
    {0.0031308f, 0.04045f, 0.000835f},  // where the two sRGB pieces meet
    {0.18f, 0.46136f, 0.26690f},        // mid grey
    {0.5f, 0.73536f, 0.61631f},
    {1.0f, 1.0f, 0.80377f},  // the filmic shoulder keeps white below 1
    {4.0f, 1.0f, 0.97342f},
};

TEST(ColorSpace, CurvesMatchTheirReferenceValues) {
    for (const Row& r : kTable) {
        SCOPED_TRACE(r.linear);
        EXPECT_NEAR(LinearToSrgb(r.linear), r.srgb, 2e-4f);
        if (r.linear <= 1.0f) {
            EXPECT_NEAR(SrgbToLinear(r.srgb), r.linear, 2e-4f + r.linear * 1e-3f);
        }
        EXPECT_NEAR(ToneMapFilmic(r.linear), r.filmic, 2e-4f);
    }
    // Out-of-range input is clamped, never NaN or past the ends.
    EXPECT_EQ(LinearToSrgb(-1.0f), 0.0f);
    EXPECT_EQ(SrgbToLinear(2.0f), 1.0f);
    EXPECT_EQ(ToneMapFilmic(-3.0f), 0.0f);
    EXPECT_LE(ToneMapFilmic(1e6f), 1.0f);
    // Monotonic: more light is never darker.
    float last = -1.0f;
    for (float x = 0.0f; x < 20.0f; x += 0.01f) {
        const float y = LightToDisplay(x, 1.0f);
        ASSERT_GE(y, last) << x;
        last = y;
    }
}

// The mesh shader carries its own copy of the curves: a part that only emits light shows
// LightToDisplay of that light.
TEST(ColorSpace, MeshShaderWritesTheSameValues) {
    CW_REQUIRE_GL();
    std::string error;
    auto renderer = Renderer::Create({.msaaSamples = 0, .shadowMapSize = 0}, &error);
    ASSERT_NE(renderer, nullptr) << error;
    constexpr int kW = 64, kH = 16;
    const glm::vec3 eye(0, 0, -5);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(0), glm::vec3(0, 1, 0));
    const glm::mat4 proj = glm::ortho(-4.0f, 4.0f, -1.0f, 1.0f, 0.1f, 20.0f);
    const float exposure = 0.8f;
    const float lights[] = {0.02f, 0.18f, 0.5f, 1.0f, 3.0f};
    renderer->BeginFrame(kW, kH);
    renderer->SetCamera(view, proj, eye);
    renderer->SetLight({0, -1, 0}, glm::vec3(0), glm::vec3(0));
    renderer->SetGroundAmbient(glm::vec3(0));
    renderer->SetExposure(exposure);
    renderer->SetFog(glm::vec3(0.5f), 1000, 2000);
    for (int i = 0; i < 5; ++i) {
        MeshDraw d;
        d.model = glm::scale(glm::translate(glm::mat4(1.0f), {3.0f - 1.5f * i, 0, 0}),
                             glm::vec3(1.2f, 1.5f, 0.5f));
        d.color = {0, 0, 0, 1};
        d.emission = glm::vec3(lights[i], lights[i] * 0.5f, 0.0f);
        renderer->DrawMesh(d);
    }
    renderer->EndFrame();
    const ImageRGBA image = renderer->ReadPixelsRGBA();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(lights[i]);
        // The camera looks along +Z, so +X is on the left of the picture.
        const int x = static_cast<int>((1.0f - (3.0f - 1.5f * i) / 4.0f) * 0.5f * kW);
        const glm::u8vec4 p = image.At(x, kH / 2);
        const glm::vec3 want =
            LightToDisplay(glm::vec3(lights[i], lights[i] * 0.5f, 0.0f), exposure) * 255.0f;
        EXPECT_NEAR(p.x, want.x, 2.0f);
        EXPECT_NEAR(p.y, want.y, 2.0f);
        EXPECT_NEAR(p.z, want.z, 2.0f);
    }
}

}  // namespace
}  // namespace cw::render
