#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"

namespace QRT::Core {
class RandomGenerator;
}
class DurvantEnemiesManager;
class DurvantEnvironment;
class PlayerKinematics;

// The news helicopter's light: a lit disc on the road that wanders from lane to lane just ahead of
// the player's car, with the cone pointed at it; while the car is inside the disc it is on air and
// earns coins at a fixed rate.
class HelicopterAreaBehaviour : public engine::Component {
public:
    enum class State : int { Aiming = 0, Shooting = 1, Idle = 2, Inactive = 3 };

    static constexpr float kDiscHeight = 0.1f;
    static constexpr float kDiscSpeed = 20.0f;  // m/s across the road
    static constexpr float kSnap = 0.5f;

    static void describe(auto& c) {
        c.message("OnTargetEntered", &HelicopterAreaBehaviour::OnTargetEntered);
        c.message("OnTargetExit", &HelicopterAreaBehaviour::OnTargetExit);
        c.reference(&HelicopterAreaBehaviour::bullseyeTargetPrefab);
        c.reference(&HelicopterAreaBehaviour::coneRef);
    }

    // Scene data.
    float lightIdleDuration = 1;  // seconds on one aim lane
    engine::Ref<engine::GameObject> bullseyeTargetPrefab;  // the disc: a trigger, a drawn child "Disc"
    engine::Ref<engine::GameObject> coneRef;
    std::shared_ptr<engine::render::Material> highlightMaterial, normalMaterial;
    float targetScale = 2;
    float timeSingleCoins = 0.15f;  // replaced by the game data

    void StartShooting();
    void StopShooting();
    void InitializeTarget();

    State CurrentState() const { return currentState_; }
    engine::GameObject* Target() const { return target_.get(); }
    engine::Vec3 AimPos() const { return aimPos_; }
    bool IsInsideArea() const { return isInsideArea_; }
    int CoinsForTimeStep() const { return coinsForTimeStep_; }

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    PlayerKinematics* Player();
    void Aim(const PlayerKinematics& player, float dt);
    void PayCoins(const PlayerKinematics& player);
    void PointCone();
    void PlaceDisc(engine::Vec3 position);
    void ShowDisc(bool shown, const std::shared_ptr<engine::render::Material>& material);
    engine::GameObject* DiscLook() const;
    QRT::Core::RandomGenerator& Random();
    void OnTargetEntered();
    void OnTargetExit();

    engine::Ref<DurvantEnvironment> environmentManager_;
    engine::Ref<DurvantEnemiesManager> enemiesManager_;  // its generator draws the aim lanes
    engine::Ref<PlayerKinematics> playerKinematics_;
    engine::Ref<engine::GameObject> target_;
    State currentState_ = State::Inactive;
    engine::Vec3 aimPos_;
    float timer_ = 0;
    bool isInsideArea_ = false;
    int coinsForTimeStep_ = 0;
    float timerForCoins_ = -1;
};
