#pragma once

#include <array>
#include <memory>

#include "game/run/DurvantObjectsPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"

namespace engine {
class Rigidbody;
namespace audio {
class AudioSource;
}
namespace render {
class ParticleSystem;
}
}  // namespace engine
class DurvantEnemiesManager;
class DurvantGameplay;
class DurvantSpawnManager;
class OpponentKinematics;
class PlayerKinematics;

// A police car (or a road block) on a pooled traffic car, whose `OpponentKinematics` keeps driving
// the body: the police component sets its speed and orders lane steps. The car catches up with the
// player, holds a place ahead of it for its turn while dodging the traffic in front, then drops
// back, hands the turn to the next car of its group and is removed by the spawn manager. A side
// hit by the player destroys it.
class PoliceBehaviour final : public engine::Component {
public:
    using ObjectType = DurvantObjectsPool::ObjectType;
    enum class EnterStyle : int { FromBehind = 0, FromFront = 1 };
    enum class EnemyState : int { Approaching = 0, KeepDistance = 1, GoAway = 2, CanBeDestroyed = 3, WaitingMyTurn = 4 };

    static constexpr float kBehindLimit = -30.0f;  // metres behind the player from which a car is done
    static constexpr float kAheadLimit = 250.0f;
    static constexpr float kGoneAhead = 200.0f;
    static constexpr float kTooHigh = 10.0f;

    static void describe(auto& c) {
        c.message("Initialize", &PoliceBehaviour::Initialize);
        c.message("InitializeDistance", &PoliceBehaviour::InitializeDistance);
        c.message("ActivatePolice", &PoliceBehaviour::ActivatePolice);
        c.message("DectivatePolice", &PoliceBehaviour::DectivatePolice);
        c.message("ResetBadGuy", &PoliceBehaviour::ResetBadGuy);
        c.message("OnChangeLaneEnd", &PoliceBehaviour::OnChangeLaneEnd);
        c.reference(&PoliceBehaviour::policeLights);
        c.reference(&PoliceBehaviour::shadow);
    }

    // Scene data.
    EnterStyle enterStyle = EnterStyle::FromFront;  // set by the spawn manager when it places the car
    ObjectType behaviour = ObjectType::Police;      // Police, or RoadBlock
    float keepDistance = 40;                        // metres ahead of the player the car holds
    float lifeTime = 12;                            // seconds of its turn
    float clampSpeedAt = 300;                       // km/h
    engine::Ref<engine::GameObject> policeLights;   // with the flashing-light particles
    engine::Ref<engine::GameObject> shadow;
    // Body material by environment: Europe uses element 2, NY 0, USA 3, Asia 1.
    std::array<std::shared_ptr<engine::render::Material>, 4> policeMaterials;

    int MyTurn() const { return isMyTurn_; }
    void SetMyTurn(int turn) { isMyTurn_ = turn; }
    EnemyState State() const { return state_; }
    bool CanBeDestroyed() const { return state_ == EnemyState::CanBeDestroyed; }
    float LifeTimer() const { return lifeTimer_; }
    bool IsChangingLane() const { return isChangingLane_; }

    void Initialize(bool updateGameplay);
    void InitializeDistance(int spawnIndex);
    void ActivatePolice();
    void DectivatePolice();
    void ResetBadGuy();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    PlayerKinematics* Player();
    void RoadBlockStep(const PlayerKinematics& player, float d);
    void LookAhead();
    bool CheckLaneBySide(int side, engine::Vec3 start) const;
    void StepAside(int side);
    void StateStep(const PlayerKinematics& player, float d, float dt);
    void LeavingCheck(float d);
    void EndTurn();
    void MakeRemovable();
    void HandOver();
    void SetSpeed(float forwardAcc, float maxSpeedKmh);
    void KeepUpDrag(float d, float limit);
    void Destroyed(bool report);
    void StartPoliceLights(bool on);
    void ResetPoliceLights();
    void OnChangeLaneEnd() { isChangingLane_ = false; }
    engine::audio::AudioSource* Siren() const;

    engine::Ref<engine::Rigidbody> rb_;
    engine::Ref<OpponentKinematics> opponentK_;
    engine::Ref<DurvantSpawnManager> spawnManager_;
    engine::Ref<DurvantEnemiesManager> enemiesManager_;
    engine::Ref<DurvantGameplay> gameplayManager_;
    engine::Ref<PlayerKinematics> playerKin_;
    engine::Ref<engine::render::ParticleSystem> policeLightsParticles_;
    EnemyState state_ = EnemyState::Approaching;
    int isMyTurn_ = 0;
    bool isNowSuperable_ = false;
    bool isChangingLane_ = false;
    bool handedOver_ = false;  // this turn has been passed on
    float lifeTimer_ = -1;
    std::array<float, 2> badGuyBackupValues_{};
    bool counted_ = false;     // the director still counts this car as in action
    bool destroyed_ = false;   // paid and reported in this life
    engine::LayerMask ignoreLayers_ = 0;
};
