#pragma once

#include <string>
#include <string_view>

#include "platform/core/fwd.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"

namespace cw {

// Something attached to a game object. Plain components hold data (colliders, renderers);
// behaviours below also take part in the frame.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& typeInfo() const { return StaticType(); }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    bool destroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    // Called by the world when the component is attached, before any scene data is applied.
    virtual void OnAttach() {}
    // Called when the owning object's active-in-hierarchy state or this component's enabled state
    // changes; plain components use it to join or leave systems (physics, rendering).
    virtual void OnActiveChanged(bool /*activeAndEnabled*/) {}
    virtual bool isBehaviour() const { return false; }
    // Behaviours and colliders have an enabled flag, which scene data and the state dump reach
    // through these. Other components are always on: they read as enabled and ignore setEnabled.
    virtual bool hasEnabledFlag() const { return false; }
    virtual bool enabled() const { return true; }
    virtual void setEnabled(bool /*enabled*/) {}

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool destroyed_ = false;
};

// A component with an enabled flag and the engine's lifecycle and frame callbacks.
class Behaviour : public Component {
    CW_COMPONENT(Behaviour, Component)
public:
    bool isBehaviour() const override { return true; }
    bool hasEnabledFlag() const final { return true; }
    bool enabled() const final { return enabled_; }
    void setEnabled(bool enabled) final;
    bool isActiveAndEnabled() const;

    // Lifecycle, called by the world.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics and pointer events, delivered to every behaviour on the object concerned.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnParticleCollision(GameObject& /*other*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    // The pointer that pressed this object moved.
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    // True for behaviours that take pointer events (buttons, sliders, on-screen controls); a
    // press goes to the nearest object up the hierarchy that has one.
    virtual bool handlesPointer() const { return false; }

    // Routines owned by this behaviour; they end when it is destroyed or its object deactivated.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Delayed invocation of a reflected operation by name, in scaled time.
    void Invoke(const std::string& operation, double delaySeconds);
    void InvokeRepeating(const std::string& operation, double delaySeconds, double repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking(const std::string& operation) const;

private:
    friend class World;
    unsigned long long serial_ = 0;  // registration order in its world, from 1
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable still owed
};

}  // namespace cw
