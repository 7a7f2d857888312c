#include "platform/input/axes.h"

#include "platform/core/world.h"

namespace cw {

float Axes::Get(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second;
}

void Axes::Set(const std::string& name, float value) { values_[name] = value; }

void Axes::Clear() { values_.clear(); }

float TouchInput::GetAxis(std::string_view name) {
    World* w = World::current();
    return w ? w->GetSystem<Axes>().Get(name) : 0.0f;
}

void TouchInput::SetAxis(const std::string& name, float value) {
    if (World* w = World::current()) w->GetSystem<Axes>().Set(name, value);
}

}  // namespace cw
