#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace cw {
namespace {
constexpr float kRayBackoff = 0.05f;
}

CW_REFLECT(ParticleSystem, "ParticleSystem") {
    r.field("maxParticles", &ParticleSystem::maxParticles)
        .field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("collisionEnabled", &ParticleSystem::collisionEnabled)
        .field("collidesWith", &ParticleSystem::collidesWith)
        .field("killOnCollision", &ParticleSystem::killOnCollision);
    r.op("Play", &ParticleSystem::Play).op("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Awake() {
    if (playOnAwake) playing_ = true;
}

void ParticleSystem::Play() { playing_ = true; }

void ParticleSystem::Stop() {
    playing_ = false;
    pending_ = 0;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Uniform over the spherical cap of the cone.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    const float cosT = 1 - unit(random_) * (1 - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    const float phi = unit(random_) * 6.2831853f;
    const Vec3 local(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    Particle p;
    p.position = transform()->position();
    p.velocity = transform()->rotation() * local * startSpeed;
    p.lifetime = std::max(0.01f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    if (playing_ && emissionEnabled && emissionRate > 0) {
        pending_ += emissionRate * dt;
        const int owed = static_cast<int>(pending_);
        pending_ -= static_cast<float>(owed);
        Emit(owed);
    }
    PhysicsWorld* physics =
        collisionEnabled ? &gameObject()->world().GetSystem<PhysicsWorld>() : nullptr;
    const Vec3 g = (physics ? physics->gravity() : Vec3(0, -9.81f, 0)) * gravityModifier;
    std::vector<GameObject*> hits;
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        const Vec3 step = p.velocity * dt;
        const float len = glm::length(step);
        RaycastHit hit;
        // Bullet's convex ray test can miss a surface the ray starts a hair above, so each
        // ray starts a little behind the particle.
        const Vec3 back = len > 1e-6f ? step / len * kRayBackoff : Vec3(0.0f);
        if (physics && len > 1e-6f &&
            physics->Raycast(p.position - back, step, len + kRayBackoff, hit, collidesWith) &&
            hit.gameObject() != gameObject()) {
            hits.push_back(hit.gameObject());
            if (killOnCollision) continue;
            p.position = hit.point;
            p.velocity = Vec3(0.0f);
        } else {
            p.position += step;
        }
        particles_[w++] = p;
    }
    particles_.resize(w);
    // Callbacks come after the update, as they may change this system.
    GameObject* self = gameObject();
    for (GameObject* other : hits) {
        if (other->destroyed()) continue;
        for (GameObject* receiver : {self, other}) {
            std::vector<Behaviour*> targets;
            for (const auto& c : receiver->components())
                if (c->isBehaviour()) targets.push_back(static_cast<Behaviour*>(c.get()));
            for (Behaviour* b : targets)
                if (!b->destroyed() && b->isActiveAndEnabled())
                    b->OnParticleCollision(receiver == self ? *other : *self);
        }
    }
}

}  // namespace cw
