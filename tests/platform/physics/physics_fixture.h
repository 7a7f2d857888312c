/*
 * Building blocks for the physics tests: a component that turns callbacks into comparable strings,
 * and a scene that holds the world and fills it with objects, colliders and bodies. A test creates
 * objects, adds shapes and bodies, adjusts the returned components, then steps the world and reads
 * transforms or logs. The returned pointers refer to things in the scene's world and must not be
 * used after it is gone.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

// Records the physics events its object receives, as "kind:other".
class ContactLog : public cw::Behaviour {
    CW_COMPONENT(ContactLog, cw::Behaviour)
public:
    std::vector<std::string> events;
    std::vector<cw::Collision> collisions;
    void OnTriggerEnter(cw::Collider& other) override {
        events.push_back("enter:" + other.gameObject()->name());
    }
    void OnTriggerExit(cw::Collider& other) override {
        events.push_back("exit:" + other.gameObject()->name());
    }
    void OnCollisionEnter(const cw::Collision& c) override {
        events.push_back("hit:" + c.gameObject->name());
        // Stored as well because the string leaves out the body, normal and velocity.
        collisions.push_back(c);
    }
    int count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
};

// A world with helpers for the shapes the physics tests need.
struct PhysicsScene {
    cw::World world;

    cw::GameObject* object(const std::string& name, cw::Vec3 pos, cw::Transform* parent = nullptr) {
        cw::GameObject* o = world.CreateObject(name, parent);
        // Set after parenting and in world space: a child at (-1, 3, 0) under a parent at (0, 3,
        // 0) ends up offset by (-1, 0, 0).
        o->transform()->setPosition(pos);
        return o;
    }
    cw::BoxCollider* box(cw::GameObject* o, cw::Vec3 size = cw::Vec3(1.0f), bool trigger = false) {
        auto* c = o->AddComponent<cw::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    cw::Rigidbody* body(cw::GameObject* o, float mass = 1, bool kinematic = false) {
        auto* rb = o->AddComponent<cw::Rigidbody>();
        rb->mass = mass;
        rb->isKinematic = kinematic;
        return rb;
    }
    cw::GameObject* floor(float size = 40) {
        cw::GameObject* f = object("Floor", {0, -0.5f, 0});
        // One unit thick and centred at -0.5, so the top face is at y = 0 and a unit box rests at
        // 0.5.
        box(f, {size, 1, size});
        return f;
    }
    void seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so a product just under 18 for 0.3 s still gives
        // 18 frames.
        const int frames = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    }
    cw::PhysicsWorld& physics() { return world.GetSystem<cw::PhysicsWorld>(); }
};
