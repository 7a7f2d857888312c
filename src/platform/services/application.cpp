#include "platform/services/application.h"

#include <atomic>

namespace cw {
namespace {

// Atomic because the quit request may come from a signal handler or another thread.
std::atomic<bool> quitRequested{false};
std::atomic<bool> busy{false};

}  // namespace

void Application::Quit() {
    quitRequested = true;
}
bool Application::QuitRequested() {
    return quitRequested;
}
void Application::ResetQuit() {
    quitRequested = false;
}

void Application::SetBusy(bool value) {
    busy = value;
}
bool Application::IsBusy() {
    return busy;
}

}  // namespace cw
