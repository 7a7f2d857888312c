#pragma once

#include <string>

#include "../platform/physics/physics_fixture.h"
#include "platform/core/log.h"
#include "platform/graphics/marker_renderer.h"
#include "platform/services/kv_store.h"
#include "shell/game_manager.h"
#include "shell/preferences.h"

// A world with the play scene's controller (over an in-memory store) and helpers for zones,
// which receive their entries as the physics would report them.
struct ZoneScene {
    PhysicsScene s;
    cw::LogCapture log;

    ZoneScene() { s.object("GameManager", {0, 0, 0})->AddComponent<GameManager>(); }

    // A zone object: its glowing marker (as the zone prefab has it) and trigger box, with
    // component T.
    template <class T>
    T* zone(const std::string& name, cw::Vec3 at, cw::Transform* parent = nullptr) {
        cw::GameObject* o = s.object(name, at, parent);
        o->AddComponent<cw::MarkerRenderer>();
        s.box(o, cw::Vec3(3), true);
        return o->AddComponent<T>();
    }
    cw::GameObject* load(const std::string& name, const std::string& tag, cw::Vec3 at,
                         float mass = 100) {
        cw::GameObject* o = s.object(name, at);
        o->setTag(tag);
        s.box(o);
        s.body(o, mass);
        return o;
    }
    static void enter(cw::Behaviour& zone, cw::GameObject& other) {
        zone.OnTriggerEnter(*other.GetComponent<cw::Collider>());
    }
    bool won() const { return log.contains("Level Complete Fun"); }
    void seconds(float t) { s.seconds(t); }
};
