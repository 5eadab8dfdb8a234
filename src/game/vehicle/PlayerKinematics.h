#pragma once

#include <memory>
#include <string_view>

#include "core/MersenneRandomGenerator.h"
#include "data/CarRecords.h"
#include "data/EconomyRecords.h"
#include "data/TrasformType.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "data/identifiers/RunIdentifiers.h"
#include "game/traffic/TruckType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class DurvantEnvironment;
class DurvantGameplay;
class NeverendingPlayer;
class PlayerDraft;
class TruckBehaviour;
class UISharedData;

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

// The player car's controller, on every car template; the car driven now is tagged "Player".
// Each physics step it moves the car's rigid body by one velocity change: sideways toward its lane,
// forward toward its speed target (raised in a turbo, the slipstream boost and a draft). It keeps
// the car's flags (turbo, slipstream boost, draft, shield, stopping, dead), derives the car's stats
// from its upgrade levels and turns the run's messages into car behaviour: lane controls, hits
// and pushes, the shield, collision protection and the stop when the time runs out.
// Speeds of the game data and the speed fields are km/h; the rigid body's are m/s.
class PlayerKinematics : public engine::Component {
public:
    using PhysicParameters = ::PlayerPhysicParameters;
    enum class PlayerDataType { Acceleration = 0, MaxSpeed = 1, Resistance = 2, TurboSpeed = 3 };

    static constexpr float ToMetersPerSecs = 1.0f / 3.6f;
    static constexpr float kLaneHalfWidth = 8.75f;  // lane i lies at x = kLaneHalfWidth x lanes[i]

    static void describe(auto& c) {
        c.message("OnStartGame", &PlayerKinematics::OnStartGame);
        c.message("ShiftPlayerForward", &PlayerKinematics::ShiftPlayerForward);
        c.message("OnStartPlayerRun", &PlayerKinematics::OnStartPlayerRun);
        c.message("RaceStarted", &PlayerKinematics::RaceStarted);
        c.message("OnStartRunning", &PlayerKinematics::OnStartRunning);
        c.message("OnGameover", &PlayerKinematics::OnGameover);
        c.message("OnReset", &PlayerKinematics::OnReset);
        c.message("PlayerIsResurrected", &PlayerKinematics::PlayerIsResurrected);
        c.message("OnTurboActive", &PlayerKinematics::OnTurboActive);
        c.message("OnTurboUpdate", &PlayerKinematics::OnTurboUpdate);
        c.message("OnSlipstreamActive", &PlayerKinematics::OnSlipstreamActive);
        c.message("OnEquipBooster", &PlayerKinematics::OnEquipBooster);
        c.message("OnShieldActive", &PlayerKinematics::OnShieldActive);
        c.message("OnCollisionProtectionActivation", &PlayerKinematics::OnCollisionProtectionActivation);
        c.message("OnTimeEnded", &PlayerKinematics::OnTimeEnded);
        c.message("OnCheckpointEnter", &PlayerKinematics::OnCheckpointEnter);
        c.message("OnShooterDamage", &PlayerKinematics::OnShooterDamage);
        c.message("OnTruckLateralcollision", &PlayerKinematics::OnTruckLateralcollision);
        c.message("OnDead", &PlayerKinematics::OnDead);
        c.message("OnLeftInputDown", &PlayerKinematics::OnLeftInputDown);
        c.message("OnLeftInputUp", &PlayerKinematics::OnLeftInputUp);
        c.message("OnRightInputDown", &PlayerKinematics::OnRightInputDown);
        c.message("OnRightInputUp", &PlayerKinematics::OnRightInputUp);
        c.message("OnEnterCentralMud", &PlayerKinematics::OnEnterCentralMud);
        c.message("OnExitCentralMud", &PlayerKinematics::OnExitCentralMud);
        c.message("CompleteJump", &PlayerKinematics::CompleteJump);
        c.message("FastEndJump", &PlayerKinematics::FastEndJump);
        c.message("OnFlyingEnded", &PlayerKinematics::OnFlyingEnded);
    }

    // Template values.
    CarId carId = CarId::None;
    int forceOnLane = -1;        // 0 or more: held on that lane, the controls ignored
    bool analogicInput = false;  // steers between the road's edges instead of stepping lanes
    float forwardAccTurbo = 75;  // m/s² in a turbo and the slipstream boost
    float backwardAcc = -75;     // m/s² when 10 m/s or more above the target
    float maxSpeedInc = 0;       // km/h the speed target grows per second, up to the data's cap
    float grip = 16;             // damping of the sideways speed, per second
    float sideAcc2 = 40;         // m/s² toward a lane centre less than laneDelta away
    float planeSideAcc = 180, planeSideAcc2 = 40;  // the same between the road's edges
    float laneDelta = 0.5f, laneDelta2 = 0.1f;     // metres from the target: strong, weak, none
    float rotCoeff = 0.01f;                        // heading per m/s of sideways speed
    float minSideAccRatio = 1.5f, maxSideAccRatio = 1.5f;  // side acceleration factor along the road ...
    float startSideAccLane = 400, endSideAccLane = 4800;   // ... from this road z to that one
    float yMaxHeightFactor = 0.065f, verticalHeightFrequency = 55;  // the bounce in mud
    float yMaxRotationFactor = 1, verticalRotationFrequency = 30;
    // The ramp jump: a ballistic arc at firingAngle (degrees, strictly between 0 and 90), its fall
    // gravityMultiplier times steeper than its rise, then a smaller bounce.
    float gravityBase = 9.8f, gravityMultiplier = 3.5f;
    float firingAngle = 45;
    float jumpDistance = 7, jumpDistanceBounce = 5;
    float radiusExplosionEndJump = 10;  // traffic this near the first landing is knocked away
    // Picks the push side of a hit and whether the announcer comments on it.
    std::shared_ptr<QRT::Core::RandomGenerator> random = std::make_shared<QRT::Core::MersenneRandomGenerator>();

    // Read by the run, the draft, the missions and the camera.
    float Distance() const { return distance_; }  // metres along the road since the race start
    void SetDistance(float metres) { distance_ = metres; }  // for movers that drive the car by hand
    engine::Vec3 StartDistance() const { return startDistance_; }
    int CurrentLane() const { return currentLane_; }
    void SetCurrentLane(int lane);  // kept within the road's lanes
    int PrevLane() const { return prevLane_; }
    bool IsOnLane() const { return isOnLane_; }
    float Speed() const;                              // forward speed of the rigid body, m/s
    float CurrentSpeed() const { return maxSpeed_; }  // the speed target in km/h, not the actual speed
    float ForwardAcceleration() const { return forwardAcc_; }
    float TurboSpeed() const { return turboSpeed_; }  // km/h
    bool TurboOn() const { return turboOn_; }
    bool ShieldOn() const { return shieldOn_; }
    bool SlipstreamOn() const { return slipstreamOn_; }
    bool DraftOn() const { return draftOn_; }
    void SetDraftOn(bool on) { draftOn_ = on; }  // the draft component's
    bool PlayerIsDead() const { return isDead_; }
    void SetPlayerIsDead(bool dead) { isDead_ = dead; }
    bool PlayerIsStopping() const { return isStopping_; }
    void SetPlayerIsStopping(bool stopping) { isStopping_ = stopping; }
    bool IsJumping() const { return isJumping_; }
    bool IsLifting() const { return isLifting_; }
    bool IsOnAir() const { return isOnAir_; }
    void SetIsOnAir(bool onAir) { isOnAir_ = onAir; }
    bool WrongDirection() const { return wrongDirection_; }
    bool IsOnCollisionEffect() const { return timeLostForHit_ >= 0; }  // still weakened by a frontal hit
    bool IsOnDirt() const { return dirtTimer_ >= 0; }
    TrasformType TransformInto() const { return transformInto_; }
    void SetTransformInto(TrasformType type) { transformInto_ = type; }
    engine::Rigidbody* PlayerRigidbody() const;

    // Written by the run controller and the tutorial.
    void SetPlayerOldSpeed(float speed) { playerOldSpeed_ = speed; }
    void SetStatInTurbo(bool startInTurbo) { startInTurbo_ = startInTurbo; }
    float KeepSpeedTimer() const { return keepSpeedTimer_; }  // the save-me helping hand
    void SetKeepSpeedTimer(float seconds) { keepSpeedTimer_ = seconds; }
    void SetForceOneLaneSx(bool go) { goOneLaneSx_ = go; }
    void SetForceOneLaneDx(bool go) { goOneLaneDx_ = go; }

    // A stat at an upgrade level: the data's range split in ten steps, uncapped; 0 for another type.
    float GetDataFromPlayerDataIndex(PlayerDataType type, int level) const;
    // Puts a freshly activated template into the run state of the car it replaces.
    void Reset(float initSpeed, engine::Vec3 initRBspeed, engine::Vec3 newStartDistance, int currLane);
    // Goes on braking to a stop, as after a time-out.
    void ResumeInStoppingState() { isStopping_ = true; }
    // A shield taken during a turbo shows at once and comes on when the turbo ends.
    void OnShieldActive(bool active);
    // While protected the car's collider is a trigger: it drives through traffic.
    void OnCollisionProtectionActivation(bool active);
    // The car reaches a truck's ramp (or, in the air, a transform truck's change trigger): it climbs
    // to the ramp top and jumps; it takes over the truck's kind and the vehicle the truck carries.
    void OnTruckEnter(engine::GameObject& truck);
    // The lift's set-up for the truck already held.
    void StartLifting();
    bool IsFirstBounce() const { return isFirstBounce_; }
    bool IsDescendingParabola() const { return isDescendingParabola_; }

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    struct Range {
        float min = 0, max = 0;
        float At(int level) const { return min + (max - min) / 10 * static_cast<float>(level); }
    };

    // Set-up, stats and the run's messages (PlayerKinematics.cpp).
    void FindReferences();
    void ReadPhysicsRecord();
    void SetUpStats();
    void OnStartGame();
    void ShiftPlayerForward();
    void OnStartPlayerRun();
    void RaceStarted();
    void OnStartRunning();
    void OnGameover();
    void OnReset();
    void PlayerIsResurrected();
    void OnTurboActive(bool active);
    void OnTurboUpdate(float ratio) { turboRatio_ = ratio; }
    void OnSlipstreamActive(bool active);
    void RemovePreviousEffects();
    void OnDead() { isDead_ = true; }
    void CheckWrongDirection();
    DurvantGameplay* Gameplay();
    UISharedData* SharedData();
    bool RoadCar();  // no special vehicle is in use
    void ToOwnObject(std::string_view message, bool value);
    void SetSolid(bool solid);

    // The physics step (PlayerKinematicsDrive.cpp).
    void OnLeftInputDown();
    void OnLeftInputUp();
    void OnRightInputDown();
    void OnRightInputUp();
    void OnEnterCentralMud();
    void OnExitCentralMud();
    void GateControls(float vz);
    int LaneRequest();
    void LaunchComboFlyer(int laneStep);
    float LaneSteering(int laneStep, engine::Vec3 position, float vx, float dt);
    float EdgeToEdgeSteering(int laneStep, engine::Rigidbody& body, float vx, float dt);
    float SideAccelerationFactor(float z) const;
    float SpeedTarget(float dt);
    float ForwardChange(float vz, float target, float dt);
    void TurnWithSideSpeed(engine::Rigidbody& body);
    void RollBackSlower(engine::Rigidbody& body);
    void BounceInMud(engine::Rigidbody& body, float dt);
    void CentralLaneDraft(float dt);
    void KeepOnRoad(engine::Rigidbody& body);
    bool FindRoadWidth();
    float LaneX(int lane) const;

    // Contacts, damage and the time-out (PlayerKinematicsHits.cpp).
    void FrontalHit();
    int PushSide();  // +1 toward the higher lane index, -1 toward the lower
    void OnEquipBooster(BoosterType type);
    void OnShooterDamage();
    void OnTruckLateralcollision();
    void OnTimeEnded();
    void OnCheckpointEnter();
    void EndOfStop();

    // Ramps and jumps (PlayerKinematicsJumps.cpp).
    void LiftStep(float dt);
    void JumpStep(float dt);
    void StartJump(float distance, bool draftParticlesOff);
    void Pitch(float coefficient, float dt);
    void Land();
    void KnockAwayTraffic();
    void CompleteJump(float distance);
    void FastEndJump();
    void OnFlyingEnded();
    float FiringAngleRadians();
    void MoveCar(engine::Vec3 delta);
    void SetCarHeight(float y);
    engine::Vec3 CarPosition() const;

    engine::Ref<DurvantGameplay> gameplayManager_;
    engine::Ref<DurvantEnvironment> environmentManager_;
    engine::Ref<engine::GameObject> cameraRef_;
    engine::Ref<UISharedData> uiSharedData_;
    engine::Ref<PlayerDraft> playerDraft_;
    engine::Ref<NeverendingPlayer> playerData_;  // the track follower

    // Stats: the data's ranges and the car's values.
    Range forwardAccRange_{15, 15}, maxSpeedRange_{250, 250}, resistanceRange_{0, 0}, turboSpeedRange_{420, 420};
    int resistanceLevel_ = 0;
    float forwardAcc_ = 15;  // m/s²; negative while braking after a time-out
    float initialMaxSpeed_ = 250;
    float maxSpeed_ = 0;
    float turboSpeed_ = 420;
    float sideAcc_ = 40;
    float limitMaxSpeed_ = 250;

    // Run state.
    float roadWidth_ = 2 * kLaneHalfWidth;  // of the road piece under the car; lanes lie at half of it x lanes[i]
    bool firstFrame_ = true;
    bool inputLeft_ = false, inputRight_ = false;
    bool leftSeen_ = false, rightSeen_ = false;  // a physics step has seen the held control
    bool leftTap_ = false, rightTap_ = false;    // pressed and released before any step saw it
    bool isStopping_ = false;
    bool isDead_ = false;
    float avoidFrequentCollisionTime_ = -1;
    int prevLane_ = 0;
    int currentLane_ = centralLane;  // where a car stands before its first run
    bool isOnLane_ = true;
    int isChangingLane_ = -1;
    float distance_ = 0;
    engine::Vec3 startDistance_;
    bool backupShieldOn_ = false;  // a shield waiting for the turbo to end
    float backupPlayerMass_ = 100;
    bool shieldOn_ = false, turboOn_ = false, slipstreamOn_ = false, draftOn_ = false;
    float turboRatio_ = 0;
    bool goOneLaneDx_ = false, goOneLaneSx_ = false;
    bool wrongDirection_ = false;
    float playerOldSpeed_ = 0;
    engine::Vec3 prevVel_;
    float timeLostForHit_ = -1;
    bool startInTurbo_ = false;
    float collisionPosition_ = 0;
    float backwardDistance_ = 0;
    bool isOnAir_ = false;
    int isOnCentralMud_ = 0;
    float backupMaxSpeed_ = 0;
    float tempTimer_ = 0;
    float dirtTimer_ = -1;
    float keepSpeedTimer_ = -1;
    float collisionProtectionTimer_ = -1;
    bool isJumping_ = false, isLifting_ = false;
    bool isFirstBounce_ = false, isDescendingParabola_ = false, forceJumpDescendingParabola_ = false;
    engine::Ref<TruckBehaviour> truckInUse_;
    TruckType truckOverType_ = TruckType::None;
    float liftAngle_ = 0;
    engine::Vec3 jumpTarget_;
    float elapseTime_ = 0;
    float vz_ = 0, vy_ = 0;  // the lift's or the jump's speeds, m/s, in the car's frame
    float currentGravity_ = 9.8f;
    float playerStartPositionY_ = 0;
    TrasformType transformInto_ = TrasformType::None;
};
