#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/Manager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class IVehiclePhysics;
class VehiclePhysicsSimple;
class WheelRay;
namespace engine {
class Rigidbody;
}

// Steps every registered simple vehicle in the physics step: its wheels push it up and load its
// axles, then its car model drives it. Other vehicle models only answer for their interface here.
class VehiclesManager : public Manager<VehiclesManager> {
public:
    enum class WheelsPosition { Front = 0, Rear = 1, Custom0 = 2, Custom1 = 3, Count = 4 };

    // Wheels [first, first + count) of the vehicle's WheelRay number wheelRay.
    struct WheelsDesc {
        int wheelRay = -1;
        int first = 0;
        int count = 0;
        bool IsSet() const { return wheelRay >= 0 && count > 0; }
    };

    struct VehicleSimpleDesc {
        engine::Ref<engine::GameObject> vehicle;
        engine::Ref<engine::Rigidbody> body;
        engine::Ref<VehiclePhysicsSimple> physics;
        std::vector<engine::Ref<WheelRay>> wheels;  // the object's WheelRay components, in order
        std::array<WheelsDesc, static_cast<std::size_t>(WheelsPosition::Count)> groups{};
    };

    // The manager that has woken; none before that and once it is destroyed.
    static VehiclesManager* Instance() { return Registered(); }

    // Registers the vehicle (again: its entry is renewed). With a VehiclePhysicsSimple it is stepped here.
    void AddVehicle(engine::GameObject& vehicle);
    void RemoveVehicle(engine::GameObject& vehicle);
    bool HasVehicle(const engine::GameObject& vehicle) const;
    // The vehicle's model; an unregistered vehicle is an error and gives none.
    IVehiclePhysics* GetVehicleInterface(const engine::GameObject& vehicle) const;
    // Stores the group; the Front and Rear groups also place the car model's axle centres.
    void SetWheels(engine::GameObject& vehicle, WheelsPosition position, WheelsDesc group);
    // A wheel by its index over the vehicle's WheelRay components in order; zero for an unknown one.
    engine::Vec3 GetWheelLocalPosition(const engine::GameObject& vehicle, std::size_t wheel) const;
    engine::Vec3 GetWheelWorldPosition(const engine::GameObject& vehicle, std::size_t wheel) const;

    void awake() override;
    void fixedUpdate() override;

private:
    struct InterfaceEntry {
        engine::Ref<engine::GameObject> vehicle;
        engine::Ref<engine::Component> component;  // the one that implements the interface
        IVehiclePhysics* physics = nullptr;
    };

    VehicleSimpleDesc* FindSimple(const engine::GameObject& vehicle);
    const VehicleSimpleDesc* FindSimple(const engine::GameObject& vehicle) const;
    const InterfaceEntry* FindInterface(const engine::GameObject& vehicle) const;
    // The WheelRay holding the vehicle's wheel number wheel, and that wheel's index in it.
    const WheelRay* FindWheel(const engine::GameObject& vehicle, std::size_t& wheel) const;
    void StepVehicle(VehicleSimpleDesc& desc, float dt);
    void StepGroup(VehicleSimpleDesc& desc, WheelsPosition position, float dt);

    std::vector<VehicleSimpleDesc> vehSimpleList;
    std::vector<InterfaceEntry> interfaces;
};
