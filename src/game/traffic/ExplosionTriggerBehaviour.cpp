/*
 * Answers a collider tagged "Player" entering the trigger by sending "PlayDebris" to the object
 * found under that tag; other colliders are ignored.
 */
#include "game/traffic/ExplosionTriggerBehaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"

void ExplosionTriggerBehaviour::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    engine::logInfo("*** ASSET COLLISION ***");
    if (engine::GameObject* player = engine::findWithTag("Player")) engine::send(*player, "PlayDebris");
}
