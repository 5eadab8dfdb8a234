/*
 * Builds the objects that the traffic pools copy, and the list of what is spawned along the road.
 * TrafficPoolKinds runs one builder for each family of objects; a builder makes a sleeping
 * template below `templates`, gives it a collider, a body, its looks and its behaviour, and hands
 * it to Entry, which wraps it with its type and quantity. Trucks and enemies come from their own
 * builders and join the same list. DefaultSpawnList builds nothing: it shares only the object
 * types with the pools and adds the spacing and the spawn flags.
 */
#include "content/traffic/TrafficTemplates.h"

#include <array>
#include <string>

#include "content/environments/Materials.h"
#include "content/traffic/EnemyTemplates.h"
#include "content/traffic/TruckTemplates.h"
#include "core/LayerNames.h"
#include "game/traffic/BonusBehaviour.h"
#include "game/traffic/EffectBehaviour.h"
#include "game/traffic/OpponentKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/StaticMeshMerge.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;
using engine::Vec3;
using engine::render::Color;
using engine::render::Mesh;
using engine::render::MeshRenderer;

constexpr int kModels = 45;      // ids 0 to 44; 12 is the police car's
constexpr int kPoliceId = 12;

// Picked by id modulo the size of this array, so adding, removing or reordering a paint recolours
// the existing cars.
constexpr std::array<Color, 9> kPaints = {{{0.80f, 0.10f, 0.10f}, {0.10f, 0.30f, 0.80f}, {0.95f, 0.95f, 0.92f},
                                           {0.12f, 0.12f, 0.14f}, {0.90f, 0.75f, 0.10f}, {0.15f, 0.55f, 0.25f},
                                           {0.55f, 0.55f, 0.58f}, {0.95f, 0.45f, 0.10f}, {0.45f, 0.20f, 0.55f}}};

// The size is set as the part's local scale, so anything later hung below the part would be
// stretched with it. Parts are therefore attached to the unscaled root and not to one another.
void Box(engine::Transform& parent, const char* name, Vec3 at, Vec3 size, std::shared_ptr<engine::render::Material> m) {
    auto& part = engine::createObject(name, &parent);
    part.transform().setLocalPosition(at);
    part.transform().setLocalScale(size);
    part.addComponent<MeshRenderer>(Mesh::box(), std::move(m));
}

engine::GameObject& Template(engine::Transform& templates, const std::string& name) {
    // The object is put to sleep before the caller adds a single component, so a template is never
    // awake while it is half built.
    auto& object = engine::createObject(name, &templates);
    object.setActive(false);  // its pooled copies wake when they are first requested
    return object;
}

// A car body of the given size with a cabin, wheels and the two blinkers.
OpponentKinematics& Vehicle(engine::GameObject& object, Vec3 size, Color paint, Materials& materials) {
    object.setTag("Traffic");
    // Raising the centre by half the height puts the underside at the object's origin: a car 1.3
    // high gets its centre at 0.65 and reaches from 0 to 1.3.
    object.addComponent<engine::BoxCollider>(size).setCenter({0, size.y * 0.5f, 0});  // on the road, as the body is drawn
    auto& body = object.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    // The mass follows the footprint and ignores the height. The smallest city car, 1.7 by 3.8,
    // weighs 807.5 and the largest, 2.02 by 5.0, weighs 1262.5.
    body.setMass(1000 * size.x * size.z / 8);
    // Body and cabin share out the collider's height: the body fills the lowest 60 percent and the
    // cabin the 40 percent above it. Changing one of the fractions alone opens a gap or makes the
    // boxes overlap. The cabin sits a tenth of the length towards the back, as the front is at +z.
    Box(object.transform(), "Body", {0, size.y * 0.3f, 0}, {size.x, size.y * 0.6f, size.z}, materials.Lit(paint));
    Box(object.transform(), "Cabin", {0, size.y * 0.8f, -size.z * 0.1f}, {size.x * 0.85f, size.y * 0.4f, size.z * 0.5f},
        materials.Lit({0.2f, 0.25f, 0.3f}));
    // One pass for each side makes two wheels and one blinker. A wheel is 0.6 high with its centre
    // at 0.3, so it stands on the road whatever the size of the car.
    for (float side : {-1.0f, 1.0f}) {
        for (float end : {-1.0f, 1.0f})
            Box(object.transform(), "Wheel", {side * size.x * 0.5f, 0.3f, end * size.z * 0.32f}, {0.3f, 0.6f, 0.6f},
                materials.Lit({0.05f, 0.05f, 0.05f}));
        auto& arrow = engine::createObject(side < 0 ? "arrow_left" : "arrow_right", &object.transform());
        arrow.transform().setLocalPosition({side * size.x * 0.5f, size.y * 0.5f, size.z * 0.5f});
        arrow.addComponent<MeshRenderer>(Mesh::box(), materials.Unlit({1.0f, 0.92f, 0.016f}));
        // Both blinkers start hidden, so a fresh copy of the car signals nothing until one of them
        // is switched on.
        arrow.setActive(false);
    }
    // Added before the lamps are made, because each lamp is entered in this component's list as it
    // is built.
    auto& car = object.addComponent<OpponentKinematics>();
    // Head lamps lit in the tunnels of Asia.
    for (float side : {-1.0f, 1.0f}) {
        auto& lamp = engine::createObject("TunnelLight", &object.transform());
        lamp.transform().setLocalPosition({side * size.x * 0.35f, size.y * 0.4f, size.z * 0.5f});
        lamp.transform().setLocalScale({0.3f, 0.15f, 0.05f});
        lamp.addComponent<MeshRenderer>(Mesh::box(), materials.Unlit({1.0f, 0.97f, 0.8f}));
        lamp.setActive(false);
        car.tunnelLights.emplace_back(&lamp);
    }
    // Has to come after the last part is attached, as a part added later could not be in the
    // merge.
    engine::render::mergeStaticMeshes(object);  // the four wheels draw at once
    return car;
}

// One entry can hold many originals of the same type: the city cars pass 44 of them with a
// quantity of 1, while a pick-up or an effect passes a single one with a larger quantity.
DurvantObjectsPool::PoolData Entry(ObjectType type, std::vector<engine::GameObject*> originals, int quantity) {
    DurvantObjectsPool::PoolData data;
    data.objType = type;
    for (engine::GameObject* original : originals) data.obj_Prefab.emplace_back(original);
    data.quantity = quantity;
    return data;
}

DurvantObjectsPool::PoolData CityCars(engine::Transform& templates, Materials& materials) {
    std::vector<engine::GameObject*> cars;
    for (int id = 0; id < kModels; ++id) {
        // Skipping leaves the other ids as they are, so from 13 on a car's place in the vector is
        // one behind its id. Look a car up by its vehicleId, not by its index.
        if (id == kPoliceId) continue;
        // Five widths and lengths, three heights and nine paints are cycled by the id. As 5 and 9
        // have no common factor, no two of the 45 ids get the same size and paint. Id 7, for
        // example, has variant 2 and height step 1, which gives 1.86 by 1.42 by 4.4 and paint 7.
        const float variant = static_cast<float>(id % 5);
        const Vec3 size{1.7f + 0.08f * variant, 1.3f + 0.12f * static_cast<float>(id % 3), 3.8f + 0.3f * variant};
        auto& object = Template(templates, "TrafficCar_" + std::to_string(id));
        // Vehicle returns the car's kinematics so that the id can be set on it here; the object's
        // name carries the same number.
        Vehicle(object, size, kPaints[static_cast<std::size_t>(id) % kPaints.size()], materials).vehicleId = id;
        cars.push_back(&object);
    }
    return Entry(ObjectType::TrafficVehicle, cars, 1);
}

DurvantObjectsPool::PoolData PickUp(ObjectType type, Vec3 size, Color colour, int coins, int quantity,
                                    engine::Transform& templates, Materials& materials) {
    auto& object = Template(templates, std::string(DurvantObjectsPool::ObjectTypeName(type)));
    object.setLayer(LayerNames::NameToLayer("Bonus"));
    // The trigger is half as large again as the shape on each axis, so a coin 0.8 wide is caught
    // within 1.2. Being a trigger, it reports the touch without pushing the car.
    object.addComponent<engine::BoxCollider>(size * 1.5f).setTrigger(true);
    auto& body = object.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    // A kinematic body is not moved by forces, so the pick-up stays where it is placed while its
    // trigger still works.
    body.setKinematic(true);
    Box(object.transform(), "Shape", {0, 0.8f, 0}, size, materials.Unlit(colour));
    auto& bonus = object.addComponent<BonusBehaviour>();
    // The coins are what the pick-up is worth in money; the kinds that are not money pass 0.
    bonus.bonusData = {type, coins};
    bonus.rotationSpeed = 120;
    return Entry(type, {&object}, quantity);
}

DurvantObjectsPool::PoolData Effect(ObjectType type, Color colour, float duration, int quantity,
                                    engine::Transform& templates) {
    auto& object = Template(templates, std::string(DurvantObjectsPool::ObjectTypeName(type)));
    auto& particles = object.addComponent<engine::render::ParticleSystem>();
    particles.duration = duration;
    // With neither looping nor playing on awake, a copy that wakes does not start its particles by
    // that alone, and a burst once started ends by itself.
    particles.loop = false;
    particles.playOnAwake = false;
    particles.emissionRate = 40;
    // The duration serves both as the time of emission and as the life of a particle. The last
    // particles are therefore gone only after about twice the duration, 4 s for an effect of 2 s,
    // which matters for when a copy can be reused.
    particles.startLifetime = duration;
    particles.maxParticles = 100;  // more than the 40 a second over at most 2 s ever shows
    particles.startSpeed = 4;
    particles.startSize = 0.6f;
    particles.startColor = colour;
    // A burst all round that fades as it goes: sharp-edged dots left standing read as litter.
    particles.coneAngle = 180;
    particles.colorOverLifeEnd = {1, 1, 1, 0};
    object.addComponent<EffectBehaviour>().effectType = type;
    return Entry(type, {&object}, quantity);
}

}  // namespace

// Each call builds a whole new set of templates below `templates`; nothing is kept between calls.
std::vector<DurvantObjectsPool::PoolData> TrafficPoolKinds(engine::Transform& templates, Materials& materials) {
    std::vector<DurvantObjectsPool::PoolData> kinds;
    kinds.push_back(CityCars(templates, materials));
    for (ObjectType truck : {ObjectType::TruckNormal, ObjectType::TruckTurbo, ObjectType::TruckTransform})
        kinds.push_back(TruckKind(truck, templates, materials));
    // The last two numbers are the coins and the pool's quantity: a small coin is worth 1 and has
    // 20 copies, a big one is worth 5 and has 16.
    kinds.push_back(PickUp(ObjectType::BonusMoney, {0.8f, 0.8f, 0.15f}, {1.0f, 0.8f, 0.1f}, 1, 20, templates, materials));
    kinds.push_back(PickUp(ObjectType::BonusMoneyBig, {1.2f, 1.2f, 0.2f}, {1.0f, 0.6f, 0.0f}, 5, 16, templates, materials));
    kinds.push_back(PickUp(ObjectType::BonusTurbo, {0.5f, 1.2f, 0.3f}, {0.2f, 0.6f, 1.0f}, 0, 4, templates, materials));
    kinds.push_back(PickUp(ObjectType::BonusTime, {0.9f, 0.9f, 0.9f}, {0.3f, 1.0f, 0.3f}, 0, 3, templates, materials));
    kinds.push_back(PickUp(ObjectType::BonusMagnet, {1.0f, 0.8f, 0.3f}, {0.9f, 0.1f, 0.1f}, 0, 3, templates, materials));
    kinds.push_back(PickUp(ObjectType::BonusShield, {1.0f, 1.0f, 0.3f}, {0.6f, 0.3f, 1.0f}, 0, 3, templates, materials));
    // Crashes in thick traffic and coins taken in a row keep many of their effects going at once:
    // their pools start large enough that a run does not grow them.
    const std::array<std::tuple<ObjectType, Color, float, int>, 11> effects = {{
        {ObjectType::Explosion, {1.0f, 0.5f, 0.1f}, 0.8f, 24},   {ObjectType::Smoke, {0.3f, 0.3f, 0.3f}, 1.5f, 24},
        {ObjectType::Sparks, {1.0f, 0.9f, 0.4f}, 0.3f, 24},      {ObjectType::CarExplosion, {1.0f, 0.4f, 0.0f}, 1.2f, 4},
        {ObjectType::PickupCoins, {1.0f, 0.8f, 0.1f}, 0.5f, 16}, {ObjectType::PickupMagnet, {0.9f, 0.1f, 0.1f}, 0.5f, 4},
        {ObjectType::PickupShield, {0.6f, 0.3f, 1.0f}, 0.5f, 4}, {ObjectType::PickupBolt, {0.2f, 0.6f, 1.0f}, 0.5f, 4},
        {ObjectType::AsphaltCrack, {0.1f, 0.1f, 0.1f}, 2.0f, 4}, {ObjectType::FrontCollision, {1.0f, 1.0f, 1.0f}, 0.3f, 8},
        {ObjectType::SideCollision, {1.0f, 1.0f, 1.0f}, 0.3f, 8},
    }};
    for (const auto& [type, colour, duration, quantity] : effects)
        kinds.push_back(Effect(type, colour, duration, quantity, templates));
    // The returned vector lives until the loop ends, so its entries can be moved out instead of
    // copied.
    for (auto& enemy : EnemyPoolKinds(templates, materials)) kinds.push_back(std::move(enemy));
    return kinds;
}

std::vector<SpawnableObjectClass> DefaultSpawnList() {
    // Traffic, the pick-ups and checkpoints take their spacing from the game data; the trucks from here.
    std::vector<SpawnableObjectClass> list = {
        {ObjectType::TrafficVehicle, 4, 0, 0, 0, 0},   {ObjectType::BonusMoney, 3, 0, 0, 0, 0},
        {ObjectType::BonusTurbo, 2, 0, 0, 0, 0},       {ObjectType::BonusTime, 2, 0, 0, 0, 0},
        {ObjectType::BonusMagnet, 2, 0, 0, 0, 0},      {ObjectType::BonusShield, 2, 0, 0, 0, 0},
        {ObjectType::TruckNormal, 1, 450, 450, 450, 450}, {ObjectType::TruckTurbo, 1, 900, 900, 900, 900},
        {ObjectType::TruckTransform, 1, 1600, 1600, 1600, 1600}, {ObjectType::Checkpoint, 0, 0, 0, 0, 0},
    };
    // The flags follow from the type and are not written in the table, so a row added for a truck
    // or a bonus gets its flag without further work. The loop must take the entries by reference,
    // or the flags would be set on copies and lost.
    for (SpawnableObjectClass& entry : list) {
        entry.avoidSpecialEvents = DurvantObjectsPool::IsATruck(entry.type) || DurvantObjectsPool::IsABonus(entry.type);
        entry.alwaysSpawn = entry.type == ObjectType::TruckTransform;
    }
    return list;
}
