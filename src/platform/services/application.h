#pragma once

namespace cw {

// Application-wide requests that the main loop acts on.
class Application {
public:
    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();

    // The device's busy indicator (shown while a scene loads).
    static void SetBusy(bool busy);
    static bool IsBusy();
};

}  // namespace cw
