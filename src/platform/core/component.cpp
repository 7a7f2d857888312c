#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace cw {

const TypeInfo& Component::StaticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Component";
        return t;
    }();
    return info;
}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

CW_REFLECT(Behaviour, "Behaviour") {}

void Behaviour::setEnabled(bool enabled) {
    gameObject()->world().SetBehaviourEnabled(*this, enabled);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed() && gameObject()->activeInHierarchy();
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
    // The routine runs up to its first wait now, reading this world's clock.
    World& world = gameObject()->world();
    World::Scope scope(world);
    return world.HoldingDestroys(
        [&] { return world.scheduler().StartRoutine(*this, std::move(routine)); });
}
void Behaviour::StopCoroutine(RoutineId id) {
    gameObject()->world().scheduler().StopRoutine(*this, id);
}
void Behaviour::StopAllCoroutines() { gameObject()->world().scheduler().StopRoutines(*this); }

void Behaviour::Invoke(const std::string& operation, double delaySeconds) {
    gameObject()->world().scheduler().AddInvoke(*this, operation, delaySeconds, -1);
}
void Behaviour::InvokeRepeating(const std::string& operation, double delaySeconds,
                                double repeatSeconds) {
    gameObject()->world().scheduler().AddInvoke(*this, operation, delaySeconds, repeatSeconds);
}
void Behaviour::CancelInvoke() { gameObject()->world().scheduler().CancelInvokes(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& operation) {
    gameObject()->world().scheduler().CancelInvokes(*this, &operation);
}
bool Behaviour::IsInvoking(const std::string& operation) const {
    return gameObject()->world().scheduler().HasInvoke(*this, operation);
}

}  // namespace cw
