#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace cw {

// A click listener bound in scene data: an operation of a component on some object.
struct PersistentCall {
    GameObject* target = nullptr;
    std::string component;
    std::string operation;
    std::optional<int> argument;
};

template <>
struct FieldCodec<PersistentCall> {
    static void Load(PersistentCall& v, const Json& j, LoadContext& ctx);
    static Json Dump(const PersistentCall& v);
};

template <>
struct RefClear<PersistentCall> {
    static constexpr bool kHas = true;
    static void Clear(PersistentCall& v, const DyingSet& dying) {
        RefClear<GameObject*>::Clear(v.target, dying);
    }
};

// The click event of a button: listeners from scene data, then those added at run time.
class ClickEvent {
public:
    using Listener = std::function<void()>;
    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    // Removes the listeners added at run time; scene-bound ones stay.
    void RemoveAllListeners();
    void Invoke() const;
    int runtimeListenerCount() const { return static_cast<int>(runtime_.size()); }

    std::vector<PersistentCall> persistent;

private:
    std::vector<std::pair<int, Listener>> runtime_;
    int nextId_ = 1;
};

template <>
struct FieldCodec<ClickEvent> {
    static void Load(ClickEvent& v, const Json& j, LoadContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::Load(v.persistent, j, ctx);
    }
    static Json Dump(const ClickEvent& v) {
        return FieldCodec<std::vector<PersistentCall>>::Dump(v.persistent);
    }
};

template <>
struct RefClear<ClickEvent> {
    static constexpr bool kHas = true;
    static void Clear(ClickEvent& v, const DyingSet& dying) {
        RefClear<std::vector<PersistentCall>>::Clear(v.persistent, dying);
    }
};

class Button : public Behaviour {
    CW_COMPONENT(Button, Behaviour)
public:
    bool interactable = true;
    ClickEvent onClick;
    // A UI command (a key, a pad button) that clicks this button while it can be clicked:
    // "back" for the button that goes back or pauses, "recover", ... Empty: none.
    std::string command;
    // Enter and the pad's confirm button click this one when nothing else has the focus: the
    // safe or usual choice of its panel.
    bool defaultFocus = false;

    bool handlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override { pressed_ = false; }
    bool pressed() const { return pressed_; }
    // A completed click: pointer down and up on this button.
    void Click();

private:
    bool pressed_ = false;
};

// Calls one scene-bound listener; logs (never throws) when its target has gone.
void InvokePersistentCall(const PersistentCall& call);

}  // namespace cw
