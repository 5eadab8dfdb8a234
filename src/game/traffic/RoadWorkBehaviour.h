#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class DurvantGameplay;
class PlayerKinematics;

// A road-work piece: the car that drives into it loses some forward speed and the piece breaks
// (sound, wood splinters) and goes back to the RoadWork pool, as it does 30 m behind the car.
class RoadWorkBehaviour : public engine::Component {
public:
    enum class DamageLevel : std::int32_t { Low = 0, Medium = 1, High = 2 };

    static constexpr float kReturnDistance = 30;
    static constexpr float kSlowestSlowedSpeed = 5;  // m/s; at or below it the car keeps its speed

    static void describe(auto& c) { c.message("OnChangePlayerCar", &RoadWorkBehaviour::FindPlayer); }

    DamageLevel damageLevel = DamageLevel::Low;  // scene data

    // What is left of the forward speed after a hit at this level.
    static float SpeedFactor(DamageLevel level);

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void FindPlayer();
    void BackToPool();

    engine::Ref<PlayerKinematics> player_;
    engine::Ref<DurvantGameplay> gameplayManager_;
};
