#include "platform/audio/alsa_messages.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/context.h"
#include "platform/core/log.h"

namespace cw {
namespace {

// ALSA's complaint about a device that does not exist is a line of the game's log, not a line
// on standard error.
TEST(AlsaMessages, GoToTheLogOfTheCallersContext) {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) GTEST_SKIP() << "no ALSA library here";
    using Open = int (*)(void**, const char*, int, int);
    auto open = reinterpret_cast<Open>(dlsym(alsa, "snd_pcm_open"));
    ASSERT_NE(open, nullptr);

    Context context;
    Context::Scope scope(context);
    LogCapture log(context);
    RouteAlsaMessagesToLog();
    testing::internal::CaptureStderr();
    void* pcm = nullptr;
    EXPECT_LT(open(&pcm, "no_such_device_here", 0, 0), 0);
    const std::string stderrText = testing::internal::GetCapturedStderr();

    EXPECT_EQ(stderrText, "");
    bool found = false;
    for (const std::string& line : log.lines())
        found = found || (line.rfind("ALSA: ", 0) == 0 &&
                          line.find("no_such_device_here") != std::string::npos);
    EXPECT_TRUE(found) << "log has " << log.lines().size() << " lines";
    dlclose(alsa);
}

}  // namespace
}  // namespace cw
