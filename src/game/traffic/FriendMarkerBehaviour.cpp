/*
 * Keeps a reference to the player's car, renewed when the car changes, and destroys the marker
 * once the car's body is far enough past it along z.
 */
#include "game/traffic/FriendMarkerBehaviour.h"

#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

void FriendMarkerBehaviour::start() { FindPlayer(); }

void FriendMarkerBehaviour::FindPlayer() {
    engine::GameObject* car = engine::findWithTag("Player");
    player_ = car ? car->getComponent<PlayerKinematics>() : nullptr;
}

void FriendMarkerBehaviour::update() {
    const engine::Rigidbody* body = player_ ? player_->PlayerRigidbody() : nullptr;
    if (body && body->position().z - transform().position().z > kRemoveDistance) engine::destroy(gameObject());
}
