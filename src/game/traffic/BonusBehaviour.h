#pragma once

#include "core/IntrusiveListNode.h"
#include "game/run/DurvantObjectsPool.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Rigidbody.h"

class DurvantGameplay;
class DurvantSpawnManager;
class PlayerKinematics;

// A pick-up on the road. It drives along at its own speed, spins and bobs, flies to the car while
// a magnet pulls it, and when the car (or a collecting volume) touches it the run hears
// "OnBonusCollected" with its record and the pick-up goes back to its pool. The spawn manager
// calls its physics step.
class BonusBehaviour final : public IntrusiveListNode<BonusBehaviour> {
public:
    static void describe(auto& c) {
        c.message("ResetBonus", &BonusBehaviour::ResetBonus);
        c.message("OnTrappedByUfo", &BonusBehaviour::OnTrappedByUfo);
        c.message("OnChangePlayerCar", &BonusBehaviour::FindPlayer);
        c.reference(&BonusBehaviour::rb);
    }

    struct BonusData {
        DurvantObjectsPool::ObjectType type = DurvantObjectsPool::ObjectType::None;
        int coinsToGain = 0;
    };

    static constexpr float kToMetersPerSecs = 1.0f / 3.6f;
    static constexpr float kSlowingMargin = 80.0f;  // km/h below the stopping car

    // Scene values: the model's kind and worth, its speed (km/h), spin (degrees/s) and bob (radians/s).
    BonusData bonusData;
    float bonusSpeed = 125;
    float rotationSpeed = 0;
    float verticalSpeed = 0;
    float verticalDistance = 0.2f;
    float magnetMovementDuration = 0.3f;
    float magnetRadius = 25;

    void ResetBonus(int lane);
    void SetIsInRoadWorks(bool inRoadWorks);
    bool IsInRoadWorks() const { return isInRoadWorks; }
    bool MagnetActivated() const { return magnetActivated; }
    // The physics step, called by the spawn manager.
    void MyFixedUpdate();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void FindPlayer();
    void OnTrappedByUfo();
    DurvantObjectsPool::ObjectType PlacedKind() const;
    void TutorialBoltHint();
    void ControlSpeed(float dt);
    bool Pulled() const;
    void FollowMagnet();

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> playerRef;
    engine::Ref<engine::Rigidbody> playerRb;
    engine::Ref<PlayerKinematics> playerKinematics;
    engine::Ref<DurvantGameplay> gameplayManager;
    engine::Ref<DurvantSpawnManager> spawnManager;
    engine::Vec3 startPosition;
    float startTime = 0;
    engine::Vec3 startMagnetPoint;
    float startMagnetTime = 0;
    bool magnetActivated = false;
    bool activateSlowingDown = false;
    bool underUfo = false;
    bool isInRoadWorks = false;
};
