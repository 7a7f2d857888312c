#include "app/key_routing.h"

#include "platform/core/world.h"
#include "platform/input/input_bindings.h"
#include "platform/ui/ui_system.h"

namespace cw::app {
namespace {

template <class F>
void route(World& world, const std::string& command, bool down, F toAxes) {
    if (command.empty()) return toAxes(down);
    world.QueueEvent([&world, command, down, toAxes] {
        if (!down || !world.GetSystem<UiSystem>().Command(command)) toAxes(down);
    });
}

}  // namespace

void RouteKey(World& world, const std::string& key, bool down) {
    InputMap* map = world.GetSystem<InputBindings>().map();
    if (!map) return;
    Axes& axes = world.GetSystem<Axes>();
    route(world, map->CommandForKey(key), down,
          [map, &axes, key](bool d) { map->KeyChanged(axes, key, d); });
}

void RoutePadButton(World& world, const std::string& button, bool down) {
    InputMap* map = world.GetSystem<InputBindings>().map();
    if (!map) return;
    Axes& axes = world.GetSystem<Axes>();
    route(world, map->CommandForPadButton(button), down,
          [map, &axes, button](bool d) { map->PadButtonChanged(axes, button, d); });
}

}  // namespace cw::app
