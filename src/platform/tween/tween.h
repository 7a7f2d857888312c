#pragma once

#include <functional>
#include <memory>

#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace cw {

class RectTransform;
namespace tween_detail {
struct TweenData;
}

// A running animation of one property toward a target, in scaled game time (it stands still
// while the time scale is 0). The start value is read when the tween begins, after its delay.
// When it ends the property is set to the exact target and the completion callback runs once.
// Factories return a handle for chaining: Tween::MoveLocal(t, p,
// 1).setDelay(0.5f).setOnComplete(f).
class Tween {
public:
    // World position, local position.
    static Tween Move(Transform* target, const Vec3& position, float duration);
    static Tween MoveLocal(Transform* target, const Vec3& localPosition, float duration);
    // World rotation, along the shorter arc.
    static Tween Rotate(Transform* target, const Quat& rotation, float duration);
    // Local Euler angles (degrees), each turning the shorter way round.
    static Tween RotateLocal(Transform* target, const Vec3& localEulerAngles, float duration);
    static Tween ScaleLocal(Transform* target, const Vec3& localScale, float duration);
    // One local scale axis (0 = X, 1 = Y, 2 = Z).
    static Tween ScaleLocalAxis(Transform* target, int axis, float value, float duration);
    // A user-interface rectangle's anchored position, one axis.
    static Tween MoveAnchoredX(RectTransform* target, float x, float duration);
    static Tween MoveAnchoredY(RectTransform* target, float y, float duration);
    // Any float, handed to `apply` every frame; `owner` (may be null) ends it when destroyed.
    static Tween Value(GameObject* owner, float from, float to, float duration,
                       std::function<void(float)> apply);

    Tween& setDelay(float seconds);
    Tween& setEase(Ease ease);
    Tween& setOnComplete(std::function<void()> callback);
    // Ends the tween, without its callback, when `component` is destroyed: for a callback that
    // reaches into a component other than the animated object's.
    Tween& endWith(Component* component);
    // Stops where it is; no completion callback.
    void Cancel();
    bool isActive() const;

    Tween() = default;
    explicit Tween(std::shared_ptr<tween_detail::TweenData> data) : data_(std::move(data)) {}

private:
    std::shared_ptr<tween_detail::TweenData> data_;
};

}  // namespace cw
