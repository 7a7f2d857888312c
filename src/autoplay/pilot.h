#pragma once

#include <memory>

namespace cw {
class World;
}

namespace autoplay {

// Plays one level as a player would: it reads the world (poses, visibility) and acts only by
// writing the named input axes and clicking on-screen buttons.
class Pilot {
public:
    virtual ~Pilot() = default;
    // Called once per frame, before the world steps.
    virtual void Frame(cw::World& world) = 0;
};

// The pilot for a level number, or null when that level has none.
std::unique_ptr<Pilot> MakePilot(int level);

}  // namespace autoplay
