#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/tween/ease.h"

#include <functional>

namespace cw {

namespace tween_detail {
struct TweenData {
    GameObject* owner = nullptr;       // the tween ends with this object
    Component* component = nullptr;    // and with this component, when set
    std::function<void()> begin;       // reads the start value
    std::function<void(float)> apply;  // eased progress 0..1
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::QuadOut;
    std::function<void()> onComplete;
    double elapsed = 0;
    bool started = false;
    bool finished = false;  // completed or cancelled
};
}  // namespace tween_detail

// Advances every tween of the world once per frame, after the behaviours' Update.
class TweenSystem : public System {
public:
    explicit TweenSystem(World&) {}
    void Add(std::shared_ptr<tween_detail::TweenData> tween) {
        tweens_.push_back(std::move(tween));
    }
    void Update() override;
    void OnObjectDestroyed(GameObject& object) override;
    void OnComponentDestroyed(Component& component) override;
    int activeCount() const;

private:
    std::vector<std::shared_ptr<tween_detail::TweenData>> tweens_;
};

}  // namespace cw
