/*
 * Assembles the police cars and the helicopter from boxes, wires their behaviours to the child
 * objects they work on, and returns one pool kind for each of the two. The three police models
 * start from the same PoliceModel and differ in the behaviours and the rear gun added afterwards.
 * The helicopter carries a rotor pivot and a hidden light cone, and refers to a separate target
 * disc and the two materials for its states. Parts are handed to the behaviours as pointers to
 * objects in the template hierarchy, so a child must exist before it is wired.
 */
#include "content/traffic/EnemyTemplates.h"

#include <memory>
#include <string>

#include "content/environments/Materials.h"
#include "game/traffic/HelicopterAreaBehaviour.h"
#include "game/traffic/HelicopterBehaviour.h"
#include "game/traffic/HelicopterTargetBehaviour.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/traffic/SeekForPlayerBehaviour.h"
#include "game/traffic/ShooterBehaviour.h"
#include "game/traffic/ShooterModifiedBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;
using engine::Vec3;
using engine::render::Color;
using engine::render::Mesh;
using engine::render::MeshRenderer;

// Width, height and length in metres. The collider, body, wheels, light bar, shadow and rear gun
// are all placed from it, so changing it resizes the whole car.
constexpr Vec3 kPoliceSize{1.9f, 1.4f, 4.6f};

// Returns the new part so that a caller can hide it or hand it to a behaviour, as the muzzle and
// the shadow need.
engine::GameObject& Box(engine::Transform& parent, const char* name, Vec3 at, Vec3 size,
                        std::shared_ptr<engine::render::Material> material) {
    auto& part = engine::createObject(name, &parent);
    part.transform().setLocalPosition(at);
    part.transform().setLocalScale(size);
    part.addComponent<MeshRenderer>(Mesh::box(), std::move(material));
    return part;
}

// At 12 particles a second living 0.25 s, about three are alive at a time, which reads as flicker.
// The system doesn't start by itself: something has to play it.
engine::render::ParticleSystem& Flashes(engine::GameObject& object, Color colour) {
    auto& particles = object.addComponent<engine::render::ParticleSystem>();
    particles.loop = true;
    particles.playOnAwake = false;
    particles.emissionRate = 12;
    particles.startLifetime = 0.25f;
    particles.startSpeed = 0.5f;
    particles.startSize = 0.5f;
    particles.startColor = colour;
    particles.localSpace = true;  // a glow on the light bar, not a trail of dots behind the car
    return particles;
}

// A white and dark car with a red and blue light bar on its roof; the body's paint follows the location.
engine::GameObject& PoliceModel(engine::Transform& templates, Materials& materials, const char* name) {
    auto& object = engine::createObject(name, &templates);
    object.setActive(false);
    object.setTag("Police");
    // The centre is raised to 0.7, half of 1.4, so the box runs from the origin's height up to the
    // roof.
    object.addComponent<engine::BoxCollider>(kPoliceSize).setCenter({0, kPoliceSize.y * 0.5f, 0});  // on the road
    auto& body = object.addComponent<engine::Rigidbody>();
    // The body isn't kinematic, so collisions can push the car, but without gravity it isn't
    // pulled down and needs no road collider under it.
    body.setUseGravity(false);
    body.setMass(1200);
    const Vec3 s = kPoliceSize;
    // The lower 60% of the height, from 0 to 0.84. The cabin takes the other 40%, from 0.84 to
    // 1.4, set back by 8% of the length.
    Box(object.transform(), "police_car", {0, s.y * 0.3f, 0}, {s.x, s.y * 0.6f, s.z}, materials.Lit({0.95f, 0.95f, 0.95f}));
    Box(object.transform(), "Cabin", {0, s.y * 0.8f, -s.z * 0.08f}, {s.x * 0.85f, s.y * 0.4f, s.z * 0.45f},
        materials.Lit({0.1f, 0.12f, 0.2f}));
    // Four wheels from the sign pairs: x = ±0.95 puts them half outside the body, and z = ±1.47
    // sets the axles. They are 0.6 tall and centred at 0.3, so they touch the ground.
    for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f})
            Box(object.transform(), "Wheel", {side * s.x * 0.5f, 0.3f, end * s.z * 0.32f}, {0.3f, 0.6f, 0.6f},
                materials.Lit({0.05f, 0.05f, 0.05f}));
    // An empty parent for both lamps and the particles, so one pointer covers the whole bar. Its
    // centre is at 1.47 and the lamps are 0.18 tall, so they sink about 2 cm into the roof and
    // leave no gap.
    auto& lightBar = engine::createObject("LightBar", &object.transform());
    lightBar.transform().setLocalPosition({0, s.y * 1.05f, -s.z * 0.08f});
    Box(lightBar.transform(), "Red", {-0.4f, 0, 0}, {0.7f, 0.18f, 0.3f}, materials.Unlit({1.0f, 0.1f, 0.1f}));
    Box(lightBar.transform(), "Blue", {0.4f, 0, 0}, {0.7f, 0.18f, 0.3f}, materials.Unlit({0.1f, 0.3f, 1.0f}));
    Flashes(lightBar, {0.5f, 0.4f, 1.0f});
    // A translucent slab a little larger than the car, so a dark rim shows round it. It spans 0.01
    // to 0.03 in height, which keeps it off the road surface and avoids flicker between the two.
    auto& shadow = Box(object.transform(), "Shadow", {0, 0.02f, 0}, {s.x * 1.1f, 0.02f, s.z * 1.05f},
                       materials.Unlit({0, 0, 0, 0.4f}));

    auto& car = object.addComponent<OpponentKinematics>();
    car.vehicleId = OpponentKinematics::kPoliceVehicleId;
    auto& police = object.addComponent<PoliceBehaviour>();
    // Both pointers name children built above, the bar as a whole and the shadow slab.
    police.policeLights = &lightBar;
    police.shadow = &shadow;
    police.policeMaterials = {materials.Lit({0.15f, 0.2f, 0.45f}), materials.Lit({0.95f, 0.95f, 0.95f}),
                              materials.Lit({0.1f, 0.1f, 0.12f}), materials.Lit({0.85f, 0.85f, 0.9f})};
    return object;
}

// A gun on the boot that fires backward, with its flash (hidden until a shot).
engine::GameObject& RearGun(engine::GameObject& car, Materials& materials) {
    const Vec3 s = kPoliceSize;
    Box(car.transform(), "RearGun", {0, s.y * 0.7f, -s.z * 0.45f}, {0.25f, 0.25f, 0.6f}, materials.Lit({0.1f, 0.1f, 0.1f}));
    // With the car's tail at z = -2.3, the barrel ends at -2.37 and the flash box runs from -2.45
    // to -2.75, so it appears just behind the barrel.
    auto& muzzle = Box(car.transform(), "Muzzle", {0, s.y * 0.7f, -s.z * 0.5f - 0.3f}, {0.3f, 0.3f, 0.3f},
                       materials.Unlit({1.0f, 0.85f, 0.3f}));
    muzzle.setActive(false);
    return muzzle;
}

// Three models of one pool: a plain patrol car; one that moves into the player's lane and clears
// the traffic behind it; one that moves over and fires at the player's car.
DurvantObjectsPool::PoolData PoliceCars(engine::Transform& templates, Materials& materials) {
    DurvantObjectsPool::PoolData data;
    data.objType = ObjectType::Police;
    // The first model gets no extra behaviour and no gun. The next two are built by the same
    // function and extended before they join the list.
    data.obj_Prefab.emplace_back(&PoliceModel(templates, materials, "PoliceCar"));

    auto& seeker = PoliceModel(templates, materials, "PoliceCarSeeker");
    seeker.addComponent<SeekForPlayerBehaviour>();
    seeker.addComponent<ShooterModifiedBehaviour>().shooterMuzzle = &RearGun(seeker, materials);
    data.obj_Prefab.emplace_back(&seeker);

    auto& gunner = PoliceModel(templates, materials, "PoliceCarGunner");
    gunner.addComponent<ShooterBehaviour>().shooterMuzzle = &RearGun(gunner, materials);
    data.obj_Prefab.emplace_back(&gunner);

    // With three models in the list this makes six cars.
    data.quantity = 2;  // per model
    return data;
}

// The disc the light shines on: a trigger the car drives into, with a flat drawn child.
engine::GameObject& TargetDisc(engine::Transform& templates, Materials& materials) {
    // Parented to the templates and not to the helicopter, so it doesn't move with the airframe.
    // Unlike the police and helicopter roots it isn't switched off here; it relies on its parent
    // being inactive.
    auto& disc = engine::createObject("HelicopterTarget", &templates);
    // Two metres tall although the drawn disc is 2 cm, so a car body above the road still overlaps
    // it.
    disc.addComponent<engine::BoxCollider>(Vec3{1.2f, 2, 1.6f}).setTrigger(true);
    auto& body = disc.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    // Kinematic, so the disc moves only where code puts it and physics doesn't push it away.
    body.setKinematic(true);
    disc.addComponent<HelicopterTargetBehaviour>();
    Box(disc.transform(), "Disc", {0, 0, 0}, {1.2f, 0.02f, 1.6f}, materials.Unlit({1.0f, 1.0f, 0.6f, 0.6f}));
    return disc;
}

// A dark blue body with a tail boom behind it (its nose looks at the car), a two-blade rotor on
// top and a widening searchlight beam.
DurvantObjectsPool::PoolData Helicopter(engine::Transform& templates, Materials& materials) {
    auto& object = engine::createObject("Helicopter", &templates);
    object.setActive(false);
    // The nose points along +z: the cockpit reaches 1.8, past the body's 1.6. The tail starts at
    // -1.5, 0.1 inside the body, so the two join without a gap.
    Box(object.transform(), "Body", {0, 0, 0}, {1.8f, 1.6f, 3.2f}, materials.Lit({0.1f, 0.2f, 0.5f}));
    Box(object.transform(), "Cockpit", {0, 0.1f, 1.4f}, {1.5f, 1.1f, 0.8f}, materials.Lit({0.6f, 0.8f, 0.9f}));
    Box(object.transform(), "Tail", {0, 0.3f, -3.2f}, {0.35f, 0.35f, 3.4f}, materials.Lit({0.1f, 0.2f, 0.5f}));
    Box(object.transform(), "TailRotor", {0.25f, 0.5f, -4.8f}, {0.05f, 1.2f, 0.2f}, materials.Lit({0.2f, 0.2f, 0.2f}));
    for (float side : {-1.0f, 1.0f})
        Box(object.transform(), "Skid", {side * 0.8f, -1.0f, 0}, {0.12f, 0.12f, 3.0f}, materials.Lit({0.2f, 0.2f, 0.2f}));
    // An empty pivot above the body's top at 0.8. Both blades are centred on it, so turning this
    // one object spins the crossed pair in place.
    auto& rotor = engine::createObject("Rotor", &object.transform());
    rotor.transform().setLocalPosition({0, 1.0f, 0});
    Box(rotor.transform(), "Blade", {0, 0, 0}, {9.0f, 0.05f, 0.35f}, materials.Lit({0.15f, 0.15f, 0.15f}));
    Box(rotor.transform(), "Blade", {0, 0, 0}, {0.35f, 0.05f, 9.0f}, materials.Lit({0.15f, 0.15f, 0.15f}));

    // The beam runs along the cone's -z: the light turns it round to face the disc.
    auto& cone = engine::createObject("Cone", &object.transform());
    cone.transform().setLocalPosition({0, -0.8f, 0.5f});
    const auto light = materials.Unlit({1.0f, 1.0f, 0.7f, 0.25f});
    // Three boxes end to end cover 0 to -6, -6 to -12 and -12 to -18, with widths of 0.6, 1.4 and
    // 2.2. The stepped widths imitate a cone 18 m long, and the pivot at its narrow end lets a
    // rotation swing the far end.
    Box(cone.transform(), "Beam", {0, 0, -3}, {0.6f, 0.6f, 6}, light);
    Box(cone.transform(), "Beam", {0, 0, -9}, {1.4f, 1.4f, 6}, light);
    Box(cone.transform(), "Beam", {0, 0, -15}, {2.2f, 2.2f, 6}, light);
    cone.setActive(false);

    auto& flight = object.addComponent<HelicopterBehaviour>();
    flight.propellerGO = &rotor;
    auto& area = object.addComponent<HelicopterAreaBehaviour>();
    area.bullseyeTargetPrefab = &TargetDisc(templates, materials);
    area.coneRef = &cone;
    // The same colour as the disc is built with, so going back to normal restores its first look.
    // The highlight is green and more opaque, 0.8 against 0.6.
    area.normalMaterial = materials.Unlit({1.0f, 1.0f, 0.6f, 0.6f});
    area.highlightMaterial = materials.Unlit({0.3f, 1.0f, 0.3f, 0.8f});
    DurvantObjectsPool::PoolData data;
    data.objType = ObjectType::Helicopter;
    data.obj_Prefab.emplace_back(&object);
    // A single copy, as the pool has just one model here.
    data.quantity = 1;
    return data;
}

}  // namespace

// The entries refer to objects living under the templates parent, so destroying that parent while
// the pools still copy from it would leave them without a source.
std::vector<DurvantObjectsPool::PoolData> EnemyPoolKinds(engine::Transform& templates, Materials& materials) {
    std::vector<DurvantObjectsPool::PoolData> kinds;
    kinds.push_back(PoliceCars(templates, materials));
    kinds.push_back(Helicopter(templates, materials));
    return kinds;
}
