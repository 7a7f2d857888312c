#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/core/time.h"

namespace cw {

void TweenSystem::Update() {
    const float dt = Time::deltaTime();
    // Index loop: completion callbacks may start new tweens, which begin next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        auto tween = tweens_[i];
        auto& t = *tween;
        if (t.finished) continue;
        t.elapsed += dt;
        if (t.elapsed + 1e-6 < t.delay) continue;
        if (!t.started) {
            t.started = true;
            if (t.begin) t.begin();
        }
        const double progress = t.duration <= 0 ? 1.0 : (t.elapsed - t.delay) / t.duration;
        const bool done = progress >= 1.0 - 1e-6;
        t.apply(done ? 1.0f : Evaluate(t.ease, static_cast<float>(progress)));
        if (!done) continue;
        t.finished = true;
        if (t.onComplete) t.onComplete();
    }
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->finished; }),
        tweens_.end());
}

void TweenSystem::OnObjectDestroyed(GameObject& object) {
    for (auto& t : tweens_)
        if (t->owner == &object) t->finished = true;
}

void TweenSystem::OnComponentDestroyed(Component& component) {
    for (auto& t : tweens_)
        if (t->component == &component) t->finished = true;
}

int TweenSystem::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished; }));
}

}  // namespace cw
