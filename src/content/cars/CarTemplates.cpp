/*
 * Builds the car templates out of coloured boxes. CarBuilder opens an inactive root object, hangs
 * boxes on it or on group nodes below it, and keeps the bounds of the solid ones; Finish turns
 * those bounds into one collider and adds the body and the driving components. Road cars are rows
 * of a table that BuildRoadCar turns into boxes, while each special vehicle has a function of its
 * own that attaches its powers. Dressing always follows Finish, since it needs the collider in
 * place. BuildCarTemplate picks the path by car id, and the two list functions call it once per
 * car.
 */
#include "content/cars/CarTemplates.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "content/cars/CarDressing.h"
#include "core/LayerNames.h"
#include "game/audio/BuiltInSounds.h"
#include "game/run/NeverendingPlayer.h"
#include "game/vehicle/BigfootRotation.h"
#include "game/vehicle/FiretruckBehaviour.h"
#include "game/vehicle/FlyingBehaviour.h"
#include "game/vehicle/PlaneBehaviour.h"
#include "game/vehicle/PlaneShadowScaling.h"
#include "game/vehicle/PlayerTurretRotation.h"
#include "game/vehicle/TankAreaBehaviour.h"
#include "game/vehicle/TankBehaviour.h"
#include "game/vehicle/UfoBehaviour.h"
#include "game/vehicle/UfoTrigger.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerGameData.h"
#include "game/vehicle/PlayerInputs.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using engine::render::Color;

namespace {

constexpr float kMass = 100;
constexpr float kClearance = 0.25f;  // from the road to a road car's body
// Wheels stand on the road, so they reach from 0 to 0.64 and overlap the body, whose underside is
// at 0.25.
constexpr float kRoadWheelRadius = 0.32f;
constexpr Color kGlass{0.18f, 0.24f, 0.3f}, kTyre{0.08f, 0.08f, 0.09f}, kHeadlight{1, 0.97f, 0.8f},
    kTailLight{0.8f, 0.05f, 0.05f}, kChrome{0.8f, 0.82f, 0.85f};

// Builds one template from boxes; the solid boxes make its collider.
class CarBuilder {
public:
    CarBuilder(CarId id, Transform* parent) : car_(engine::createObject(std::string(carIdName(id)), parent)), id_(id) {
        // The root is switched off before any part or component goes on, and nothing in the
        // builder switches it on again.
        car_.setActive(false);
        // Box and Group copy the root's layer at the moment they create a node, so it has to be
        // set before the first of them runs.
        car_.setLayer(LayerNames::NameToLayer("Player"));
    }

    // Centre and size are measured from the present node, not from the car. A solid box also
    // widens the bounds that Finish makes the collider from; one that is not solid is only drawn,
    // which suits thin or protruding parts that should not make the car hit things.
    GameObject& Box(const char* name, Vec3 centre, Vec3 size, Color color, bool solid = true) {
        GameObject& part = engine::createObject(name, parts_);
        part.setLayer(car_.layer());
        part.transform().setLocalPosition(centre);
        part.transform().setLocalScale(size);
        part.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(), Material(color));
        if (!solid) return part;
        // The corners are worked out in the car's own space. Bigfoot's body has centre 0 and
        // height 0.8 in a group at height 1.5, so it counts from 1.1 to 1.9.
        const Vec3 low = centre + OffsetOfParts() - size * 0.5f, high = centre + OffsetOfParts() + size * 0.5f;
        // The first solid box sets both corners outright. If it were merged with their starting
        // value of zero, a road car's underside at 0.25 would be pulled down to 0.
        low_ = solidSeen_ ? Vec3{std::min(low_.x, low.x), std::min(low_.y, low.y), std::min(low_.z, low.z)} : low;
        high_ = solidSeen_ ? Vec3{std::max(high_.x, high.x), std::max(high_.y, high.y), std::max(high_.z, high.z)} : high;
        solidSeen_ = true;
        return part;
    }

    // An empty node below the present one, unturned and unscaled; boxes go into it after Into.
    Transform& Group(const char* name, Vec3 localPosition) {
        GameObject& group = engine::createObject(name, parts_);
        group.setLayer(car_.layer());
        group.transform().setLocalPosition(localPosition);
        return group.transform();
    }
    // Groups nest: after this call the next Group also lands below the given node. The node has to
    // belong to this car, because OffsetOfParts climbs from it to the root.
    void Into(Transform& group) { parts_ = &group; }
    void IntoCar() { parts_ = &car_.transform(); }

    // Pairs of wheels along the car, axles evenly from front to back.
    void Wheels(float trackWidth, float frontZ, float backZ, float radius, float width, int axles = 2) {
        // Needs at least two axles, as the spacing divides by axles - 1. Three axles from 2.6 to
        // -2.6 stand at 2.6, 0 and -2.6.
        for (int axle = 0; axle < axles; ++axle) {
            const float z = frontZ + (backZ - frontZ) * static_cast<float>(axle) / static_cast<float>(axles - 1);
            // The centre lies one radius up, so the tyre just touches height 0 of the present
            // node. The name "Wheel" is what the dressing looks for to spin them. They are not
            // solid, so the collider starts at the body's underside and not at the road.
            for (float side : {-1.0f, 1.0f})
                Box("Wheel", {side * trackWidth * 0.5f, radius, z}, {width, 2 * radius, 2 * radius}, kTyre, false);
        }
    }

    // Each lamp sits 0.3 in from the side, so a width of 1.7 puts them at 0.55 to the left and
    // right. The height is measured from the present node, as for any box.
    void Lights(float width, float frontZ, float backZ, float y) {
        for (float side : {-1.0f, 1.0f}) {
            Box("Headlight", {side * (width * 0.5f - 0.3f), y, frontZ}, {0.35f, 0.15f, 0.06f}, kHeadlight, false);
            Box("TailLight", {side * (width * 0.5f - 0.3f), y, backZ}, {0.35f, 0.12f, 0.06f}, kTailLight, false);
        }
    }

    // Call it once, after the last solid box: boxes added later are drawn but no longer reach the
    // collider. It works on the root whatever the present node is, and needs at least one solid
    // box for a collider with any size.
    GameObject& Finish() {
        // One box encloses all solid parts, gaps included. For Car_1_europe the body spans 0.25 to
        // 0.85 and the cabin goes on to 1.4, so the collider is 1.15 high with its centre at
        // 0.825.
        auto& collider = car_.addComponent<engine::BoxCollider>(high_ - low_);
        collider.setCenter((low_ + high_) * 0.5f);
        auto& body = car_.addComponent<engine::Rigidbody>();
        body.setMass(kMass);
        body.setUseGravity(false);
        // With the height and all turning frozen, a collision can push the car along or across the
        // road but cannot lift, sink or spin it.
        body.setConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
        car_.addComponent<PlayerKinematics>().carId = id_;
        BuiltInSounds::Fill(car_.addComponent<PlayerDraft>());
        car_.addComponent<PlayerInputs>();
        car_.addComponent<NeverendingPlayer>();
        // Both nodes hang on the root, one level with the back of the collider and one half a unit
        // behind it. A car whose rear is at -1.8 gets them at -1.8 and -2.3.
        for (auto [name, z] : {std::pair{"RearSlipstream_pos_1", low_.z}, std::pair{"RearSlipstream_pos_2", low_.z - 0.5f}})
            engine::createObject(name, &car_.transform()).transform().setLocalPosition({0, 0.5f, z});
        return car_;
    }

private:
    // Where the present node lies in the car (groups are neither turned nor scaled).
    Vec3 OffsetOfParts() const {
        // Adds up local positions from the present node to just below the root. That sum is right
        // only while no node on the way is turned or scaled, so behaviours that tilt or scale
        // groups must not act until the boxes are in.
        Vec3 offset;
        for (const Transform* t = parts_; t && t != &car_.transform(); t = t->parent()) offset += t->localPosition();
        return offset;
    }

    // One lit material per colour of the car.
    std::shared_ptr<engine::render::Material> Material(Color color) {
        // Looking up a new colour puts an empty pointer in the map, which the block below fills.
        // Parts of equal colour on one car therefore share a material, and changing it changes
        // them all; another car has its own. Alpha is not part of the key, so two colours that
        // differ only there would share the first one's material.
        auto& material = materials_[std::tuple{color.r, color.g, color.b}];
        if (!material) {
            material = std::make_shared<engine::render::Material>();
            material->color = color;
            material->lit = true;
        }
        return material;
    }

    // Has to stay declared before parts_, whose initial value is taken from it; members are
    // initialised in the order of declaration.
    GameObject& car_;
    Transform* parts_ = &car_.transform();
    CarId id_;
    std::map<std::tuple<float, float, float>, std::shared_ptr<engine::render::Material>> materials_;
    Vec3 low_, high_;
    bool solidSeen_ = false;
};

// ---- Road cars

enum class Feature { None, Spoiler, Wing, RoofSign, RoofBars, Stripes, Scoop };

// The lowest and highest upgrade level of each stat (the configuration's catalogue holds the same).
struct UpgradeBounds {
    // The table fills these by position, so the order of the fields matters. Car_2_europe's {3, 9,
    // 2, 8, 3, 9, 2, 8} reads as acceleration 3 to 9, top speed 2 to 8, resistance 3 to 9 and
    // turbo speed 2 to 8.
    int minAcceleration, maxAcceleration, minMaxSpeed, maxMaxSpeed;
    int minResistance, maxResistance, minTurboSpeed, maxTurboSpeed;
};

// One row of kRoadCars, also filled by position: a field added in the middle would shift the
// numbers after it in every row.
struct RoadCarShape {
    CarId id;
    Color body, accent;
    float width, height, length;  // of the body
    float cabinLength, cabinHeight, cabinShift;  // the cabin on top, shifted along the car
    UpgradeBounds bounds;
    Feature feature;
};

// Small city cars and tourers in Europe, tuners in Asia, sedans in New York, muscle cars in the USA.
constexpr std::array<RoadCarShape, availableCarsNumber> kRoadCars = {{
    {CarId::Car_1_europe, {0.35f, 0.65f, 0.95f}, kChrome, 1.7f, 0.6f, 3.6f, 1.9f, 0.55f, -0.2f,
     {1, 7, 1, 7, 1, 7, 1, 7}, Feature::None},
    {CarId::Car_2_europe, {0.95f, 0.92f, 0.82f}, kChrome, 1.8f, 0.55f, 4.2f, 1.2f, 0.35f, -0.5f,
     {3, 9, 2, 8, 3, 9, 2, 8}, Feature::None},
    {CarId::Car_3_europe, {0.74f, 0.76f, 0.8f}, {0.15f, 0.15f, 0.15f}, 1.85f, 0.55f, 4.5f, 1.8f, 0.45f, -0.3f,
     {3, 9, 4, 10, 3, 9, 4, 10}, Feature::Spoiler},
    {CarId::Car_4_europe, {0.85f, 0.1f, 0.1f}, {1, 1, 1}, 1.9f, 0.5f, 4.4f, 1.5f, 0.42f, -0.1f,
     {5, 11, 5, 11, 5, 11, 5, 11}, Feature::Stripes},
    {CarId::Car_5_europe, {0.1f, 0.2f, 0.6f}, {1, 1, 1}, 1.85f, 0.5f, 4.3f, 1.6f, 0.45f, -0.2f,
     {7, 13, 7, 13, 6, 12, 7, 13}, Feature::Wing},
    {CarId::Car_1_american, {0.98f, 0.8f, 0.1f}, {0.95f, 0.95f, 0.95f}, 1.9f, 0.65f, 4.8f, 2.2f, 0.55f, -0.2f,
     {7, 13, 7, 13, 7, 13, 7, 13}, Feature::RoofSign},
    {CarId::Car_2_american, {0.12f, 0.12f, 0.14f}, kChrome, 1.95f, 0.65f, 5.0f, 2.3f, 0.55f, -0.3f,
     {9, 15, 8, 14, 9, 15, 8, 14}, Feature::None},
    {CarId::Car_3_american, {0.1f, 0.55f, 0.35f}, {0.4f, 0.4f, 0.42f}, 1.9f, 0.7f, 4.6f, 2.6f, 0.6f, -0.1f,
     {9, 15, 10, 16, 9, 15, 10, 16}, Feature::RoofBars},
    {CarId::Car_4_american, {0.45f, 0.2f, 0.6f}, kChrome, 2.0f, 0.62f, 5.2f, 2.4f, 0.5f, -0.4f,
     {11, 17, 11, 17, 11, 17, 11, 17}, Feature::None},
    {CarId::Car_5_american, {0.92f, 0.92f, 0.95f}, {0.85f, 0.7f, 0.2f}, 2.0f, 0.6f, 5.6f, 2.8f, 0.5f, -0.3f,
     {13, 19, 13, 19, 12, 18, 13, 19}, Feature::Stripes},
    {CarId::Car_1_oriental, {0.95f, 0.55f, 0.7f}, kChrome, 1.7f, 0.6f, 3.9f, 1.8f, 0.5f, -0.2f,
     {4, 10, 4, 10, 4, 10, 4, 10}, Feature::None},
    {CarId::Car_2_oriental, {0.95f, 0.95f, 0.95f}, {0.85f, 0.1f, 0.1f}, 1.8f, 0.5f, 4.3f, 1.6f, 0.45f, -0.3f,
     {6, 12, 5, 11, 6, 12, 5, 11}, Feature::Spoiler},
    {CarId::Car_3_oriental, {0.1f, 0.85f, 0.85f}, {0.9f, 0.1f, 0.8f}, 1.85f, 0.48f, 4.4f, 1.5f, 0.42f, -0.2f,
     {6, 12, 7, 13, 6, 12, 7, 13}, Feature::Stripes},
    {CarId::Car_4_oriental, {0.18f, 0.18f, 0.2f}, {0.85f, 0.1f, 0.1f}, 1.9f, 0.5f, 4.5f, 1.6f, 0.42f, -0.3f,
     {8, 14, 8, 14, 8, 14, 8, 14}, Feature::Wing},
    {CarId::Car_5_oriental, {0.95f, 0.45f, 0.1f}, {0.1f, 0.1f, 0.1f}, 1.9f, 0.48f, 4.6f, 1.5f, 0.4f, -0.3f,
     {10, 16, 10, 16, 9, 15, 10, 16}, Feature::Wing},
    {CarId::Car_1_muscle, {0.8f, 0.25f, 0.1f}, {1, 1, 1}, 1.95f, 0.6f, 4.8f, 1.7f, 0.45f, -0.5f,
     {10, 16, 10, 16, 10, 16, 10, 16}, Feature::Stripes},
    {CarId::Car_2_muscle, {0.2f, 0.5f, 0.55f}, kChrome, 2.0f, 0.62f, 5.0f, 1.8f, 0.45f, -0.6f,
     {12, 18, 11, 17, 12, 18, 11, 17}, Feature::Scoop},
    {CarId::Car_3_muscle, {0.95f, 0.85f, 0.1f}, {0.1f, 0.1f, 0.1f}, 2.0f, 0.58f, 4.9f, 1.6f, 0.42f, -0.6f,
     {12, 18, 13, 19, 12, 18, 13, 19}, Feature::Stripes},
    {CarId::Car_4_muscle, {0.3f, 0.3f, 0.32f}, {0.08f, 0.08f, 0.08f}, 2.05f, 0.6f, 5.0f, 1.7f, 0.44f, -0.5f,
     {14, 20, 14, 20, 14, 20, 14, 20}, Feature::Scoop},
    {CarId::Car_5_muscle, {0.85f, 0.7f, 0.45f}, {0.4f, 0.25f, 0.12f}, 2.05f, 0.62f, 5.1f, 1.8f, 0.46f, -0.6f,
     {16, 22, 16, 22, 15, 21, 16, 22}, Feature::Spoiler},
}};

// Places the extra by the body's top and the cabin's roof, and has to run before Finish while the
// model is still the present node. Spoiler, wing and roof sign are solid and so can raise the
// collider; the other extras are only drawn.
void AddFeature(CarBuilder& car, const RoadCarShape& shape) {
    // For Car_1_american this gives a top of 0.9 and a roof of 1.45; its roof sign then lifts the
    // collider's upper edge to 1.695.
    const float top = kClearance + shape.height;
    const float roof = top + shape.cabinHeight;
    const float w = shape.width, l = shape.length;
    switch (shape.feature) {
        case Feature::None: break;
        case Feature::Spoiler:
            car.Box("Spoiler", {0, top + 0.2f, -l * 0.5f + 0.25f}, {w * 0.9f, 0.08f, 0.35f}, shape.accent);
            break;
        case Feature::Wing:
            car.Box("Wing", {0, top + 0.4f, -l * 0.5f + 0.3f}, {w, 0.1f, 0.45f}, shape.accent);
            // The posts are 0.4 high and centred 0.2 above the body, so they run from its top into
            // the middle of the wing.
            for (float side : {-1.0f, 1.0f})
                car.Box("WingPost", {side * w * 0.3f, top + 0.2f, -l * 0.5f + 0.3f}, {0.08f, 0.4f, 0.2f}, shape.accent, false);
            break;
        case Feature::RoofSign:
            car.Box("RoofSign", {0, roof + 0.12f, shape.cabinShift}, {0.7f, 0.25f, 0.3f}, shape.accent);
            break;
        case Feature::RoofBars:
            for (float z : {-0.5f, 0.5f})
                car.Box("RoofBar", {0, roof + 0.05f, shape.cabinShift + z}, {w * 0.8f, 0.06f, 0.06f}, shape.accent, false);
            break;
        case Feature::Stripes:
            // Each stripe rests on the body's top and rises 0.02 above it, so its visible face
            // never shares a plane with the paint. It runs the full length, and the cabin hides
            // the middle part.
            for (float side : {-0.25f, 0.25f})
                car.Box("Stripe", {side, top + 0.01f, 0}, {0.2f, 0.02f, l}, shape.accent, false);
            break;
        case Feature::Scoop:
            // Half its height above the body, so it rests on top, a quarter of the length ahead of
            // the centre.
            car.Box("Scoop", {0, top + 0.08f, l * 0.25f}, {0.55f, 0.16f, 0.7f}, shape.accent, false);
            break;
    }
}

GameObject& BuildRoadCar(const RoadCarShape& shape, Transform* parent) {
    CarBuilder car(shape.id, parent);
    const float w = shape.width, h = shape.height, l = shape.length;
    car.Into(car.Group("PlayerCar", {}));  // the model, which the menus hide as a whole
    car.Box("Body", {0, kClearance + h * 0.5f, 0}, {w, h, l}, shape.body);
    car.Box("Cabin", {0, kClearance + h + shape.cabinHeight * 0.5f, shape.cabinShift},
            {w * 0.86f, shape.cabinHeight, shape.cabinLength}, kGlass);
    // The track is 0.1 narrower than the body, yet with tyres 0.3 wide each wheel shows 0.1
    // outside it: on a body 1.7 wide the tyre ends at 0.95 and the body at 0.85. The axles stand
    // 0.8 in from each end.
    car.Wheels(w - 0.1f, l * 0.5f - 0.8f, -l * 0.5f + 0.8f, kRoadWheelRadius, 0.3f);
    // The lamps are centred on the end faces, so half of their 0.06 depth stands out of the body.
    car.Lights(w, l * 0.5f, -l * 0.5f, kClearance + h * 0.6f);
    AddFeature(car, shape);
    // The dressing expects the finished boxes and collider, so it can only come after this.
    GameObject& built = car.Finish();
    DressRoadCar(built);
    auto& data = built.addComponent<PlayerGameData>();
    const UpgradeBounds& b = shape.bounds;
    // The id's name doubles as the locale key under which the car's name is looked up.
    data.carName = std::string(carIdName(shape.id));
    data.minAcceleration = b.minAcceleration;
    data.maxAcceleration = b.maxAcceleration;
    data.minMaxSpeed = b.minMaxSpeed;
    data.maxMaxSpeed = b.maxMaxSpeed;
    data.minResistance = b.minResistance;
    data.maxResistance = b.maxResistance;
    data.minTurboSpeed = b.minTurboSpeed;
    data.maxTurboSpeed = b.maxTurboSpeed;
    return built;
}

// ---- Special vehicles: each keeps its model under the child "PlayerCar" and carries its powers.

constexpr Color kFlash{1.0f, 0.85f, 0.3f};

// A trigger volume of the car that casts skip; it is no part of the car's solid shape.
GameObject& TriggerVolume(const char* name, Transform& parent, Vec3 centre, Vec3 size) {
    GameObject& volume = engine::createObject(name, &parent);
    volume.setLayer(LayerNames::NameToLayer("Ignore Raycast"));
    volume.transform().setLocalPosition(centre);
    // The volume has a collider of its own and does not go through Box, so it leaves the bounds of
    // the solid shape as they are.
    volume.addComponent<engine::BoxCollider>(size).setTrigger(true);
    return volume;
}

// Big wheels under a raised body; the body is a node of its own, so that it can tilt.
GameObject& BuildBigfoot(Transform* parent) {
    CarBuilder car(CarId::Bigfoot, parent);
    const Color body{0.15f, 0.3f, 0.85f};
    car.Into(car.Group("PlayerCar", {}));
    // The wheels go into the model and not into the tilting node, so they stay level while the
    // body rolls above them.
    car.Wheels(2.6f, 1.4f, -1.4f, 0.7f, 0.6f);
    // The collider is on the root and does not tilt with this node. Its underside is at 1.1, the
    // bottom of the raised body, since the wheels are not solid.
    Transform& tilting = car.Group("BigfootBody", {0, 1.5f, 0});
    car.Into(tilting);
    car.Box("Body", {}, {2.2f, 0.8f, 4.4f}, body);
    car.Box("Cabin", {0, 0.7f, -0.4f}, {1.9f, 0.6f, 2.0f}, kGlass);
    car.Box("RollBar", {0, 1.1f, -1.6f}, {2.0f, 0.12f, 0.12f}, kChrome, false);
    car.Lights(2.2f, 2.2f, -2.2f, 0.1f);
    GameObject& bigfoot = car.Finish();
    tilting.gameObject().addComponent<BigfootRotation>().playerRef = &bigfoot;  // rolls as it yaws
    return bigfoot;
}

// A hull on tracks with a turret that swings to fire; its shot area reaches along the road ahead.
GameObject& BuildTank(Transform* parent) {
    CarBuilder car(CarId::Tank, parent);
    const Color hull{0.35f, 0.4f, 0.2f}, dark{0.2f, 0.22f, 0.12f};
    Transform& model = car.Group("PlayerCar", {});
    car.Into(model);
    car.Box("Hull", {0, 0.65f, 0}, {2.4f, 0.7f, 5.0f}, hull);
    // The tracks are solid and set the collider's width, length and underside: 3.1 wide, 5.2 long
    // and down to the road.
    for (float side : {-1.0f, 1.0f}) car.Box("Track", {side * 1.3f, 0.4f, 0}, {0.5f, 0.8f, 5.2f}, kTyre);
    // A node of its own, so that turret, barrel and muzzle swing together. The barrel reaches 3.2
    // ahead of the car's centre but is not solid, so the collider still ends at the tracks, at
    // 2.6.
    car.Into(car.Group("tank_turret", {0, 1.3f, -0.3f}));
    car.Box("Turret", {}, {1.6f, 0.6f, 2.0f}, dark);
    car.Box("Barrel", {0, 0.05f, 2.2f}, {0.22f, 0.22f, 2.6f}, dark, false);
    // Made while the turret is the present node, which is why it turns with it. In the car it lies
    // at 3.3, just beyond the barrel's end.
    Transform& muzzle = car.Group("TankMuzzle", {0, 0.05f, 3.6f});  // scaled as it flashes
    car.Into(muzzle);
    car.Box("Flash", {}, {0.3f, 0.3f, 0.3f}, kFlash, false);
    car.IntoCar();
    GameObject& tank = car.Finish();

    auto& gun = tank.addComponent<TankBehaviour>();
    gun.TankMuzzle = &muzzle.gameObject();
    gun.minShotDistance = 10;
    gun.maxShotDistance = 80;
    // The area runs from the shortest to the longest shot: from 10 to 80 it is 70 long with its
    // centre at 45. It hangs on the root, so the swinging turret does not carry it along.
    const float areaLength = gun.maxShotDistance - gun.minShotDistance;
    GameObject& area = TriggerVolume("TankArea", tank.transform(), {0, 1, gun.minShotDistance + areaLength * 0.5f},
                                     {2 * PlayerKinematics::kLaneHalfWidth, 2, areaLength});
    area.addComponent<TankAreaBehaviour>();
    area.addComponent<PlayerTurretRotation>().playerRef = &tank;
    return tank;
}

// A red truck with a ladder and a water cannon on the cab roof.
GameObject& BuildFiretruck(Transform* parent) {
    CarBuilder car(CarId::Firetruck, parent);
    const Color red{0.85f, 0.08f, 0.06f};
    car.Into(car.Group("PlayerCar", {}));
    car.Box("Cab", {0, 1.2f, 2.6f}, {2.3f, 1.6f, 1.8f}, red);
    // The cab's front face is at 3.5, and this thin pane lies directly on it.
    car.Box("Windscreen", {0, 1.6f, 3.51f}, {2.0f, 0.6f, 0.02f}, kGlass, false);
    car.Box("Bed", {0, 1.0f, -0.9f}, {2.3f, 1.2f, 5.2f}, red);
    car.Box("Ladder", {0, 1.7f, -0.6f}, {0.7f, 0.15f, 5.6f}, kChrome, false);
    car.Box("LightBar", {0, 2.08f, 2.6f}, {1.2f, 0.15f, 0.3f}, {0.2f, 0.4f, 1.0f}, false);
    car.Wheels(2.2f, 2.6f, -2.6f, 0.45f, 0.4f, 3);
    car.Lights(2.3f, 3.5f, -3.5f, 0.9f);
    // Base and barrel share this node so that the behaviour below can be given the whole cannon as
    // one object.
    Transform& cannon = car.Group("WaterCannon", {0, 2.3f, 2.0f});
    car.Into(cannon);
    car.Box("CannonBase", {}, {0.5f, 0.3f, 0.5f}, kChrome, false);
    car.Box("CannonBarrel", {0, 0.1f, 0.6f}, {0.18f, 0.18f, 1.2f}, kChrome, false);
    car.IntoCar();
    GameObject& truck = car.Finish();
    truck.addComponent<FiretruckBehaviour>().waterCannon = &cannon.gameObject();
    return truck;
}

// A disc with a dome that sways over the road; the beam below it traps the cars it passes over.
GameObject& BuildUfo(Transform* parent) {
    CarBuilder car(CarId::Ufo, parent);
    Transform& model = car.Group("PlayerCar", {});
    car.Into(model);
    Transform& body = car.Group("UfoBody", {0, 0.9f, 0});
    car.Into(body);
    car.Box("Disc", {}, {3.2f, 0.35f, 3.2f}, {0.7f, 0.72f, 0.78f});
    car.Box("Rim", {0, -0.15f, 0}, {2.6f, 0.15f, 2.6f}, {0.35f, 0.9f, 0.45f}, false);
    car.Box("Dome", {0, 0.45f, 0}, {1.5f, 0.6f, 1.5f}, {0.55f, 0.95f, 0.75f});
    car.IntoCar();
    GameObject& ufo = car.Finish();
    auto& flight = ufo.addComponent<FlyingBehaviour>();
    flight.flyingHeight = 5;
    flight.verticalSpeed = 4;
    // The sway works on the model while the flight is on the root, so the two motions sit on
    // different nodes.
    model.gameObject().addComponent<UfoBehaviour>();
    // From the road up to the disc once the ufo flies; a lane wide.
    const float beamHeight = flight.flyingHeight + 0.9f;
    // With a flying height of 5 the beam is 5.9 long. Hung by half of that below the disc, it ends
    // at the road once the disc is 5.9 up; as a child of the disc's node it moves with it.
    TriggerVolume("TractorBeam", body, {0, -beamHeight * 0.5f, 0}, {3, beamHeight, 4}).addComponent<UfoTrigger>();
    return ufo;
}

// A propeller plane with guns in its wings; its shadow beside the model shrinks as it bobs.
GameObject& BuildPlane(Transform* parent) {
    CarBuilder car(CarId::Plane, parent);
    const Color white{0.97f, 0.97f, 0.92f}, red{0.85f, 0.12f, 0.1f};
    Transform& model = car.Group("PlayerCar", {});
    car.Into(model);
    car.Box("Fuselage", {0, 1.0f, 0}, {1.0f, 1.0f, 5.5f}, white);
    // Not solid, like every part of the plane but the fuselage: the collider stays 1 wide although
    // the wings span 7.
    car.Box("Wings", {0, 1.1f, 0.6f}, {7.0f, 0.12f, 1.4f}, red, false);
    car.Box("Tailplane", {0, 1.2f, -2.4f}, {2.4f, 0.1f, 0.7f}, red, false);
    car.Box("Fin", {0, 1.8f, -2.4f}, {0.12f, 1.0f, 0.8f}, red, false);
    car.Box("Propeller", {0, 1.0f, 2.8f}, {1.8f, 0.2f, 0.05f}, kTyre, false);
    car.Box("Cockpit", {0, 1.55f, 0.2f}, {0.7f, 0.35f, 1.2f}, kGlass, false);
    // Collected here because the guns' component can only be added after Finish has made the root
    // complete.
    std::vector<GameObject*> muzzles;
    for (float side : {-1.0f, 1.0f}) {
        // Goes back to the model for each muzzle. Otherwise the second would be made inside the
        // first, at -1.6 + 1.6 = 0 across, and would flash along with it.
        car.Into(model);
        Transform& muzzle = car.Group("GunMuzzle", {side * 1.6f, 1.05f, 1.4f});  // scaled as it flashes
        car.Into(muzzle);
        car.Box("Flash", {}, {0.3f, 0.3f, 0.3f}, kFlash, false);
        muzzles.push_back(&muzzle.gameObject());
    }
    car.IntoCar();
    // Made on the root and not in the model, so the model's bobbing does not lift it off the road.
    Transform& shadow = car.Group("veh_shadow", {0, 0.02f, 0});  // scaled with the model's height
    shadow.gameObject().addComponent<PlaneShadowScaling>();
    car.Into(shadow);
    // If this were solid, the collider's underside would drop from 0.5 to 0.01.
    car.Box("Shadow", {}, {1.7f, 0.02f, 1.7f}, {0.05f, 0.05f, 0.06f}, false);
    car.IntoCar();
    GameObject& plane = car.Finish();
    auto& flight = plane.addComponent<FlyingBehaviour>();
    flight.flyingHeight = 4;
    flight.verticalSpeed = 3;
    auto& guns = plane.addComponent<PlaneBehaviour>();
    for (GameObject* muzzle : muzzles) guns.fireMuzzles.emplace_back(muzzle);
    guns.fireRate = 0.12f;
    guns.rafficTime = 1.0f;
    guns.rafficPauseTime = 1.5f;
    return plane;
}

// Runs when a builder has attached everything, and hands the same object back so that it can wrap
// the builder's call.
GameObject& Dressed(GameObject& vehicle) {
    DressSpecialVehicle(vehicle);
    return vehicle;
}

}  // namespace

// The special vehicles have their own builders; every other id is looked for in the table of road
// cars.
GameObject& BuildCarTemplate(CarId id, Transform* parent) {
    switch (id) {
        case CarId::Bigfoot: return Dressed(BuildBigfoot(parent));
        case CarId::Tank: return Dressed(BuildTank(parent));
        case CarId::Firetruck: return Dressed(BuildFiretruck(parent));
        case CarId::Ufo: return Dressed(BuildUfo(parent));
        case CarId::Plane: return Dressed(BuildPlane(parent));
        default: break;
    }
    // Searches by id and not by index, so the rows need not follow the order of the enum.
    const auto shape = std::find_if(kRoadCars.begin(), kRoadCars.end(), [&](const RoadCarShape& s) { return s.id == id; });
    // An unknown id still yields a usable car, but one that carries the first row's name and id
    // and not the ones asked for.
    if (shape == kRoadCars.end()) {
        engine::logWarning("BuildCarTemplate: no car ", static_cast<int>(id), "; the first road car is built instead");
        return BuildRoadCar(kRoadCars.front(), parent);
    }
    return BuildRoadCar(*shape, parent);
}

// Counts up from the first road car, so the road car ids have to be consecutive. The list has
// availableCarsNumber entries in any case, since an id without a row comes back as the first car.
std::vector<GameObject*> BuildRoadCarTemplates(Transform* parent) {
    std::vector<GameObject*> cars;
    for (int i = 0; i < availableCarsNumber; ++i)
        cars.push_back(&BuildCarTemplate(static_cast<CarId>(static_cast<int>(firstRoadCar) + i), parent));
    return cars;
}

// The ids are written out, so the order of the list does not depend on their numeric values;
// callers that pick by position rely on it.
std::vector<GameObject*> BuildSpecialVehicleTemplates(Transform* parent) {
    std::vector<GameObject*> vehicles;
    for (CarId id : {CarId::Bigfoot, CarId::Tank, CarId::Firetruck, CarId::Ufo, CarId::Plane})
        vehicles.push_back(&BuildCarTemplate(id, parent));
    return vehicles;
}
