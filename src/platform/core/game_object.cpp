#include "platform/core/game_object.h"

#include "platform/core/world.h"

namespace cw {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) { world_.SetObjectActive(*this, active); }

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject()->name_ + "/" + p;
    return p;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    world_.structureChanged();
    raw->OnAttach();
    world_.OnComponentAdded(*raw);
    return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    return AddComponent(type.create());
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyed() && c->typeInfo().IsA(type)) return c.get();
    return nullptr;
}

void GameObject::onReparented(bool wasRoot, bool wasActive) {
    world_.OnReparented(*this, wasRoot, wasActive);
}

// Bridges used by the field codecs.
Component* FindComponentOfType(GameObject* object, const TypeInfo& type) {
    return object->GetComponent(type);
}
Transform* TransformOf(GameObject* object) { return object->transform(); }
GameObject* OwnerOf(const Component* component) { return component->gameObject(); }
GameObject* OwnerOf(const Transform* transform) { return transform->gameObject(); }
std::string ObjectPath(const GameObject* object) { return object->path(); }

}  // namespace cw
