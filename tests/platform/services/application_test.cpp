#include "platform/services/application.h"

#include <gtest/gtest.h>

#include <thread>

namespace cw {
namespace {

TEST(Application, QuitFromAnotherThreadIsSeenUntilReset) {
    Application::ResetQuit();
    std::thread([] { Application::Quit(); }).join();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(Application::QuitRequested());  // reading does not consume it
    Application::ResetQuit();
    EXPECT_FALSE(Application::QuitRequested());
}

TEST(Application, BusyIndicatorIsIndependentOfQuit) {
    Application::SetBusy(true);
    EXPECT_TRUE(Application::IsBusy());
    EXPECT_FALSE(Application::QuitRequested());
    Application::SetBusy(false);
    EXPECT_FALSE(Application::IsBusy());
}

}  // namespace
}  // namespace cw
