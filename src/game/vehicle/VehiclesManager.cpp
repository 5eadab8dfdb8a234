/*
 * Keeps registered vehicles in two lists: interfaces holds all of them for lookups, vehSimpleList
 * the ones stepped here, with their wheel sets and axle groups. AddVehicle fills the lists, and
 * SetWheels needs the simple entry it makes. In each physics step fixedUpdate drops dead entries,
 * then StepVehicle runs the wheels, passes their loads to the car model through StepGroup, and
 * applies the summed force and torque to the body.
 */
#include "game/vehicle/VehiclesManager.h"

#include <algorithm>

#include "core/Asserts.h"
#include "core/math/QRTMath.h"
#include "game/vehicle/IVehiclePhysics.h"
#include "game/vehicle/VehiclePhysicsSimple.h"
#include "game/vehicle/WheelRay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody.h"

using engine::Vec3;

namespace {

std::size_t Index(VehiclesManager::WheelsPosition position) { return static_cast<std::size_t>(position); }

}  // namespace

void VehiclesManager::awake() {
    QRT::Core::Asserts::Assert(Registered() == nullptr, "a second VehiclesManager woke");
    Manager::awake();
}

// Removing first keeps a vehicle to one entry per list. Registering again also clears its wheel
// groups, so SetWheels has to follow once more; a vehicle found without physics ends up
// unregistered.
void VehiclesManager::AddVehicle(engine::GameObject& vehicle) {
    RemoveVehicle(vehicle);
    if (auto* physics = vehicle.getComponent<VehiclePhysicsSimple>()) {
        VehicleSimpleDesc desc{vehicle, vehicle.getComponent<engine::Rigidbody>(), physics, {}, {}};
        // Group and wheel numbers count along this list, so a WheelRay added to the object later
        // goes unseen until the vehicle is registered again.
        for (WheelRay* wheels : vehicle.getComponents<WheelRay>()) desc.wheels.emplace_back(wheels);
        vehSimpleList.push_back(std::move(desc));
        interfaces.push_back({vehicle, physics, physics});
        return;
    }
    auto* physics = vehicle.getComponent<IVehiclePhysics>();
    if (!physics) {
        engine::logError("VehiclesManager: \"", vehicle.name(), "\" has no vehicle physics");
        return;
    }
    // The raw physics pointer cannot tell when its object is gone; the component reference can,
    // and FindInterface checks it before the pointer is handed out.
    interfaces.push_back({vehicle, dynamic_cast<engine::Component*>(physics), physics});
}

void VehiclesManager::RemoveVehicle(engine::GameObject& vehicle) {
    std::erase_if(vehSimpleList, [&](const VehicleSimpleDesc& d) { return d.vehicle == &vehicle; });
    std::erase_if(interfaces, [&](const InterfaceEntry& e) { return e.vehicle == &vehicle; });
}

bool VehiclesManager::HasVehicle(const engine::GameObject& vehicle) const { return FindInterface(vehicle) != nullptr; }

IVehiclePhysics* VehiclesManager::GetVehicleInterface(const engine::GameObject& vehicle) const {
    if (const InterfaceEntry* entry = FindInterface(vehicle)) return entry->physics;
    engine::logError("VehiclesManager: \"", vehicle.name(), "\" is not a registered vehicle");
    return nullptr;
}

// Checks against positions, not WheelCount, so groups can be set before ResetWheels has run. With
// four positions {0, 2, 2} passes, as 2 + 2 = 4; {0, 3, 2} reaches 5 and is refused, leaving the
// earlier group in place.
void VehiclesManager::SetWheels(engine::GameObject& vehicle, WheelsPosition position, WheelsDesc group) {
    VehicleSimpleDesc* desc = FindSimple(vehicle);
    const bool known = desc && group.wheelRay >= 0 && static_cast<std::size_t>(group.wheelRay) < desc->wheels.size();
    const WheelRay* wheels = known ? desc->wheels[group.wheelRay].get() : nullptr;
    if (!wheels || position == WheelsPosition::Count || group.first < 0 || group.count <= 0 ||
        static_cast<std::size_t>(group.first + group.count) > wheels->positions.size()) {
        engine::logError("VehiclesManager: no such wheels for \"", vehicle.name(), "\"");
        return;
    }
    desc->groups[Index(position)] = group;
    if (position != WheelsPosition::Front && position != WheelsPosition::Rear) return;
    Vec3 centre;
    for (int i = group.first; i < group.first + group.count; ++i) centre += wheels->positions[i];
    centre = centre / static_cast<float>(group.count);
    if (VehiclePhysicsSimple* physics = desc->physics.get()) {
        (position == WheelsPosition::Front ? physics->frontPoint : physics->rearPoint) = centre;
    }
}

Vec3 VehiclesManager::GetWheelLocalPosition(const engine::GameObject& vehicle, std::size_t wheel) const {
    const WheelRay* wheels = FindWheel(vehicle, wheel);
    return wheels ? wheels->positions[wheel] : Vec3{};
}

Vec3 VehiclesManager::GetWheelWorldPosition(const engine::GameObject& vehicle, std::size_t wheel) const {
    const WheelRay* wheels = FindWheel(vehicle, wheel);
    // GetWorldPosition would throw for a wheel that ResetWheels has not made yet, so that case
    // gives zero.
    return wheels && wheel < wheels->WheelCount() ? wheels->GetWorldPosition(wheel) : Vec3{};
}

// Walks the WheelRays, taking off each one's number of positions: with sets of 2 and 4, wheel 3
// becomes index 1 of the second. A destroyed WheelRay takes nothing off, so the numbers behind it
// shift down. On failure wheel may be left reduced.
const WheelRay* VehiclesManager::FindWheel(const engine::GameObject& vehicle, std::size_t& wheel) const {
    if (const VehicleSimpleDesc* desc = FindSimple(vehicle)) {
        for (const auto& ref : desc->wheels) {
            const WheelRay* wheels = ref.get();
            if (!wheels) continue;
            if (wheel < wheels->positions.size()) return wheels;
            wheel -= wheels->positions.size();
        }
    }
    engine::logError("VehiclesManager: \"", vehicle.name(), "\" has no such wheel");
    return nullptr;
}

VehiclesManager::VehicleSimpleDesc* VehiclesManager::FindSimple(const engine::GameObject& vehicle) {
    auto found = std::find_if(vehSimpleList.begin(), vehSimpleList.end(),
                              [&](const VehicleSimpleDesc& d) { return d.vehicle == &vehicle; });
    return found != vehSimpleList.end() ? &*found : nullptr;
}

const VehiclesManager::VehicleSimpleDesc* VehiclesManager::FindSimple(const engine::GameObject& vehicle) const {
    return const_cast<VehiclesManager*>(this)->FindSimple(vehicle);
}

const VehiclesManager::InterfaceEntry* VehiclesManager::FindInterface(const engine::GameObject& vehicle) const {
    auto found = std::find_if(interfaces.begin(), interfaces.end(),
                              [&](const InterfaceEntry& e) { return e.vehicle == &vehicle && e.component; });
    return found != interfaces.end() ? &*found : nullptr;
}

void VehiclesManager::fixedUpdate() {
    std::erase_if(vehSimpleList, [](const VehicleSimpleDesc& d) { return !d.vehicle; });
    std::erase_if(interfaces, [](const InterfaceEntry& e) { return !e.vehicle || !e.component; });
    const float dt = engine::time().fixedDeltaTime;
    for (VehicleSimpleDesc& desc : vehSimpleList) StepVehicle(desc, dt);
}

// The order matters: the wheels' AccumForces refreshes their force and contact, StepGroup turns
// these into axle loads, and only then does the car model add its own forces. A kinematic body
// still gets rolling wheels and loads, but no force.
void VehiclesManager::StepVehicle(VehicleSimpleDesc& desc, float dt) {
    VehiclePhysicsSimple* physics = desc.physics.get();
    if (!physics || !physics->isActiveAndEnabled()) return;
    Vec3 force;
    Vec3 torque;
    for (const auto& ref : desc.wheels) {
        if (WheelRay* wheels = ref.get()) wheels->AccumForces(dt, force, torque);
    }
    for (std::size_t i = 0; i < desc.groups.size(); ++i) StepGroup(desc, static_cast<WheelsPosition>(i), dt);
    engine::Rigidbody* body = desc.body.get();
    if (!body || body->isKinematic()) return;
    physics->AccumForces(dt, force, torque);
    body->addForce(force);
    body->addTorque(torque);
}

// Sums the group's wheel forces into its axle load and rolls its wheel models.
void VehiclesManager::StepGroup(VehicleSimpleDesc& desc, WheelsPosition position, float dt) {
    const WheelsDesc& group = desc.groups[Index(position)];
    if (!group.IsSet()) return;
    // The index needs no check: SetWheels tested it, and the list of WheelRays is only rebuilt by
    // AddVehicle, which clears the groups.
    WheelRay* wheels = desc.wheels[group.wheelRay].get();
    VehiclePhysicsSimple& physics = *desc.physics;
    if (!wheels) return;
    // Distance over radius is the angle rolled: speed 10 and radius 0.3 over 0.02 s give 0.667
    // radians, or 38.2 degrees.
    const float spin =
        wheels->radius > 0 ? dt * physics.CurrentSpeed() / wheels->radius * QRT::Math::QRTMath::ToDegrees : 0.0f;
    Vec3 load;
    bool onGround = false;
    // Until ResetWheels has run WheelCount is 0, so the group then carries no load and is off the
    // ground.
    const std::size_t end = std::min<std::size_t>(group.first + group.count, wheels->WheelCount());
    for (std::size_t i = group.first; i < end; ++i) {
        const WheelRay::Wheel& wheel = wheels->GetWheel(i);
        load += wheel.lastForce;
        onGround = onGround || wheel.onGround;
        if (engine::GameObject* node = i < wheels->nodes.size() ? wheels->nodes[i].get() : nullptr) {
            node->transform().setPosition(wheels->GetWorldPosition(i));
            node->transform().rotate({spin, 0, 0});
        }
    }
    // A fast rebound can make a wheel pull downwards; the axle load stops at zero.
    const float weight = std::max(0.0f, load.y);
    if (position == WheelsPosition::Front) {
        physics.frontWeight = weight;
        physics.frontWheelsOnGround = onGround;
    } else if (position == WheelsPosition::Rear) {
        physics.rearWeight = weight;
        physics.rearWheelsOnGround = onGround;
    }
}
