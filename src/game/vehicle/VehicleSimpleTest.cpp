/*
 * Sets one vehicle up in a fixed order: AddVehicle comes first because SetWheels looks up the
 * entry it makes, and the reset messages go last; without a manager it logs an error and does
 * nothing more.
 */
#include "game/vehicle/VehicleSimpleTest.h"

#include "game/vehicle/VehiclesManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

void VehicleSimpleTest::start() {
    VehiclesManager* manager = VehiclesManager::Instance();
    if (!manager) {
        engine::logError("VehicleSimpleTest: no VehiclesManager for \"", gameObject().name(), "\"");
        return;
    }
    manager->AddVehicle(gameObject());
    manager->SetWheels(gameObject(), VehiclesManager::WheelsPosition::Front, {0, 0, 2});
    manager->SetWheels(gameObject(), VehiclesManager::WheelsPosition::Rear, {0, 2, 2});
    engine::send(gameObject(), "ResetPhysics");
    engine::send(gameObject(), "ResetWheels");
}
