/*
 * Writes the negated YawMeasure of playerRef as the whole local rotation, so the object keeps no
 * local pitch or roll.
 */
#include "game/vehicle/PlayerTurretRotation.h"

#include "game/vehicle/SpecialVehiclePowers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void PlayerTurretRotation::fixedUpdate() {
    if (!playerRef) return;
    const float yaw = -SpecialVehiclePowers::YawMeasure(playerRef->transform().rotation());
    transform().setLocalRotation(engine::Quat::fromEuler({0, yaw, 0}));
}
