/*
 * Finds the car by its "Player" tag when needed, measures each frame how far it has driven beyond
 * the rail along z, and either hands the rail to the object pool or passes its trigger contacts to
 * the car as messages.
 */
#include "game/run/GuardRailBehaviour.h"

#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

// The car's position: its rigid body's when it has one.
float PositionZ(const PlayerKinematics& car) {
    if (const auto* body = car.getComponent<engine::Rigidbody>()) return body->position().z;
    return car.transform().position().z;
}

}  // namespace

void GuardRailBehaviour::FindPlayer() {
    engine::GameObject* object = engine::findWithTag("Player");
    player_ = object ? object->getComponent<PlayerKinematics>() : nullptr;
}

void GuardRailBehaviour::update() {
    if (!player_) FindPlayer();
    if (!player_) return;
    // The difference is signed, so a rail still ahead of the car gives a negative value and stays.
    // With the rail at z 100, it goes back once the car is beyond 130.
    if (PositionZ(*player_) - transform().position().z <= kReturnDistance) return;
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance()) pool->NotifyDestroyingParent(gameObject(), guardrailType);
}

void GuardRailBehaviour::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) engine::send(other.gameObject(), "OnEnterCentralMud");
}

void GuardRailBehaviour::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) engine::send(other.gameObject(), "OnExitCentralMud");
}
