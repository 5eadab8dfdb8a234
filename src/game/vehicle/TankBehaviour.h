#pragma once

#include <memory>

#include "core/MersenneRandomGenerator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

class DurvantSpawnManager;
class PlayerKinematics;

namespace engine {
class GameObject;
}

// The tank's gun. Each accepted press of left or right swings the turret goalRotation degrees to
// that side once the tank is on its lane; when aimed it fires one shell and swings back. The shell
// destroys the spawn manager's first traffic or police car on that side between minShotDistance
// and maxShotDistance ahead; a miss leaves an explosion and a crack in the asphalt at the aim point.
class TankBehaviour : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnLeftInputDown", &TankBehaviour::OnLeftInputDown);
        c.message("OnLeftInputUp", &TankBehaviour::OnInputUp);
        c.message("OnRightInputDown", &TankBehaviour::OnRightInputDown);
        c.message("OnRightInputUp", &TankBehaviour::OnInputUp);
        c.reference(&TankBehaviour::TankMuzzle);
        c.reference(&TankBehaviour::TankMuzzleSmoke);
    }

    static constexpr float kMuzzleSeconds = 0.1f;
    static constexpr float kMuzzleGrowth = 15;  // scale units per second while the flash shows
    static constexpr float kAimedWithin = 0.2f;  // degrees
    static constexpr float kReadyWithin = 2;     // degrees

    // Template values.
    engine::Ref<engine::GameObject> TankMuzzle;
    engine::Ref<engine::render::ParticleSystem> TankMuzzleSmoke;
    float minShotDistance = 10;  // metres ahead along the road
    float maxShotDistance = 80;  // also the distance of the aim point
    float turretSpeed = 25;
    float turretReturnSpeed = 1;
    float goalRotation = 10;  // swing, degrees
    // Draws the side offset of a missed shell and whether the announcer says "boom".
    std::shared_ptr<QRT::Core::RandomGenerator> random = std::make_shared<QRT::Core::MersenneRandomGenerator>();

    // Read by tests and the in-run screen.
    bool ReadyToMove() const { return readyToMove; }
    float GoalYRotation() const { return goalYRotation; }
    engine::GameObject* Turret() const { return turret.get(); }

    void ActivateMuzzleFx(bool active);

    void start() override;
    void update() override;

private:
    void OnLeftInputDown();
    void OnRightInputDown();
    void OnInputUp() { inputsEnable = true; }
    void WaitForTheLane();
    void Aim();
    void Swing(float goalOfThisFrame);
    void Fire();
    void MuzzleStep(float dt);
    float TurretYaw() const;

    engine::Ref<DurvantSpawnManager> spawnManager;
    engine::Ref<PlayerKinematics> kinematics;
    engine::Ref<engine::GameObject> turret;
    engine::Ref<engine::GameObject> cameraManager;
    float tankMuzzleTimer = -1;
    float tankMuzzleScale = -1;
    bool inputsEnable = true;
    bool inputLeft = false, inputRight = false;
    bool readyToMove = true;
    float startTurretTime = 0;
    int fireOnceFlag = 0, oldFireOnceFlag = 0;
    float goalYRotation = 0;  // 0 straight ahead, goalRotation right, 360 - goalRotation left
};
