#pragma once

#include "game/run/DurvantObjectsPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PlayerKinematics;

// A pooled central guard rail with the mud strip beside it: it tells the player's car when the
// car drives into or out of its trigger, and goes back to its pool once the car is 30 m past it.
class GuardRailBehaviour : public engine::Component {
public:
    static constexpr float kReturnDistance = 30;

    DurvantObjectsPool::ObjectType guardrailType = DurvantObjectsPool::ObjectType::CentralGuardRail;  // scene data

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void FindPlayer();

    engine::Ref<PlayerKinematics> player_;
};
