/*
 * Gives a car or special vehicle its effects, shadow, sounds and turning wheels. Both entry points
 * add a PlayerFx and point its references at objects below the vehicle, fill a PlayerSounds, and
 * tie the wheels to the vehicle's PlayerKinematics. DressRoadCar places its effects, lights and
 * shadow from the corners of the box collider, so the collider needs its final size before the
 * call. DressSpecialVehicle builds no particle effects and takes its blinking parts from whatever
 * the template drew.
 */
#include "content/cars/CarDressing.h"

#include <memory>
#include <string>
#include <utility>

#include "game/audio/BuiltInSounds.h"
#include "game/vehicle/PlayerFx.h"
#include "game/vehicle/PlayerKinematics.h"
#include "game/vehicle/PlayerShadow.h"
#include "game/vehicle/PlayerSounds.h"
#include "game/vehicle/PlayerWheelsRotation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using engine::render::Color;
using engine::render::ParticleSystem;

namespace {

constexpr float kShadowHeight = 0.02f;  // just above the road

// Each call makes a new material, so changing the colour of one shape later leaves the others
// alone.
std::shared_ptr<engine::render::Material> Flat(Color color, engine::render::BlendMode blend) {
    auto material = std::make_shared<engine::render::Material>();
    material->color = color;
    material->blend = blend;
    return material;
}

// The settings of one effect. The loop flag also decides how it starts: a looping effect plays on
// awake, a burst waits until something plays it.
struct Emitter {
    Color colour;
    float rate, lifetime, speed, size;
    bool loop;
};

// A node of the car at a local position; the effect hangs under it.
Transform& Node(GameObject& car, const char* name, Vec3 at) {
    GameObject& node = engine::createObject(name, &car.transform());
    node.setLayer(car.layer());
    node.transform().setLocalPosition(at);
    return node.transform();
}

// The effect is built in place under its node: the car's effects find it there by its name.
GameObject& Particles(Transform& node, const char* name, const Emitter& e, float facing = 180) {
    GameObject& object = engine::createObject(name, &node);
    object.setLayer(node.gameObject().layer());
    // Half a turn about the up axis points the object to negative z, the car's back. The front
    // effects pass 0 to keep facing forward.
    object.transform().setLocalRotation(engine::Quat::angleAxis(facing, Vec3::up()));
    auto& particles = object.addComponent<ParticleSystem>();
    particles.playOnAwake = e.loop;
    particles.loop = e.loop;
    // A burst emits for one particle lifetime: the turbo explosion, at 300 a second for 0.5
    // seconds, comes to 150 particles.
    particles.duration = e.loop ? 1 : e.lifetime;
    particles.emissionRate = e.rate;
    particles.startLifetime = e.lifetime;
    particles.startSpeed = e.speed;
    particles.startSize = e.size;
    particles.startColor = e.colour;
    // The alpha ends at zero, so particles fade out instead of vanishing at full strength.
    particles.colorOverLifeEnd = {1, 1, 1, 0};
    // The cap can bite: the landing burst asks for 400 a second over 0.6 seconds, 240 in all, and
    // is held to 200.
    particles.maxParticles = 200;
    return object;
}

// The size is set as the object's scale, so anything hung below a shape is scaled with it, as the
// shield's glow is.
GameObject& Shape(Transform& node, const char* name, Vec3 size, Color colour) {
    GameObject& object = engine::createObject(name, &node);
    object.setLayer(node.gameObject().layer());
    object.transform().setLocalScale(size);
    object.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(),
                                                      Flat(colour, engine::render::BlendMode::Transparent));
    return object;
}

void Effects(GameObject& car, PlayerFx& fx, Vec3 low, Vec3 high) {
    // Effects sit 0.2 outside the collider. A box from (-1, -0.7, -2) to (1, 0.7, 2) gives back
    // -2.2, front 2.2 and mid 0.
    const float back = low.z - 0.2f, front = high.z + 0.2f, mid = (low.y + high.y) * 0.5f;
    const Vec3 size = high - low;
    const Emitter flame{{0.3f, 0.6f, 1.0f, 0.9f}, 80, 0.25f, 6, 0.35f, true};
    const Emitter draft{{0.9f, 0.95f, 1.0f, 0.5f}, 40, 0.4f, 8, 0.2f, true};
    const Emitter burst{{1.0f, 0.6f, 0.1f, 1.0f}, 300, 0.5f, 10, 0.6f, false};
    const Emitter dust{{0.45f, 0.35f, 0.2f, 0.8f}, 50, 0.8f, 3, 0.7f, true};
    fx.TurboExplosionRef = &Particles(Node(car, "TurboExplosion_pos", {0, mid, back}), "TurboExplosion", burst);
    fx.RearTurboBoostRef = &Particles(Node(car, "RearTurbo_pos", {0, low.y + 0.4f, back}), "RearTurboBoost", flame);
    fx.FrontTurboBoostRef =
        &Particles(Node(car, "FrontTurbo_pos", {0, mid, front}), "FrontTurboBoost", draft, 0);
    fx.RearDraftRef = &Particles(Node(car, "RearDraft_pos", {0, mid, back}), "RearDraft", draft);
    fx.FrontDraftRef = &Particles(Node(car, "FrontDraft_pos", {0, mid, front}), "FrontDraft", draft, 0);
    fx.SlipStreamRef = &Particles(Node(car, "SlipStream_pos", {0, high.y, back}), "SlipStream", flame);
    fx.DirtDustRef = &Particles(Node(car, "DirtDust_pos", {0, low.y + 0.1f, back}), "DirtDust", dust);

    // Effects that belong to the model go below "PlayerCar", and an empty node of that name is
    // made when the car has none. DressRoadCar relies on this: it looks the node up again for the
    // shadow and dereferences the result.
    Transform* built = car.transform().find("PlayerCar");
    Transform& model = built ? *built : Node(car, "PlayerCar", Vec3::zero());
    fx.LandExplosionRef = &Particles(model, "LandExplosion", {{0.6f, 0.55f, 0.5f, 0.9f}, 400, 0.6f, 7, 0.8f, false});
    GameObject& shield = Shape(Node(car, "Shield_pos", {0, mid, (low.z + high.z) * 0.5f}), "Shield",
                               size * 1.25f, {0.5f, 0.3f, 1.0f, 0.3f});
    Particles(shield.transform(), "ShieldGlow", {{0.7f, 0.5f, 1.0f, 0.6f}, 30, 0.5f, 1, 0.3f, true});
    fx.ShieldRef = &shield;
    fx.BrokenShieldRef = &Particles(model, "BrokenShield", {{0.6f, 0.4f, 1.0f, 0.8f}, 200, 0.5f, 6, 0.25f, false});
    GameObject& magnet = engine::createObject("MagnetFx", &model);
    for (float side : {-1.0f, 1.0f}) {
        GameObject& pole = Shape(magnet.transform(), "Pole", {0.15f, 0.5f, 0.15f}, {0.9f, 0.1f, 0.1f, 0.8f});
        // Puts the poles just outside the body: on a car 2 wide they stand at x = -1.2 and 1.2,
        // where the sides are at -1 and 1.
        pole.transform().setLocalPosition({side * size.x * 0.6f, 0.3f, 0});
    }
    fx.MagnetFxRef = &magnet;
    for (const char* part : {"Body", "Cabin"})
        if (Transform* found = model.find(part)) fx.blinkingParts.emplace_back(&found->gameObject());
}

void TunnelLights(GameObject& car, Vec3 low, Vec3 high) {
    for (float side : {-1.0f, 1.0f}) {
        GameObject& beam = engine::createObject("TunnelLight", &car.transform());
        beam.setTag("TunnelLights");
        beam.setLayer(car.layer());
        // The beam is 4 long and centred 2 ahead of the front, so it starts at the bumper: with
        // high.z at 2 it spans 2 to 6. Both sides use high.x, which fits a collider centred on x =
        // 0.
        beam.transform().setLocalPosition({side * (high.x - 0.4f), low.y + 0.5f, high.z + 2});
        beam.transform().setLocalScale({0.8f, 0.3f, 4});
        beam.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(),
                                                        Flat({1, 0.95f, 0.7f, 0.25f}, engine::render::BlendMode::Additive));
        // Beams start switched off; the tag set above lets other code pick them out.
        beam.setActive(false);
    }
}

GameObject& Shadow(GameObject& car, Transform& parent, Vec3 low, Vec3 high) {
    GameObject& shadow = engine::createObject("veh_shadow", &parent);
    shadow.setLayer(car.layer());
    shadow.transform().setLocalPosition({0, kShadowHeight, (low.z + high.z) * 0.5f});
    // The plate is a little larger than the collider, so its edge shows around the car: a 2 by 4
    // footprint gives scales of 2.2 and 4.2.
    shadow.transform().setLocalScale({(high.x - low.x) * 1.1f, 1, (high.z - low.z) * 1.05f});
    shadow.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::plane(),
                                                      Flat({0, 0, 0, 0.45f}, engine::render::BlendMode::Transparent));
    auto& follow = shadow.addComponent<PlayerShadow>();
    follow.playerRef = &car;
    follow.shadowVerticalOffset = kShadowHeight;
    return shadow;
}

// The corners of the car's box collider (a car-sized box without one).
std::pair<Vec3, Vec3> ColliderBounds(const GameObject& car) {
    const auto* collider = car.getComponent<engine::BoxCollider>();
    const Vec3 centre = collider ? collider->center() : Vec3::zero();
    // size() is the full extent, so it is halved. The fallback is a box 2 wide, 1.4 high and 4
    // long around the origin.
    const Vec3 half = collider ? collider->size() * 0.5f : Vec3{1, 0.7f, 2};
    return {centre - half, centre + half};
}

// The vehicle's own shadow when its template drew one (the plane's, which shrinks with height),
// or a dark plate under its collider; either stays on the road while the vehicle jumps or flies.
GameObject& FollowingShadow(GameObject& vehicle) {
    if (Transform* own = vehicle.transform().find("veh_shadow")) {
        auto& follow = own->gameObject().addComponent<PlayerShadow>();
        follow.playerRef = &vehicle;
        // The template's own shadow keeps the height it was drawn at as its offset, and no second
        // plate is made.
        follow.shadowVerticalOffset = own->localPosition().y;
        return own->gameObject();
    }
    const auto [low, high] = ColliderBounds(vehicle);
    return Shadow(vehicle, vehicle.transform(), low, high);
}

// Every part named "Wheel" below `node` spins with the car; a wheel box is two radii high.
void SpinWheels(Transform& node, PlayerKinematics* kinematics) {
    for (Transform* child : node.children()) {
        if (child->gameObject().name() == "Wheel") {
            auto& wheel = child->gameObject().addComponent<PlayerWheelsRotation>();
            wheel.playerRef = kinematics;
            // Takes the wheel's own scale only: a height of 0.7 gives a radius of 0.35, and any
            // scaling on a parent is not counted.
            wheel.wheelRadius = child->localScale().y * 0.5f;
        }
        SpinWheels(*child, kinematics);
    }
}

}  // namespace

void DressRoadCar(GameObject& car) {
    const auto [low, high] = ColliderBounds(car);

    auto& fx = car.addComponent<PlayerFx>();
    Effects(car, fx, low, high);
    // Must come after Effects, which makes sure that "PlayerCar" exists. The corners are in the
    // car's space, so the plate fits when the model sits unscaled at the car's origin.
    fx.shadow = &Shadow(car, *car.transform().find("PlayerCar"), low, high);  // hidden with the model
    TunnelLights(car, low, high);
    auto& mud = car.addComponent<engine::audio::AudioSource>();
    mud.setClip(BuiltInSounds::Clip("mud_loop"));
    mud.setLoop(true);
    // The loop stays silent until it is played through the pointer that PlayerFx receives.
    mud.setPlayOnAwake(false);
    fx.dirtLoopSound = &mud;

    BuiltInSounds::Fill(car.addComponent<PlayerSounds>());

    SpinWheels(car.transform(), car.getComponent<PlayerKinematics>());
}

namespace {

// Collects every drawn object below the node, at any depth; the node itself is not tested, and
// children without a renderer are still searched.
void CollectDrawnParts(Transform& node, PlayerFx& fx) {
    for (Transform* child : node.children()) {
        if (child->gameObject().getComponent<engine::render::MeshRenderer>()) fx.blinkingParts.emplace_back(&child->gameObject());
        CollectDrawnParts(*child, fx);
    }
}

}  // namespace

void DressSpecialVehicle(GameObject& vehicle) {
    auto& fx = vehicle.addComponent<PlayerFx>();
    // Without a model the vehicle gets no blinking parts or turning wheels, but still its shadow
    // and sounds.
    if (Transform* model = vehicle.transform().find("PlayerCar")) {
        CollectDrawnParts(*model, fx);
        SpinWheels(*model, vehicle.getComponent<PlayerKinematics>());
    }
    // Runs after the parts are collected, so a plate made here does not blink with the model.
    fx.shadow = &FollowingShadow(vehicle);
    BuiltInSounds::Fill(vehicle.addComponent<PlayerSounds>());
}
