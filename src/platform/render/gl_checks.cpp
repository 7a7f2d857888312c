#include "platform/render/gl_checks.h"

#include <cstdio>
#include <cstdlib>

#include "platform/render/gl.h"

namespace cw::render {
namespace {

[[maybe_unused]] const char* ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        default: return "an unknown GL error";
    }
}

#if defined(CW_GL_CHECKS) && !defined(__EMSCRIPTEN__)
// Called inside the failing call (synchronous output), so the abort's stack shows the caller.
// Only API errors stop the run: a shader that does not compile is reported by the renderer
// itself, and performance notes are no faults.
void GLAPIENTRY OnDebugMessage(GLenum source, GLenum type, GLuint id, GLenum /*severity*/,
                               GLsizei /*length*/, const GLchar* message, const void* /*user*/) {
    if (source != GL_DEBUG_SOURCE_API || type != GL_DEBUG_TYPE_ERROR) return;
    std::fprintf(stderr, "GL check: %s (debug message %u)\n", message, id);
    std::fflush(stderr);
    std::abort();
}
#endif

}  // namespace

bool GlChecksBuilt() {
#ifdef CW_GL_CHECKS
    return true;
#else
    return false;
#endif
}

GlChecks InstallGlChecks() {
#if !defined(CW_GL_CHECKS)
    return GlChecks::Off;
#elif defined(__EMSCRIPTEN__)
    return GlChecks::ErrorAtFrameEnd;
#else
    if (epoxy_gl_version() < 43 && !epoxy_has_gl_extension("GL_KHR_debug"))
        return GlChecks::ErrorAtFrameEnd;
    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(OnDebugMessage, nullptr);
    return GlChecks::DebugOutput;
#endif
}

void CheckGlErrors([[maybe_unused]] const char* where) {
#ifdef CW_GL_CHECKS
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    std::fprintf(stderr, "GL check: %s after %s\n", ErrorName(error), where);
    std::fflush(stderr);
    std::abort();
#endif
}

}  // namespace cw::render
