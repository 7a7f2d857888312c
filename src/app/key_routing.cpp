/*
 * Turns a change of a key or pad button into a UI command or an axis change. Both entry points
 * share one routine and hand it the pair of InputMap lookups for their device.
 */
#include "app/key_routing.h"

#include "platform/core/world.h"
#include "platform/input/input_bindings.h"
#include "platform/ui/ui_system.h"

namespace cw::app {
namespace {

using CommandFor = std::string (InputMap::*)(const std::string&) const;
using Changed = void (InputMap::*)(Axes&, const std::string&, bool);

// Keys and pad buttons differ only in which of the map's lookups they use.
void route(World& world, const std::string& name, bool down, CommandFor commandFor,
           Changed changed) {
    InputMap* map = world.GetSystem<InputBindings>().map();
    if (!map) return;
    Axes& axes = world.GetSystem<Axes>();
    // The name is captured by copy because the queued event can run after the caller's string is
    // gone.
    auto toAxes = [map, &axes, name, changed](bool d) { (map->*changed)(axes, name, d); };
    const std::string command = (map->*commandFor)(name);
    if (command.empty()) return toAxes(down);
    world.QueueEvent([&world, command, down, toAxes] {
        // A release skips the UI and goes straight to the axes; only a press can be taken by a
        // command.
        if (!down || !world.GetSystem<UiSystem>().Command(command)) toAxes(down);
    });
}

}  // namespace

void RouteKey(World& world, const std::string& key, bool down) {
    route(world, key, down, &InputMap::CommandForKey, &InputMap::KeyChanged);
}

void RoutePadButton(World& world, const std::string& button, bool down) {
    route(world, button, down, &InputMap::CommandForPadButton, &InputMap::PadButtonChanged);
}

}  // namespace cw::app
