#pragma once

#include "game/run/DurvantObjectsPool.h"
#include "platform/engine/Component.h"

// A pick-up on the road: when the car tagged "Player" drives through it, the run controller gets
// "OnBonusCollected" with its record and the pick-up leaves the road.
class BonusBehaviour : public engine::Component {
public:
    struct BonusData {
        DurvantObjectsPool::ObjectType type = DurvantObjectsPool::ObjectType::None;
        int coinsToGain = 0;
    };

    BonusData bonusData;  // scene data

    void onTriggerEnter(engine::Collider& other) override;
};
