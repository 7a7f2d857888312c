#pragma once

#include <string>

namespace cw {
class World;
}

namespace cw::app {

// A key or pad button with a UI command ("back", "submit", ...) works the screen when the screen
// takes it: a dialog's Enter, a pause by Escape. Otherwise, and for every other key, it goes on
// to the axes, so Space stays the handbrake while no button has the focus. Both go through the
// world's event queue, so a release never overtakes its press.
void RouteKey(World& world, const std::string& key, bool down);
void RoutePadButton(World& world, const std::string& button, bool down);

}  // namespace cw::app
