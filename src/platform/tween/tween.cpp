#include "platform/tween/tween.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"

namespace cw {

using tween_detail::TweenData;

namespace {
Tween start(GameObject* owner, float duration, std::function<void(TweenData&)> setup,
            Component* component = nullptr) {
    auto data = std::make_shared<TweenData>();
    data->owner = owner;
    data->component = component;
    data->duration = duration;
    setup(*data);
    World* world = owner ? &owner->world() : World::Current();
    if (!world) return Tween();
    world->GetSystem<TweenSystem>().Add(data);
    return Tween(data);
}

// Shared state of a tween between two values of one type, read at begin and set by apply.
template <class T, class Get, class Set, class Mix>
Tween between(GameObject* owner, float duration, T to, Get get, Set set, Mix mix,
              Component* component = nullptr) {
    return start(
        owner, duration,
        [=](TweenData& d) {
            auto from = std::make_shared<T>();
            d.begin = [from, get] { *from = get(); };
            d.apply = [from, to, set, mix](float e) { set(e >= 1.0f ? to : mix(*from, to, e)); };
        },
        component);
}

Vec3 lerp3(const Vec3& a, const Vec3& b, float e) { return a + (b - a) * e; }
}  // namespace

Tween Tween::Move(Transform* target, const Vec3& position, float duration) {
    if (!target) return Tween();
    return between(
        target->gameObject(), duration, position, [target] { return target->position(); },
        [target](const Vec3& p) { target->setPosition(p); }, lerp3);
}

Tween Tween::MoveLocal(Transform* target, const Vec3& localPosition, float duration) {
    if (!target) return Tween();
    return between(
        target->gameObject(), duration, localPosition, [target] { return target->localPosition(); },
        [target](const Vec3& p) { target->setLocalPosition(p); }, lerp3);
}

Tween Tween::Rotate(Transform* target, const Quat& rotation, float duration) {
    if (!target) return Tween();
    return between(
        target->gameObject(), duration, rotation, [target] { return target->rotation(); },
        [target](const Quat& q) { target->setRotation(q); },
        [](const Quat& a, const Quat& b, float e) { return glm::slerp(a, b, e); });
}

Tween Tween::RotateLocal(Transform* target, const Vec3& localEulerAngles, float duration) {
    if (!target) return Tween();
    return start(target->gameObject(), duration, [=](TweenData& d) {
        auto from = std::make_shared<Vec3>();
        auto turn = std::make_shared<Vec3>();
        d.begin = [=] {
            *from = target->localEulerAngles();
            const Vec3 diff = localEulerAngles - *from;
            *turn = Vec3(SignedAngle(diff.x), SignedAngle(diff.y), SignedAngle(diff.z));
        };
        d.apply = [=](float e) {
            target->setLocalEulerAngles(e >= 1.0f ? localEulerAngles : *from + *turn * e);
        };
    });
}

Tween Tween::ScaleLocal(Transform* target, const Vec3& localScale, float duration) {
    if (!target) return Tween();
    return between(
        target->gameObject(), duration, localScale, [target] { return target->localScale(); },
        [target](const Vec3& s) { target->setLocalScale(s); }, lerp3);
}

Tween Tween::ScaleLocalAxis(Transform* target, int axis, float value, float duration) {
    if (!target || axis < 0 || axis > 2) return Tween();
    return between(
        target->gameObject(), duration, value, [=] { return target->localScale()[axis]; },
        [=](float v) {
            Vec3 s = target->localScale();
            s[axis] = v;
            target->setLocalScale(s);
        },
        [](float a, float b, float e) { return a + (b - a) * e; });
}

namespace {
Tween moveAnchored(RectTransform* target, int axis, float value, float duration) {
    if (!target) return Tween();
    return between(
        target->gameObject(), duration, value, [=] { return target->anchoredPosition[axis]; },
        [=](float v) { target->anchoredPosition[axis] = v; },
        [](float a, float b, float e) { return a + (b - a) * e; }, target);
}
}  // namespace

Tween Tween::MoveAnchoredX(RectTransform* target, float x, float duration) {
    return moveAnchored(target, 0, x, duration);
}
Tween Tween::MoveAnchoredY(RectTransform* target, float y, float duration) {
    return moveAnchored(target, 1, y, duration);
}

Tween Tween::Value(GameObject* owner, float from, float to, float duration,
                   std::function<void(float)> apply) {
    return start(owner, duration, [=](TweenData& d) {
        d.apply = [=](float e) { apply(e >= 1.0f ? to : from + (to - from) * e); };
    });
}

Tween& Tween::setDelay(float seconds) {
    if (data_) data_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    if (data_) data_->ease = ease;
    return *this;
}

Tween& Tween::setOnComplete(std::function<void()> callback) {
    if (data_) data_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::endWith(Component* component) {
    if (data_) data_->component = component;
    return *this;
}

void Tween::Cancel() {
    if (data_) data_->finished = true;
}

bool Tween::isActive() const { return data_ && !data_->finished; }

}  // namespace cw
