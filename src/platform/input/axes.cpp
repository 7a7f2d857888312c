/*
 * Keeps the last value each source wrote per axis and sums them only on reading, while the static
 * functions forward to the current world's system and, without a world, read 0 and drop writes.
 */
#include "platform/input/axes.h"

#include <algorithm>

#include "platform/core/world.h"

namespace cw {

float Axes::Get(std::string_view name) const {
    auto it = sources_.find(name);
    if (it == sources_.end()) return 0.0f;
    float sum = 0;
    for (const auto& [source, value] : it->second) sum += value;
    // Clamped after summing: Touch 1 plus Keyboard 1 reads 1, Touch 1 plus Keyboard -1 reads 0.
    return std::clamp(sum, -1.0f, 1.0f);
}

void Axes::Set(const std::string& name, float value, Source source) {
    sources_[name][source] = value;
}

void Axes::Clear() { sources_.clear(); }

std::map<std::string, float> Axes::values() const {
    std::map<std::string, float> out;
    for (const auto& [name, s] : sources_) out[name] = Get(name);
    return out;
}

float TouchInput::GetAxis(std::string_view name) {
    World* w = World::Current();
    return w ? w->GetSystem<Axes>().Get(name) : 0.0f;
}

void TouchInput::SetAxis(const std::string& name, float value, Axes::Source source) {
    if (World* w = World::Current()) w->GetSystem<Axes>().Set(name, value, source);
}

}  // namespace cw
