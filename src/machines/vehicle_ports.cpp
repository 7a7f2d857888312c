#include "machines/vehicle_ports.h"

#include <utility>
#include <vector>

namespace vehicle_ports {
namespace {
std::vector<std::pair<int, SpawnHandler>>& handlers() {
    static std::vector<std::pair<int, SpawnHandler>> list;
    return list;
}
int nextId = 1;
}  // namespace

int SubscribePlayerVehicleSpawned(SpawnHandler handler) {
    handlers().emplace_back(nextId, std::move(handler));
    return nextId++;
}

void UnsubscribePlayerVehicleSpawned(int id) {
    auto& list = handlers();
    std::erase_if(list, [id](const auto& h) { return h.first == id; });
}

void RaisePlayerVehicleSpawned(Wheeled& vehicle) {
    // A handler may unsubscribe while the event runs.
    const auto snapshot = handlers();
    for (const auto& [id, handler] : snapshot) handler(vehicle);
}

}  // namespace vehicle_ports
