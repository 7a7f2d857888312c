/*
 * Checks that work queued from another thread waits for the next frame and then runs on the thread
 * that calls Frame.
 */
#include "app/game_session.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/services/dispatcher.h"
#include "support/temp_dir.h"

TEST(Session, WorkHandedOverFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    TempDir tmp;
    cw::app::Options options;
    options.headless = true;
    options.saveDir = tmp.file("save");
    options.logFile = tmp.file("log.txt");
    options.scene = "Consent";
    cw::app::GameSession session(options);
    session.Start();
    std::thread::id ranOn;
    cw::MainThreadDispatcher& dispatcher = session.context().Get<cw::MainThreadDispatcher>();
    // Joining first means the work is surely queued, and ranOn can be read without a race.
    std::thread([&] { dispatcher.Enqueue([&] { ranOn = std::this_thread::get_id(); }); }).join();
    // A default id belongs to no thread, so the work has not run yet.
    EXPECT_EQ(ranOn, std::thread::id());
    session.Frame(1.0 / 60);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}
