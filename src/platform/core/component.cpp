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

void Behaviour::setEnabled(bool enabled) { gameObject()->world().SetBehaviourEnabled(*this, enabled); }

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed() && gameObject()->activeInHierarchy();
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
    return gameObject()->world().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopCoroutine(RoutineId id) { gameObject()->world().StopRoutine(*this, id); }
void Behaviour::StopAllCoroutines() { gameObject()->world().StopRoutines(*this); }

void Behaviour::Invoke(const std::string& operation, float delaySeconds) {
    gameObject()->world().AddInvoke(*this, operation, delaySeconds, -1);
}
void Behaviour::InvokeRepeating(const std::string& operation, float delaySeconds,
                                float repeatSeconds) {
    gameObject()->world().AddInvoke(*this, operation, delaySeconds, repeatSeconds);
}
void Behaviour::CancelInvoke() { gameObject()->world().CancelInvokes(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& operation) {
    gameObject()->world().CancelInvokes(*this, &operation);
}
bool Behaviour::IsInvoking(const std::string& operation) const {
    return gameObject()->world().HasInvoke(*this, operation);
}

}  // namespace cw
