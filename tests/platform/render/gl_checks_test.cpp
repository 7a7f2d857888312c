#include "platform/render/gl_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl.h"
#include "platform/render/gl_context.h"

namespace cw::render {
namespace {

// A build with CW_GL_CHECKS (`make sanitize`) stops at a failing GL call and says which error;
// other builds leave the context unwatched.
TEST(GlChecks, AFailingCallAbortsTheRunOnlyInAChecksBuild) {
    CW_REQUIRE_GL();
    EXPECT_EQ(testing::SharedWindow()->glCallsChecked(), GlChecksBuilt());
    if (!GlChecksBuilt()) GTEST_SKIP() << "built without CW_GL_CHECKS";
    // The child starts afresh rather than forking a process that holds a GL context.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            glBindTexture(GL_FRAMEBUFFER, 0);  // not a texture target
        },
        "GL check: .*GL_INVALID_ENUM");
    // A context without debug output is checked at the end of each frame.
    EXPECT_DEATH(
        {
            glDisable(GL_DEBUG_OUTPUT);
            glBindTexture(GL_FRAMEBUFFER, 0);
            CheckGlErrors("the test's wrong call");
        },
        "GL check: GL_INVALID_ENUM after the test's wrong call");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace cw::render
