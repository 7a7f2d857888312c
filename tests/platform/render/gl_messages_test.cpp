#include "platform/render/gl_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl.h"
#include "platform/render/gl_checks.h"
#include "platform/render/gl_context.h"

namespace cw::render {
namespace {

struct Lines {
    LogSinks log;
    std::vector<std::string> lines;
    Lines() {
        log.AddSink([this](std::string_view line) { lines.emplace_back(line); });
    }
};

// The driver's word on a wrong call reaches the log as one line of its own, and a driver that
// keeps talking is cut off with one line saying so.
TEST(GlMessageLog, TheDriversMessagesBecomeBoundedLogLines) {
    CW_REQUIRE_GL();
    if (GlChecksBuilt()) GTEST_SKIP() << "the checks build stops at a wrong call instead";
    Lines out;
    {
        GlMessageLog messages(out.log);
        if (!messages.Install()) GTEST_SKIP() << "this context has no debug output";
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        glBindTexture(GL_FRAMEBUFFER, 0);  // not a texture target
        glGetError();
        ASSERT_EQ(out.lines.size(), 1u);
        EXPECT_EQ(out.lines[0].rfind("GL high error: ", 0), 0u) << out.lines[0];
        EXPECT_EQ(out.lines[0].find('\n'), std::string::npos);

        for (int i = 0; i < GlMessageLog::kMaxLines + 10; ++i) glBindTexture(GL_FRAMEBUFFER, 0);
        glGetError();
        glDisable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    }
    ASSERT_EQ(out.lines.size(), static_cast<size_t>(GlMessageLog::kMaxLines) + 1);
    EXPECT_EQ(out.lines.back(), "GL: more driver messages than 50; the rest are not logged");
    // Taken off again: the context's later faults are no one's lines.
    glBindTexture(GL_FRAMEBUFFER, 0);
    glGetError();
    EXPECT_EQ(out.lines.size(), static_cast<size_t>(GlMessageLog::kMaxLines) + 1);
}

}  // namespace
}  // namespace cw::render
