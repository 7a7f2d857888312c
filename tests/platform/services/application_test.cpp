/*
 * Checks the quit and busy flags behind Application's static calls, made while the calling thread
 * is inside a Context entered through Context::Scope.
 */
#include "platform/services/application.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/context.h"

namespace cw {
namespace {

TEST(Application, QuitFromAnotherThreadIsSeenUntilReset) {
    Context session;
    Context::Scope inSession(session);
    // A worker thread enters the session it works for.
    std::thread([&session] {
        Context::Scope inWorker(session);
        // The join that follows makes sure this call has finished before the main thread reads the
        // flag.
        Application::Quit();
    }).join();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(Application::QuitRequested());  // reading does not consume it
    Application::ResetQuit();
    EXPECT_FALSE(Application::QuitRequested());
}

TEST(Application, BusyIndicatorIsIndependentOfQuit) {
    Context session;
    Context::Scope inSession(session);
    // Busy is set first, so a shared flag would show up as a quit request.
    Application::SetBusy(true);
    EXPECT_TRUE(Application::IsBusy());
    EXPECT_FALSE(Application::QuitRequested());
    Application::SetBusy(false);
    EXPECT_FALSE(Application::IsBusy());
}

}  // namespace
}  // namespace cw
