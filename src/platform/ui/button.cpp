#include "platform/ui/button.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace cw {

void FieldCodec<PersistentCall>::Load(PersistentCall& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"target\", \"component\", \"op\", optional \"arg\"}");
    for (auto& [key, value] : j.items()) {
        if (key != "target" && key != "component" && key != "op" && key != "arg") {
            ScopedJsonPath at(ctx, key);
            ctx.Fail("unknown key '" + key + "'");
        }
    }
    {
        ScopedJsonPath at(ctx, "target");
        if (!j.contains("target") || !j["target"].is_string()) ctx.Fail("expected an object path");
        v.target = ctx.ResolveObject(j["target"].get<std::string>());
    }
    {
        ScopedJsonPath at(ctx, "component");
        if (!j.contains("component") || !j["component"].is_string())
            ctx.Fail("expected a component type");
        v.component = j["component"].get<std::string>();
    }
    const TypeInfo* type = TypeRegistry::Find(v.component);
    if (!type) {
        ScopedJsonPath at(ctx, "component");
        ctx.Fail("unknown component '" + v.component + "'");
    }
    if (!v.target->GetComponent(*type)) {
        ScopedJsonPath at(ctx, "component");
        ctx.Fail("object '" + v.target->name() + "' has no " + v.component);
    }
    const OpInfo* op = nullptr;
    {
        ScopedJsonPath at(ctx, "op");
        if (!j.contains("op") || !j["op"].is_string()) ctx.Fail("expected an operation name");
        v.operation = j["op"].get<std::string>();
        op = type->FindOp(v.operation);
        if (!op) ctx.Fail("unknown operation '" + v.operation + "' of " + v.component);
    }
    v.argument.reset();
    if (j.contains("arg")) {
        ScopedJsonPath at(ctx, "arg");
        const int arg = LoadInteger<int>(j["arg"], ctx);
        if (!op->takesInt) ctx.Fail("operation '" + v.operation + "' takes no argument");
        v.argument = arg;
    } else if (op->takesInt) {
        ScopedJsonPath at(ctx, "op");
        ctx.Fail("operation '" + v.operation + "' needs an integer 'arg'");
    }
}

Json FieldCodec<PersistentCall>::Dump(const PersistentCall& v) {
    Json j = {{"target", v.target ? Json(v.target->path()) : Json()},
              {"component", v.component},
              {"op", v.operation}};
    if (v.argument) j["arg"] = *v.argument;
    return j;
}

void InvokePersistentCall(const PersistentCall& call) {
    const TypeInfo* type = TypeRegistry::Find(call.component);
    Component* c = call.target && type ? call.target->GetComponent(*type) : nullptr;
    if (!c) {
        Log::Write("Click listener " + call.component + "." + call.operation + " has no target");
        return;
    }
    if (const OpInfo* op = c->typeInfo().FindOp(call.operation))
        op->call(*c, call.argument.value_or(0));
}

int ClickEvent::AddListener(Listener listener) {
    const int id = nextId_++;
    runtime_.emplace_back(id, std::move(listener));
    return id;
}

void ClickEvent::RemoveListener(int id) {
    runtime_.erase(std::remove_if(runtime_.begin(), runtime_.end(),
                                  [id](const auto& p) { return p.first == id; }),
                   runtime_.end());
}

void ClickEvent::RemoveAllListeners() { runtime_.clear(); }

void ClickEvent::Invoke() const {
    // Copies: a listener may change the lists (a first press that removes itself).
    const auto persistentCopy = persistent;
    const auto runtimeCopy = runtime_;
    for (const auto& call : persistentCopy) InvokePersistentCall(call);
    for (const auto& [id, listener] : runtimeCopy) listener();
}

CW_REFLECT(Button, "Button") {
    r.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("command", &Button::command)
        .field("defaultFocus", &Button::defaultFocus);
    r.op("Click", &Button::Click);
}

void Button::OnPointerDown(const PointerEvent&) {
    if (interactable) pressed_ = true;
}

void Button::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace cw
