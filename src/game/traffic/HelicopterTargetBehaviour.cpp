/*
 * Turns the player's trigger contacts into OnTargetEntered and OnTargetExit messages for the
 * helicopter; contacts of other objects, or an unset helicopter, change nothing.
 */
#include "game/traffic/HelicopterTargetBehaviour.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

void HelicopterTargetBehaviour::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* helicopter = helicopterRef.get();
    if (!helicopter || !other.gameObject().compareTag("Player")) return;
    // The clamp holds the flag at -1 or 0: an enter takes -1 to 0, a repeated one stays 0.
    flagEnter_ = std::clamp(flagEnter_ + 1, -1, 0);
    if (flagEnter_ == 0) engine::send(*helicopter, "OnTargetEntered");
}

void HelicopterTargetBehaviour::onTriggerExit(engine::Collider& other) {
    engine::GameObject* helicopter = helicopterRef.get();
    if (!helicopter || !other.gameObject().compareTag("Player")) return;
    flagEnter_ = std::clamp(flagEnter_ - 1, -1, 0);
    if (flagEnter_ == -1) engine::send(*helicopter, "OnTargetExit");
}
