#pragma once

#include <memory>

#include "autoplay/pilot.h"
#include "platform/core/log.h"

namespace autoplay {

// Runs the pilot of a level while the play scene is loaded and watches for the outcome lines.
class AutoplayDriver {
public:
    explicit AutoplayDriver(int level);
    bool hasPilot() const { return pilot_ != nullptr; }
    // Before each frame's step.
    void Frame(cw::World& world);
    bool won() const;
    // Won or lost: nothing the pilot does changes the outcome any more.
    bool decided() const;

private:
    std::unique_ptr<Pilot> pilot_;
    cw::LogCapture log_;
};

}  // namespace autoplay
