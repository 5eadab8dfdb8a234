#pragma once

#include <limits>
#include <vector>

#include "core/IntrusiveListNode.h"
#include "data/identifiers/RunIdentifiers.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
class Collider;
struct Collision;
struct ContactPoint;
}  // namespace engine
class DurvantSpawnManager;
class DurvantGameplay;
class DurvantEnvironment;
class PoliceBehaviour;

// A vehicle sharing the road with the player: traffic cars, trucks and police cars. The spawn
// manager places it, sets its lane and calls its physics step; the car keeps its lane by velocity
// changes, drives at its top speed, and one car in a while changes lane with a blinking arrow.
class OpponentKinematics final : public IntrusiveListNode<OpponentKinematics> {
public:
    static void describe(auto& c) {
        c.message("OnReset", &OpponentKinematics::OnReset);
        c.message("OnResetVehicle", &OpponentKinematics::OnResetVehicle);
        c.message("OnStartGame", &OpponentKinematics::Park);
        c.message("OnPauseChangeLaneUpdate", &OpponentKinematics::OnPauseChangeLaneUpdate);
        c.message("ChangeLaneForRoadWorks", &OpponentKinematics::ChangeLaneForRoadWorks);
        c.message("OnPlayerEndJump", &OpponentKinematics::OnPlayerEndJump);
        c.message("OnOpponentDestroyed", &OpponentKinematics::OnOpponentDestroyed);
        c.message("OnChangeLaneBadGuy", &OpponentKinematics::OnChangeLaneBadGuy);
        c.message("OnTruckLateralcollision", &OpponentKinematics::OnTruckLateralcollision);
        c.message("OnPlayerWithShieldCollison", &OpponentKinematics::OnPlayerWithShieldCollison);
        c.message("OnFiretruckHit", &OpponentKinematics::OnFiretruckHit);
        c.message("OnTrappedByUfo", &OpponentKinematics::OnTrappedByUfo);
        c.message("OnTankShot", &OpponentKinematics::OnTankShot);
        c.message("OnTankShotAreaEnter", &OpponentKinematics::OnTankShotAreaEnter);
        c.message("OnTankShotAreaExit", &OpponentKinematics::OnTankShotAreaExit);
        c.message("OnChangeLane", &OpponentKinematics::OnChangeLane);
        c.message("OnActivateLights", &OpponentKinematics::OnActivateLights);
        c.message("OnDead", &OpponentKinematics::OnDead);
        c.message("OnExitGame", &OpponentKinematics::OnExitGame);
        c.reference(&OpponentKinematics::arrowLeft);
        c.reference(&OpponentKinematics::arrowRight);
        c.reference(&OpponentKinematics::rb);
    }

    static constexpr float kLaneWidthScale = 8.75f;  // lane offsets times this are metres
    static constexpr float kToMetersPerSecs = 1.0f / 3.6f;
    static constexpr float kCentreTolerance = 0.5f;  // metres from the lane centre that count as on it
    static constexpr float kProbeLength = 50.0f;
    static constexpr int kPoliceVehicleId = 12;  // the model id of every police car
    static constexpr float kWanderingEdge = 8.0f;  // metres off the road's centre where a hosed car explodes

    // Scene values; speeds in km/h.
    int vehicleId = -1;  // the model, reported when the player destroys the car
    float forwardAcc = 5;
    float maxSpeed = 150;
    float maxSpeedBackwards = 120;
    float grip = 16;
    float sideAcc = 180;
    float sideAcc2 = 40;
    float laneDelta = 0.5f;
    float laneDelta2 = 0.1f;
    float rotCoeff = 0.01f;
    float minChangeLaneDistance = 100;
    float maxChangeLaneDistance = 150;
    float arrowChangeLaneTime = 1;
    float blinkArrowTime = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> tunnelLights;  // shown only in Asia

    static float LaneX(int lane);

    engine::Rigidbody* OpponentRigidbody() const { return rb.get(); }
    int CurrentLane() const { return currentLane; }
    void SetCurrentLane(int lane) { currentLane = lane; }
    int PreviousLane() const { return prevLane; }
    void SetPreviousLane(int lane) { prevLane = lane; }
    float MinDistanceFromFromPlayer() const { return minPlayerDistance; }
    float CurrentDistanceFromFromPlayer();
    bool IsExploded() const { return exploded; }
    void SetIsExploded(bool value) { exploded = value; }
    bool IsTruck() const { return isTruck; }
    void SetIsTruck(bool value) { isTruck = value; }
    bool IsWandering() const { return wandering; }
    bool InsideTankShotArea() const { return insideTankShotArea; }
    void SetLaneDirection(int direction) { forwardDirectionOnLane = direction; }
    bool PlayerIsDead() const { return isDead; }
    bool IsBonus() const { return isBonus; }
    void SetIsBonus(bool value) { isBonus = value; }
    float BackCollisionTime() const { return backCollisionTime; }
    float CurrentMaxSpeed() const { return currentMaxSpeed; }
    int CoinsForCrashNormal() const { return coinsForCrashNormal; }
    int CoinsForCrashSpecial() const { return coinsForCrashSpecial; }
    bool IsBadGuy() const;  // a police car or road block
    // The police car's speed, km/h for the maximum.
    void SetupBadGuyParameters(float forwardAcceleration, float maximumSpeed);

    // The physics step, called by the spawn manager.
    void MyFixedUpdate();
    void OnReset();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    engine::GameObject* Player();
    void OnResetVehicle();
    void Park();
    void FreezeForDriving();
    void KeepLane(float dt, float dx);
    engine::Quat Heading(engine::Vec3 facing);

    // Lane changes.
    void ChangeLaneUpdate(float dt);
    void TutorialStopUpdate(float z);
    void ChooseTargetLane();
    bool CheckLaneBySide(int side, int& target);
    bool CheckLaneByIndex(int index) const;
    void BlinkingArrowsUpdate(float dt);
    void StartBlinking(int target);
    void EndChangeLane();
    void ResetChangeLane();
    void OnPauseChangeLaneUpdate();
    void PauseOtherChanges();
    void ChangeLaneForRoadWorks();
    void ShowArrow(engine::GameObject* arrow, bool shown);

    // The police car's lane steps.
    void OnChangeLaneBadGuy(int delta);
    void OnTruckLateralcollision();
    void OnChangeLane(bool toRight);

    void SetUpLights();
    void OnActivateLights(bool on);
    void OnDead() { isDead = true; }
    void OnExitGame() {}

    // Crashes.
    void SideContact(engine::Vec3 normal, bool playerContact);
    void FrontContact(bool playerContact);
    void PlayerThroughTrigger(engine::GameObject& player);
    void OnPlayerEndJump(float angle);
    void OnOpponentDestroyed();
    void HitEffects(const engine::ContactPoint& contact, bool side);
    void CarExplode(engine::Vec3 point);
    void CarExplode();
    void PayCoins(int coins) const;
    void DestructionReport() const;
    void AchievementCredit() const;
    void SpecialVehicleKill(CarId vehicle) const;
    void AsphaltCrack();

    // What the special vehicles and the shield do to the car.
    void OnPlayerWithShieldCollison(engine::Collider* playerCollider);
    void OnFiretruckHit();
    void WanderingCheck(engine::Vec3 position);
    void OnTrappedByUfo();
    void OnTankShot(bool rightDirection);
    void OnTankShotAreaEnter() { insideTankShotArea = true; }
    void OnTankShotAreaExit() { insideTankShotArea = false; }

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<DurvantSpawnManager> spawnManager;
    engine::Ref<DurvantGameplay> gameplayManager;
    engine::Ref<DurvantEnvironment> environmentManager;
    engine::Ref<PoliceBehaviour> police;
    engine::Ref<engine::GameObject> arrowLeft, arrowRight;
    engine::Ref<engine::GameObject> playerRef;
    engine::LayerMask ignoreLayers = 0;
    int coinsForCrashNormal = 0;
    int coinsForCrashSpecial = 0;
    engine::Vec3 startPosition;

    int currentLane = 2;
    int prevLane = 2;
    int forwardDirectionOnLane = 1;
    float currentMaxSpeed = 150;
    float backupSideAcc = -1;
    float minPlayerDistance = std::numeric_limits<float>::max();
    bool exploded = false;
    bool wandering = false;
    bool isTruck = false;
    bool isChangingLaneCollision = false;
    bool isChangingLane = false;  // a police lane step is under way
    bool triggerCoinsPaid = false;  // coins of the player driving through are paid once per life
    bool isDead = false;
    bool isBonus = false;
    bool insideTankShotArea = false;
    float lastCollisionTime = -1;
    float lastLateralCollisionTime = -1;
    float backCollisionTime = -1;
    float lastFxCollisionTime = -1;

    bool canChangeLane = true;
    bool laneAlreadyChanged = true;
    bool forceChangeLane = false;
    bool laneChoosen = false;
    int finalTargetLane = -1;
    float changeLaneDistance = -1;
    float changeLaneArrowTimer = -1;
    float blinkArrowTimer = -1;
    bool beginArrowBlink = false;
    int blinkArrowSide = 1;
    float changeLaneTime = -1;
    // The last heading worked out, kept while the facing stays the same (along a lane it does).
    engine::Vec3 headingFacing_;
    engine::Quat heading_ = engine::Quat::lookRotation(headingFacing_);
};
