#pragma once

namespace cw {
class World;
class GameObject;
class Transform;
class Component;
class Behaviour;
class Collider;
class Rigidbody;
struct Collision;
struct PointerEvent;
struct TypeInfo;
}  // namespace cw
