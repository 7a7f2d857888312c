#include "platform/render/shaders.h"

#include <gtest/gtest.h>

#include "platform/render/gl_context.h"

namespace cw::render {
namespace {

constexpr std::string_view kVertex = "void main() { gl_Position = vec4(0.0); }\n";
constexpr std::string_view kFragment =
    "layout(location = 0) out vec4 c;\nvoid main() { c = vec4(1.0); }\n";

// Built on the first ask and then the same program; one that does not build is told once, not
// on every frame, and is never handed out.
TEST(LazyProgram, BuildsOnceWhenFirstAskedAndABrokenOneIsToldOnce) {
    CW_REQUIRE_GL();
    LazyProgram good("plain", kVertex, kFragment);
    Program* first = good.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->valid());
    EXPECT_EQ(good.Get(), first);

    LazyProgram broken("broken", kVertex, "void main() { not glsl }\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(broken.Get(), nullptr);
    EXPECT_EQ(broken.Get(), nullptr);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("drawing without the broken pass: broken fragment shader"),
              std::string::npos)
        << told;
    EXPECT_EQ(told.find("drawing without", 1), std::string::npos) << told;
}

}  // namespace
}  // namespace cw::render
