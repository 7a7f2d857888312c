/*
 * Checks the light's view-projection from FitDirectionalShadow by pushing world points through it
 * with LightNdc. The tests cover three needs: the visible range up to the shadow distance is
 * inside the map, camera movement shifts the map by whole texels, and a vertical light still gives
 * finite numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/shadow_map.h"

namespace cw::render {
namespace {

// The direction the light travels, so subtracting it from a point moves towards the sun.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.3f, -1.0f, -0.2f));
const glm::mat4 kProj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1000.0f);

glm::vec3 LightNdc(const ShadowFit& fit, glm::vec3 p) {
    const glm::vec4 c = fit.viewProj * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}

TEST(ShadowFit, CoversTheViewUpToTheShadowDistance) {
    const glm::vec3 eye(0, 10, -20);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    const ShadowFit fit = FitDirectionalShadow(view, kProj, kLight, 50.0f, 2048);
    const glm::mat4 invView = glm::inverse(view);
    const glm::mat4 invProj = glm::inverse(kProj);
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        for (float y : {-1.0f, 0.0f, 1.0f}) {
            // A ray through the screen point, sampled from the near plane out to 50 m deep.
            glm::vec4 far = invProj * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 dir = glm::vec3(far) / far.w;
            for (float depth : {0.1f, 5.0f, 25.0f, 49.9f}) {
                // View space looks along -z, so dir.z is negative and the factor is positive; the
                // scaled point has z = -depth exactly. Depth is thus measured along the view axis,
                // not along the ray.
                const glm::vec3 pView = dir * (depth / -dir.z);
                const glm::vec3 world = glm::vec3(invView * glm::vec4(pView, 1.0f));
                const glm::vec3 ndc = LightNdc(fit, world);
                SCOPED_TRACE(testing::Message() << x << "," << y << " at " << depth);
                EXPECT_LE(std::abs(ndc.x), 1.0f);
                EXPECT_LE(std::abs(ndc.y), 1.0f);
                EXPECT_LE(std::abs(ndc.z), 1.0f);
                // A caster 100 m up towards the sun still lands in the depth range.
                EXPECT_GE(LightNdc(fit, world - kLight * 100.0f).z, -1.0f);
            }
        }
    }
    EXPECT_GT(fit.texelWorld, 0.0f);
}

TEST(ShadowFit, MovesInWholeTexelsSoEdgesDoNotCrawl) {
    const int size = 1024;
    auto originTexel = [&](glm::vec3 eye) {
        const glm::mat4 view =
            glm::lookAt(eye, eye + glm::vec3(0.2f, -0.5f, 1.0f), glm::vec3(0, 1, 0));
        const ShadowFit fit = FitDirectionalShadow(view, kProj, kLight, 40.0f, size);
        // Two NDC units span size texels, so multiplying by 512 gives the world origin's place in
        // texels.
        return glm::vec2(LightNdc(fit, glm::vec3(0, 0, 0))) * (size * 0.5f);
    };
    const glm::vec2 a = originTexel({3.0f, 8.0f, -15.0f});
    for (float step : {0.013f, 0.21f, 1.7f}) {
        const glm::vec2 b = originTexel({3.0f + step, 8.0f, -15.0f + step * 0.5f});
        const glm::vec2 d = b - a;
        // The camera moves without turning, so the world must shift by whole texels: 3.01 passes,
        // 3.4 does not.
        EXPECT_NEAR(d.x, std::round(d.x), 2e-2f) << step;
        EXPECT_NEAR(d.y, std::round(d.y), 2e-2f) << step;
    }
}

TEST(ShadowFit, StraightDownLightStillGivesAValidFit) {
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 30, 0.1f), glm::vec3(0), glm::vec3(0, 1, 0));
    // The light is parallel to the y axis, so a light view built with y as its up vector would get
    // a zero cross product and NaNs.
    const ShadowFit fit = FitDirectionalShadow(view, kProj, glm::vec3(0, -1, 0), 30.0f, 512);
    const glm::vec3 ndc = LightNdc(fit, glm::vec3(0));
    EXPECT_TRUE(std::isfinite(ndc.x) && std::isfinite(ndc.y) && std::isfinite(ndc.z));
    EXPECT_LE(std::abs(ndc.x), 1.0f);
    EXPECT_LE(std::abs(ndc.z), 1.0f);
}

}  // namespace
}  // namespace cw::render
