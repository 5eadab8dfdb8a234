#include "game/traffic/TruckBehaviour.h"

#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

void TruckBehaviour::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& car = other.gameObject();
    if (!car.compareTag("Player") || transformType == TrasformType::None) return;
    if (auto* kinematics = car.getComponent<PlayerKinematics>()) kinematics->SetTransformInto(transformType);
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
        engine::send(*managers, "OnChangeCarEvent", transform().position());
}
