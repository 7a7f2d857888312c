#pragma once

#include <vector>

#include "platform/render/input_event.h"

namespace cw {
class World;
}

namespace cw::app {

// Routes window events to the UI, the key and pad mapping and the open screen's gestures, as a
// player's hands reach the game. Returns false when the events ask to close the window. Used by
// the window and by a replay of a window run alike.
bool RouteWindowEvents(World& world, const std::vector<render::InputEvent>& events);

}  // namespace cw::app
