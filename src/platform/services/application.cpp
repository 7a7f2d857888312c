#include "platform/services/application.h"

#include <atomic>

#include "platform/core/context.h"

namespace cw {
namespace {

// Atomic because the quit request may come from another thread.
struct AppState {
    std::atomic<bool> quitRequested{false};
    std::atomic<bool> busy{false};
};
AppState& state() { return Context::Current().Get<AppState>(); }

}  // namespace

void Application::Quit() { state().quitRequested = true; }
bool Application::QuitRequested() { return state().quitRequested; }
void Application::ResetQuit() { state().quitRequested = false; }

void Application::SetBusy(bool value) { state().busy = value; }
bool Application::IsBusy() { return state().busy; }

}  // namespace cw
