#include "game/traffic/BonusBehaviour.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

void BonusBehaviour::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
        engine::send(*managers, "OnBonusCollected", bonusData);
    gameObject().setActive(false);
}
