#include "platform/render/gl_messages.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/gl.h"

namespace cw::render {
namespace {

#ifndef __EMSCRIPTEN__
const char* SeverityName(GLenum severity) {
    switch (severity) {
        case GL_DEBUG_SEVERITY_HIGH: return "high";
        case GL_DEBUG_SEVERITY_MEDIUM: return "medium";
        case GL_DEBUG_SEVERITY_LOW: return "low";
        default: return "note";
    }
}

const char* TypeName(GLenum type) {
    switch (type) {
        case GL_DEBUG_TYPE_ERROR: return "error";
        case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR: return "deprecated";
        case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR: return "undefined behaviour";
        case GL_DEBUG_TYPE_PORTABILITY: return "portability";
        case GL_DEBUG_TYPE_PERFORMANCE: return "performance";
        default: return "message";
    }
}

// May be called on a driver thread: the log is thread-safe.
void GLAPIENTRY OnMessage(GLenum /*source*/, GLenum type, GLuint /*id*/, GLenum severity,
                          GLsizei length, const GLchar* message, const void* user) {
    const_cast<GlMessageLog*>(static_cast<const GlMessageLog*>(user))
        ->Write(severity, type, message, length);
}
#endif

}  // namespace

GlMessageLog::~GlMessageLog() {
#ifndef __EMSCRIPTEN__
    if (installed_) glDebugMessageCallback(nullptr, nullptr);
#endif
}

bool GlMessageLog::Install() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (epoxy_gl_version() < 43 && !epoxy_has_gl_extension("GL_KHR_debug")) return false;
    glDebugMessageCallback(OnMessage, this);
    // Notifications (buffer placed in video memory and the like) are no news to a player.
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DEBUG_SEVERITY_NOTIFICATION, 0, nullptr,
                          GL_FALSE);
    glEnable(GL_DEBUG_OUTPUT);
    installed_ = true;
    return true;
#endif
}

void GlMessageLog::Write([[maybe_unused]] unsigned severity, [[maybe_unused]] unsigned type,
                         const char* message, int length) {
#ifndef __EMSCRIPTEN__
    const int line = lines_.fetch_add(1);
    if (line > kMaxLines) return;
    if (line == kMaxLines) {
        log_.Write("GL: more driver messages than " + std::to_string(kMaxLines) +
                   "; the rest are not logged");
        return;
    }
    std::string text =
        length >= 0 ? std::string(message, static_cast<size_t>(length)) : std::string(message);
    // One message, one line.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    log_.Write(std::string("GL ") + SeverityName(severity) + " " + TypeName(type) + ": " + text);
#else
    (void)message;
    (void)length;
#endif
}

}  // namespace cw::render
