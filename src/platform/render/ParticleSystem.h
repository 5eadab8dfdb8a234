#pragma once

#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"

namespace engine::render {

// A simple emitter simulated on the CPU: while playing it emits `emissionRate` particles a second
// from its position, in a cone around its forward axis. Particles move in world space, live
// `startLifetime` seconds, and are drawn as camera-facing quads whose colour runs from
// `colorOverLifeStart` to `colorOverLifeEnd` (times `startColor`, the tint and the material).
// It advances with the scaled frame time, so it stands still while time is paused.
class ParticleSystem : public Renderer {
public:
    using Base = Renderer;

    ParticleSystem() : Renderer(true) {}

    float duration = 5.f;  // one emission cycle, seconds
    bool loop = true;      // cycles again after `duration`; otherwise emission ends there
    bool playOnAwake = true;
    float emissionRate = 10.f;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor = Color::white();
    Color colorOverLifeStart = Color::white();
    Color colorOverLifeEnd = Color::white();
    float coneAngle = 25.f;  // degrees from the forward axis
    // Particles keep their place relative to the emitter and move with it (a light on a car),
    // instead of staying where they were emitted.
    bool localSpace = false;
    int maxParticles = 1000;

    // These act on the particle systems of the child objects too, inactive ones included, unless told not to.
    void play(bool withChildren = true);
    void stop(bool withChildren = true);  // ends emission; live particles run out their lives
    void clear(bool withChildren = true); // removes every live particle

    bool isPlaying() const { return emitting_; }
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }  // seconds into the current cycle

    // Advances the particles; the frame update calls it with the scaled frame time.
    void simulate(float seconds);

    void awake() override;
    void update() override;
    void prepareFrame() override;
    Aabb worldBounds() const override;
    void draw(DrawContext& context) override;

protected:
    Aabb localBounds() const override { return {}; }
    bool followsContent() const override { return true; }

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
    };

    template <class Action>
    void forEachSystem(bool withChildren, Action&& action);
    void reserveRoom();
    void emit(int count);
    Vec3 randomDirection();
    Vec3 worldPosition(const Particle& particle) const;
    std::optional<Aabb> boxOfOneSize() const;  // none when the particles differ in size

    std::vector<Particle> particles_;
    // Whether the live particles were born at more than one size (sizes never change after birth).
    bool mixedSizes_ = false;
    // The box of the live particles' positions, kept by the passes that move and add them.
    static constexpr Aabb kNoPositions{Vec3::one() * std::numeric_limits<float>::max(),
                                       Vec3::one() * -std::numeric_limits<float>::max()};
    Aabb positions_ = kNoPositions;
    std::vector<QuadVertex> vertices_;
    std::minstd_rand random_{12345};
    float time_ = 0;
    float pendingEmission_ = 0;
    bool emitting_ = false;
};

}  // namespace engine::render
