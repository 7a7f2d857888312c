#include "platform/audio/alsa_messages.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/core/log.h"
#endif

namespace cw {

#ifndef __EMSCRIPTEN__
namespace {

// ALSA's snd_lib_error_handler_t, declared here so the build needs no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetHandler = int (*)(AlsaErrorHandler);

void OnAlsaMessage(const char* /*file*/, int /*line*/, const char* function, int /*err*/,
                   const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Write(std::string("ALSA: ") + (function ? function : "") + (function ? ": " : "") + text);
}

}  // namespace

void RouteAlsaMessagesToLog() {
    // Kept loaded: the sound library opens the same one, and the handler must outlive it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&OnAlsaMessage);
}
#else
void RouteAlsaMessagesToLog() {}
#endif

}  // namespace cw
