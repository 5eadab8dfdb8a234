#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class DurvantEnemiesManager;
class DurvantGameplay;
class PlayerKinematics;

// The news helicopter: it flies in from behind the player's car, overtakes it and hovers ahead of
// it over an outer lane, facing back, while its light (`HelicopterAreaBehaviour`) pays the car for
// being on air; after a while, or at once when a police group, a stopping car or a special vehicle
// other than the bigfoot comes, it stays behind and disappears.
class HelicopterBehaviour : public engine::Component {
public:
    enum class State : int { Entering = 0, Following = 1, Exiting = 2, Inactive = 3 };

    static constexpr float kArrived = 0.5f;       // metres from its hover point at which it follows
    static constexpr float kBob = 0.5f;           // metres of the vertical bob
    static constexpr float kJumpPullBack = 25.0f; // metres per second per metre of the car's height
    static constexpr float kTurnRate = 1.2f;

    static void describe(auto& c) {
        c.message("Initialize", &HelicopterBehaviour::Initialize);
        c.routine("SwitchToExitingStateCoroutine", &HelicopterBehaviour::SwitchToExitingStateCoroutine);
        c.reference(&HelicopterBehaviour::propellerGO);
    }

    // Scene data.
    float helicopterAltitude = 4;
    float helicopterDistance = 20;  // ahead of the car while following, behind it at the start
    float followingDuration = 25;
    float exitingDuration = 2;
    float propellerRotationSpeed = 1000;  // degrees per second
    engine::Ref<engine::GameObject> propellerGO;
    float floatingYfrequency = 0.5f;      // hertz

    State CurrentState() const { return currentState_; }
    int TargetLane() const { return targetLane_; }
    engine::Vec3 DesiredPos() const { return desiredPos_; }

    void Initialize(bool unused);

    void awake() override;
    void fixedUpdate() override;

private:
    PlayerKinematics* Player();
    bool MustLeave(const PlayerKinematics& player) const;
    void ForcedExit();
    void EnteringStep(const PlayerKinematics& player, float dt);
    void FollowingStep(const PlayerKinematics& player, float dt);
    void ExitingStep(float dt);
    void Leave();
    void TurnAndSpin(const PlayerKinematics& player, float dt);
    void DestroyLiveNewsFlyer() const;
    engine::Routine SwitchToExitingStateCoroutine(float secondsToWait);

    engine::Ref<DurvantEnemiesManager> enemiesManager_;
    engine::Ref<DurvantGameplay> gameplayManager_;
    engine::Ref<PlayerKinematics> playerKinematics_;
    State currentState_ = State::Inactive;
    engine::Vec3 desiredPos_;
    float exitingTimer_ = 0;
    float propellerRotation_ = 0;
    int targetLane_ = 0;
    float floatingYangle_ = 0;
};
