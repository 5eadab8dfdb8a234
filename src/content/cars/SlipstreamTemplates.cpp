/*
 * Builds the looping particle emitters for the slipstream under one parent and stores them in the
 * gameplay object's slots. The first is a plain holder with two emitters below it, and the other
 * five each carry one emitter set up from a row of numbers.
 */
#include "content/cars/SlipstreamTemplates.h"

#include <string>

#include "game/run/DurvantGameplay.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::render::Color;
using engine::render::ParticleSystem;

// The rows below fill these by position, so the order of the fields matters.
struct Trail {
    float rate, lifetime, speed, size, cone;
    Color colour;
};

// A looping emitter that waits for the draft to play it, blowing backward from the car.
void AddTrail(GameObject& object, const Trail& trail) {
    auto& particles = object.addComponent<ParticleSystem>();
    particles.playOnAwake = false;
    particles.loop = true;
    particles.duration = 1;
    particles.emissionRate = trail.rate;
    particles.startLifetime = trail.lifetime;
    particles.startSpeed = trail.speed;
    particles.startSize = trail.size;
    particles.coneAngle = trail.cone;
    particles.startColor = trail.colour;
    // Ends on the same colour with no alpha, so a particle fades out without changing its tint.
    particles.colorOverLifeEnd = {trail.colour.r, trail.colour.g, trail.colour.b, 0};
    // Well above what the trails need: the fullest one emits 40 a second that live 1.2 seconds,
    // about 48 at once.
    particles.maxParticles = 120;
}

GameObject& Template(GameObject& parent, const std::string& name) {
    GameObject& object = engine::createObject(name, &parent.transform());
    // Half a turn about the upward axis points the emitter towards the car's rear; emitters below
    // the node inherit it.
    object.transform().setLocalRotation(engine::Quat::angleAxis(180, Vec3::up()));
    return object;
}

}  // namespace

void BuildSlipstreamTemplates(GameObject& parent, DurvantGameplay& gameplay) {
    const Color air{0.85f, 0.92f, 1, 0.45f}, bright{1, 1, 1, 0.6f}, blue{0.45f, 0.7f, 1, 0.55f};
    GameObject& sides = Template(parent, "Fx_Slipstream1");
    for (const char* side : {"fx_1", "fx_2"}) AddTrail(engine::createObject(side, &sides.transform()), {40, 0.35f, 6, 0.08f, 4, air});
    const Trail trails[] = {
        {50, 0.4f, 5, 0.14f, 10, air},     // 2: a wake behind the middle of the car
        {60, 0.5f, 7, 0.2f, 14, blue},     // 3: a wider, bluer wake
        {30, 0.8f, 3, 0.1f, 25, bright},   // 4: sparkles further back
        {70, 0.3f, 12, 0.1f, 6, bright},   // 5: fast streaks
        {40, 1.2f, 4, 0.16f, 8, blue},     // 6: a long trail further back
    };
    // Slot, row and name go together by index: entry 0 is "Fx_Slipstream2". A new trail needs a
    // row, a slot and a higher loop count.
    engine::Ref<GameObject>* slots[] = {&gameplay.slipstreamFX_2, &gameplay.slipstreamFX_3, &gameplay.slipstreamFX_4,
                                        &gameplay.slipstreamFX_5, &gameplay.slipstreamFX_6};
    gameplay.slipstreamFX_1 = &sides;
    for (int i = 0; i < 5; ++i) {
        GameObject& object = Template(parent, "Fx_Slipstream" + std::to_string(i + 2));
        AddTrail(object, trails[i]);
        *slots[i] = &object;
    }
}
