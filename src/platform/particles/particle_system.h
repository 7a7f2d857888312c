#pragma once

#include <random>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cw {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color{1.0f};
};

// Emits point particles from its object in a cone around the object's forward axis (+Z) and
// moves them under gravity, in world space and scaled time. With collisions on, a particle
// that would pass through a solid collider stops there (and dies, by default), and every
// behaviour on this object gets OnParticleCollision(object hit); the object hit gets
// OnParticleCollision(this system's object). The random stream is seeded, so runs repeat.
class ParticleSystem : public Behaviour {
    CW_COMPONENT(ParticleSystem, Behaviour)
public:
    int maxParticles = 1000;
    bool emissionEnabled = true;
    float emissionRate = 10;  // particles per second
    float startLifetime = 2;
    float startSpeed = 5;
    float startSize = 0.1f;
    Color startColor{1.0f};
    float gravityModifier = 1;
    float coneAngle = 15;  // degrees from the forward axis
    bool playOnAwake = true;
    bool collisionEnabled = false;
    int collidesWith = -1;  // layer mask
    bool killOnCollision = true;

    void Play();
    // Stops emitting; particles in flight live out their lifetime.
    void Stop();
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once (within maxParticles).
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void Update() override;

private:
    void spawn();
    std::vector<Particle> particles_;
    std::mt19937 random_{12345u};
    float pending_ = 0;  // fractional particles owed by the emission rate
    bool playing_ = false;
};

}  // namespace cw
