/*
 * Builds a truck of the requested type as a sleeping template and wraps it into a pool entry.
 * TruckKind makes the root with its collider and body, lets Body attach the visible parts in the
 * colours from PaintOf, then adds the kinematics and the truck's behaviour. For a transform truck
 * CarryVehicles also makes a seat, a trigger and five small models, which are siblings of the
 * truck and reached through references in its behaviour. Positions are measured from the middle of
 * the truck at road level with the front at +z, and the collider, the ramp and the trigger have to
 * agree on them.
 */
#include "content/traffic/TruckTemplates.h"

#include <memory>
#include <string>

#include "content/environments/Materials.h"
#include "game/traffic/ChangeCarBehaviour.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/TruckBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;
using engine::Transform;
using engine::Vec3;
using engine::render::Color;

// The length includes the ramp, so the whole truck reaches from -5.5 to 5.5 along z.
constexpr float kWidth = 2.6f, kLength = 11, kHeight = 3.4f;
constexpr float kRampLength = 2;  // the back of the truck, outside its collider
constexpr Color kTyre{0.05f, 0.05f, 0.05f}, kGlass{0.2f, 0.25f, 0.3f}, kSteel{0.6f, 0.62f, 0.65f},
    kStopLight{0.9f, 0.05f, 0.05f};

std::shared_ptr<engine::render::Material> ShadowMaterial(float alpha = 0.45f) {
    // Each call makes a new material, so changing one shadow's alpha leaves the others alone. The
    // transparent blend is what lets the alpha take effect; the colour itself is plain black.
    auto material = std::make_shared<engine::render::Material>();
    material->color = {0, 0, 0, alpha};
    material->blend = engine::render::BlendMode::Transparent;
    return material;
}

// On the flatbed `cargo` colours the bed and `stripe` the rails, as there are no walls to paint.
struct Paint {
    Color cab, cargo, stripe;
};

// Returns the part so that the caller can turn it or hang children on it. The size is the part's
// local scale, so it multiplies the position and size of such children.
engine::GameObject& Box(Transform& parent, const char* name, Vec3 at, Vec3 size, Color colour, Materials& materials) {
    auto& part = engine::createObject(name, &parent);
    part.transform().setLocalPosition(at);
    part.transform().setLocalScale(size);
    part.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(), materials.Lit(colour));
    return part;
}

// ---- The special vehicles a transform truck carries: small models without colliders

engine::GameObject& Model(Transform& templates, const char* name) {
    // The model goes below `templates` and not below the truck, so copying a truck does not copy
    // the models. It stays asleep until someone wakes it or a copy of it.
    auto& model = engine::createObject(name, &templates);
    model.setActive(false);
    return model;
}

engine::GameObject& BigfootModel(Transform& templates, Materials& m) {
    auto& model = Model(templates, "CarriedBigfoot");
    Box(model.transform(), "Body", {0, 1.1f, 0}, {1.9f, 0.7f, 3.8f}, {0.15f, 0.3f, 0.85f}, m);
    Box(model.transform(), "Cabin", {0, 1.7f, -0.3f}, {1.6f, 0.5f, 1.7f}, kGlass, m);
    for (float x : {-1.1f, 1.1f})
        for (float z : {-1.2f, 1.2f}) Box(model.transform(), "Wheel", {x, 0.55f, z}, {0.5f, 1.1f, 1.1f}, kTyre, m);
    return model;
}

engine::GameObject& TankModel(Transform& templates, Materials& m) {
    auto& model = Model(templates, "CarriedTank");
    const Color hull{0.35f, 0.4f, 0.2f};
    Box(model.transform(), "Hull", {0, 0.55f, 0}, {2.2f, 0.7f, 4.4f}, hull, m);
    for (float x : {-1.15f, 1.15f}) Box(model.transform(), "Track", {x, 0.35f, 0}, {0.4f, 0.7f, 4.6f}, kTyre, m);
    auto& turret = Box(model.transform(), "tank_turret", {0, 1.15f, -0.2f}, {1.4f, 0.5f, 1.8f}, hull, m);
    // A child of the turret, so it turns with it, but its numbers are multiplied by the turret's
    // scale of 1.4, 0.5 and 1.8. The barrel thus ends up 0.168 wide, 0.125 high and 2.52 long,
    // with its centre 2.16 ahead of the turret's. Resizing the turret resizes the barrel too.
    Box(turret.transform(), "Barrel", {0, 0, 1.2f}, {0.12f, 0.25f, 1.4f}, {0.2f, 0.22f, 0.12f}, m);
    return model;
}

engine::GameObject& FiretruckModel(Transform& templates, Materials& m) {
    auto& model = Model(templates, "CarriedFiretruck");
    const Color red{0.85f, 0.08f, 0.06f};
    Box(model.transform(), "Body", {0, 0.9f, 0}, {2.0f, 1.2f, 4.6f}, red, m);
    Box(model.transform(), "Ladder", {0, 1.6f, -0.3f}, {0.6f, 0.15f, 3.6f}, kSteel, m);
    Box(model.transform(), "truck_cannon", {0, 1.7f, 1.5f}, {0.25f, 0.25f, 1.0f}, kSteel, m);
    return model;
}

engine::GameObject& UfoModel(Transform& templates, Materials& m) {
    auto& model = Model(templates, "CarriedUfo");
    Box(model.transform(), "Disc", {0, 0.5f, 0}, {3.6f, 0.35f, 3.6f}, {0.7f, 0.72f, 0.75f}, m);
    Box(model.transform(), "Dome", {0, 0.9f, 0}, {1.4f, 0.6f, 1.4f}, {0.4f, 0.9f, 0.6f}, m);
    return model;
}

engine::GameObject& PlaneModel(Transform& templates, Materials& m) {
    auto& model = Model(templates, "CarriedPlane");
    const Color yellow{0.95f, 0.8f, 0.15f};
    Box(model.transform(), "Fuselage", {0, 0.9f, 0}, {0.9f, 0.9f, 4.5f}, yellow, m);
    Box(model.transform(), "Wings", {0, 1.1f, 0.6f}, {5.5f, 0.12f, 1.1f}, yellow, m);
    Box(model.transform(), "Tail", {0, 1.4f, -2.0f}, {1.8f, 0.1f, 0.7f}, yellow, m);
    // The fuselage ends at 2.25, so at 2.35 the propeller turns just clear of the nose. It is a
    // part of its own and can spin without the rest.
    Box(model.transform(), "baron_propellers", {0, 0.9f, 2.35f}, {1.8f, 0.15f, 0.05f}, {0.2f, 0.2f, 0.2f}, m);
    return model;
}

// ---- The truck

void Body(engine::GameObject& truck, ObjectType type, const Paint& paint, Materials& m) {
    Transform& t = truck.transform();
    const float cabLength = 2.4f, front = kLength * 0.5f, back = -kLength * 0.5f;
    Box(t, "Cab", {0, 1.6f, front - cabLength * 0.5f}, {kWidth, 2.4f, cabLength}, paint.cab, m);
    // Pushed forward by 0.01 so that the glass stands out from the cab's front face and does not
    // flicker against it.
    Box(t, "Windscreen", {0, 2.2f, front + 0.01f}, {kWidth * 0.85f, 0.8f, 0.05f}, kGlass, m);
    // Reaches from the back end at -5.5 to the rear of the cab at 3.1, so it also runs beneath the
    // ramp.
    Box(t, "Chassis", {0, 0.6f, -cabLength * 0.5f}, {kWidth, 0.4f, kLength - cabLength}, kSteel, m);
    // The cargo starts 0.2 behind the cab and stops where the ramp begins: from 2.9 back to -3.5,
    // which is 6.4 long with its middle at -0.3.
    const float cargoFront = front - cabLength - 0.2f, cargoBack = back + kRampLength;
    const float cargoLength = cargoFront - cargoBack, cargoMid = (cargoFront + cargoBack) * 0.5f;
    // The bed's top is at 1.15, the height at which CarryVehicles puts the seat. The two have to
    // be changed together, or the carried vehicle floats or sinks.
    if (type == ObjectType::TruckTransform) {  // a flatbed with low rails
        Box(t, "Flatbed", {0, 1.0f, cargoMid}, {kWidth, 0.3f, cargoLength}, paint.cargo, m);
        for (float x : {-1.0f, 1.0f})
            Box(t, "Rail", {x * (kWidth * 0.5f - 0.08f), 1.3f, cargoMid}, {0.12f, 0.3f, cargoLength}, paint.stripe, m);
    } else {
        Box(t, "Cargo", {0, 2.0f, cargoMid}, {kWidth, 2.8f, cargoLength}, paint.cargo, m);
        // A stripe is 0.02 thick and its centre lies 0.01 outside the wall, so its inner face just
        // meets the wall and the whole stripe shows.
        for (float x : {-1.0f, 1.0f})
            Box(t, "Stripe", {x * (kWidth * 0.5f + 0.01f), 1.6f, cargoMid}, {0.02f, 0.5f, cargoLength * 0.9f},
                paint.stripe, m);
    }
    // The ramp: a slope from the road up to the cargo's floor.
    auto& ramp = Box(t, "Ramp", {0, 0.6f, back + kRampLength * 0.5f}, {kWidth * 0.9f, 0.12f, kRampLength * 1.15f},
                     kSteel, m);
    // Tilted by 30 degrees, the 2.3 long board covers about 1.99 along the road, nearly all of
    // kRampLength, and rises by 1.15. With its centre at 0.6 it climbs from about 0.03 to 1.18,
    // close to the top of the flatbed. The length factor and the centre's height fit this angle
    // only.
    ramp.transform().setLocalRotation(engine::Quat::angleAxis(-30, Vec3::right()));
    for (float x : {-1.0f, 1.0f})
        for (float z : {front - 1.2f, -0.5f, back + kRampLength + 0.6f})
            Box(t, "Wheel", {x * kWidth * 0.5f, 0.5f, z}, {0.35f, 1.0f, 1.0f}, kTyre, m);
    auto& shadow = engine::createObject("veh_shadow", &t);
    // Lifted a little off the road, as two surfaces at the same height would flicker.
    shadow.transform().setLocalPosition({0, 0.02f, 0});
    shadow.transform().setLocalScale({kWidth * 1.1f, 1, kLength});
    shadow.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::plane(), ShadowMaterial());
    // Both lamps hang below one object, so a single switch turns the pair on or off. Unlike the
    // blinkers they are left on here.
    auto& lights = engine::createObject("lights_stop", &t);
    for (float x : {-1.0f, 1.0f})
        Box(lights.transform(), "StopLight", {x * (kWidth * 0.5f - 0.2f), 0.9f, back + kRampLength}, {0.3f, 0.2f, 0.05f},
            kStopLight, m);
    for (float x : {-1.0f, 1.0f}) {
        auto& arrow = engine::createObject(x < 0 ? "arrow_left" : "arrow_right", &t);
        arrow.transform().setLocalPosition({x * kWidth * 0.5f, 1.0f, front});
        arrow.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(), m.Unlit({1.0f, 0.92f, 0.016f}));
        arrow.setActive(false);
    }
}

void CarryVehicles(engine::GameObject& truck, TruckBehaviour& behaviour, Transform& templates, Materials& m) {
    auto& seat = engine::createObject("carPlaceholder", &truck.transform());
    seat.transform().setLocalPosition({0, 1.15f, -0.6f});
    behaviour.bigFootRef = &BigfootModel(templates, m);
    behaviour.tankRef = &TankModel(templates, m);
    behaviour.firetruckRef = &FiretruckModel(templates, m);
    behaviour.ufoRef = &UfoModel(templates, m);
    behaviour.planeRef = &PlaneModel(templates, m);
    behaviour.fakeUfoShadowMat = ShadowMaterial(0.3f);  // a wide soft shadow under a hovering display
    behaviour.fakePlaneShadowMat = ShadowMaterial(0.3f);
    behaviour.lockedMaterials = {m.Lit({0.42f, 0.43f, 0.45f}), m.Lit({0.3f, 0.31f, 0.33f})};
    // Met only inside the ramp's window: a car on the road that touched it first would be taken
    // for one driving through the truck.
    auto& trigger = engine::createObject("changeCarTrigger", &truck.transform());
    // Along z the trigger reaches from -4 to -1, while the solid collider begins at -3.5. A car
    // coming up the ramp therefore meets the trigger half a unit before the truck itself. It is 6
    // high from the road up, so a car in the air above the ramp is met as well.
    trigger.transform().setLocalPosition({0, 3, -kLength * 0.5f + 3.0f});
    trigger.addComponent<engine::BoxCollider>(Vec3{kWidth, 6, 3}).setTrigger(true);
    trigger.addComponent<ChangeCarBehaviour>();
}

TruckType TypeOf(ObjectType type) {
    switch (type) {
        case ObjectType::TruckTurbo: return TruckType::Turbo;
        case ObjectType::TruckTransform: return TruckType::Transform;
        // A type that is no truck also ends up here and counts as a normal one; PaintOf falls back
        // in the same way, so a new truck type needs a case in both.
        default: return TruckType::Normal;
    }
}

Paint PaintOf(ObjectType type) {
    switch (type) {
        case ObjectType::TruckTurbo: return {{0.8f, 0.06f, 0.06f}, {0.85f, 0.1f, 0.08f}, {1.0f, 0.6f, 0.05f}};
        case ObjectType::TruckTransform: return {{0.1f, 0.35f, 0.75f}, {0.3f, 0.3f, 0.32f}, {1.0f, 0.85f, 0.1f}};
        default: return {{0.9f, 0.9f, 0.92f}, {0.72f, 0.72f, 0.74f}, {0.2f, 0.4f, 0.8f}};
    }
}

}  // namespace

DurvantObjectsPool::PoolData TruckKind(ObjectType type, Transform& templates, Materials& materials) {
    auto& truck = engine::createObject(std::string(DurvantObjectsPool::ObjectTypeName(type)), &templates);
    truck.setActive(false);
    truck.setTag("Traffic");
    // The collider leaves the ramp out, so a car behind reaches the ramp before it touches the truck.
    auto& collider = truck.addComponent<engine::BoxCollider>(Vec3{kWidth, kHeight, kLength - kRampLength});
    // The box is 9 long and moved forward by half the ramp, so it covers -3.5 to 5.5 and its front
    // stays level with the cab. Half the height as centre puts its underside on the road.
    collider.setCenter({0, kHeight * 0.5f, kRampLength * 0.5f});
    auto& body = truck.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setMass(100);
    Body(truck, type, PaintOf(type), materials);
    truck.addComponent<OpponentKinematics>();
    auto& behaviour = truck.addComponent<TruckBehaviour>();
    behaviour.truckType = TypeOf(type);
    // The seat, the trigger and the model references exist on transform trucks only; on the other
    // two the behaviour's references stay as they were constructed.
    if (type == ObjectType::TruckTransform) CarryVehicles(truck, behaviour, templates, materials);
    DurvantObjectsPool::PoolData data;
    data.objType = type;
    data.obj_Prefab.emplace_back(&truck);
    data.quantity = 6;  // trucks that keep pace with the car stay on the road a while
    return data;
}
