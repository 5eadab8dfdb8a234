/*
 * Drives one car by steering its body, step by step, towards the centre of `currentLane`. A lane
 * change, a police step or a truck's touch only alters that number; KeepLane's sideways pushes
 * then bring the body over during the following physics steps. awake gathers managers and data,
 * OnReset readies the car for a new life, and MyFixedUpdate does the steering, heading, timers and
 * lane change in that order. The lane must be set before OnReset, which places the body by it and
 * takes it as the previous lane.
 */
#include "game/traffic/OpponentKinematics.h"

#include <algorithm>
#include <cmath>

#include "core/LayerNames.h"
#include "core/level/LevelRoot.h"
#include "core/RandomGenerator.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/traffic/SeekForPlayerBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ReferenceRemap.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace {

// Contacts can neither lift nor tip a driving car; its heading comes from moveRotation in
// MyFixedUpdate.
constexpr auto kDrivingConstraints = engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;

constexpr engine::render::Color kYellow{1.0f, 0.92f, 0.016f};
constexpr float kSeekerBackOff = 1;  // seconds a police car bounced off a truck does not seek

}  // namespace

// The lane must be a valid index: a negative one would become a huge number in the cast.
float OpponentKinematics::LaneX(int lane) { return DurvantEnvironment::lanes[static_cast<std::size_t>(lane)] * kLaneWidthScale; }

void OpponentKinematics::awake() {
    rb = gameObject().getComponent<engine::Rigidbody>();
    // Layers the lane probe looks through; CheckLaneByIndex inverts this mask for its ray.
    ignoreLayers = engine::layerBit(engine::kIgnoreRaycastLayer) | LayerNames::GetMask({"Blocks", "Bonus", "Player"});
    currentMaxSpeed = maxSpeed;
    startPosition = rb ? rb->position() : transform().position();
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers")) {
        gameplayManager = managers->getComponent<DurvantGameplay>();
        spawnManager = managers->getComponent<DurvantSpawnManager>();
        environmentManager = managers->getComponent<DurvantEnvironment>();
    }
    backupSideAcc = sideAcc;
    police = gameObject().getComponent<PoliceBehaviour>();
    // The right arrow is looked up only when a left one exists, so a model without "arrow_left"
    // keeps whatever arrows the scene gave it.
    if (engine::Transform* left = transform().find("arrow_left")) {
        arrowLeft = &left->gameObject();
        if (engine::Transform* right = transform().find("arrow_right")) arrowRight = &right->gameObject();
    }
    // Loaded data replaces the scene values set above; without a loader the scene values stay in
    // force.
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance()) {
        const auto coins = loader->GetCrashData();
        coinsForCrashNormal = coins[0];
        coinsForCrashSpecial = coins[1];
        const auto& physics = loader->GetOpponentPhysicData("opponent");
        forwardAcc = physics.acceleration;
        maxSpeed = physics.maxSpeed;
        maxSpeedBackwards = physics.maxSpeedWrongDirection;
        sideAcc = physics.sideAcceleration;
    }
}

void OpponentKinematics::start() { OnReset(); }

// Being in the spawn manager's list follows the enabled state: the car joins here and leaves in
// onDisable.
void OpponentKinematics::onEnable() {
    if (DurvantSpawnManager* spawner = spawnManager.get()) spawner->__opponents.Add(*this);
}

void OpponentKinematics::onDisable() {
    if (DurvantSpawnManager* spawner = spawnManager.get()) spawner->__opponents.Remove(*this);
}

engine::GameObject* OpponentKinematics::Player() {
    if (!playerRef) playerRef = engine::findWithTag("Player");
    return playerRef.get();
}

// Positive while the car is ahead of the player. Without a player it gives 0, which
// ChangeLaneUpdate takes as close for any positive trigger distance.
float OpponentKinematics::CurrentDistanceFromFromPlayer() {
    engine::GameObject* player = Player();
    return player ? transform().position().z - player->transform().position().z : 0.0f;
}

void OpponentKinematics::OnReset() {
    transform().setLocalScale({1, 1, 1});
    forwardDirectionOnLane = 1;
    const DurvantGameplay* gameplay = gameplayManager.get();
    if (!police) {  // a police car keeps the speed its police component gave it
        const bool wrongWay = gameplay && gameplay->IsInWrongDirection(currentLane);
        forwardDirectionOnLane = wrongWay ? -1 : 1;
        currentMaxSpeed = wrongWay ? maxSpeedBackwards : maxSpeed;
    }
    exploded = wandering = isDead = false;
    triggerCoinsPaid = false;
    insideTankShotArea = false;  // an area left while the car was in its pool never said so
    isChangingLaneCollision = false;
    prevLane = currentLane;
    const float speed = currentMaxSpeed * kToMetersPerSecs;
    if (engine::Rigidbody* body = rb.get()) {
        const engine::Vec3 at = body->position();
        // Snaps x to the lane centre, keeps the height and moves z on by one step's travel: at 150
        // km/h and a 0.02 s step, 41.7 m/s * 0.02 s = 0.83 m.
        body->setPosition({LaneX(currentLane), at.y, at.z + speed * engine::time().fixedDeltaTime});
        body->setVelocity({0, 0, speed * static_cast<float>(forwardDirectionOnLane)});
        body->setUseGravity(false);
    }
    // Below zero means that the timer is not running.
    lastCollisionTime = backCollisionTime = lastLateralCollisionTime = -1;
    if (auto* collider = gameObject().getComponent<engine::Collider>()) {
        collider->setTrigger(false);
        collider->setEnabled(true);
    }
    minPlayerDistance = std::numeric_limits<float>::max();
    // ResetChangeLane allows lane changes again, so the two lines after it must follow it; a car
    // changes lane only if the draw below arms it.
    ResetChangeLane();
    canChangeLane = false;
    laneAlreadyChanged = true;

    DurvantSpawnManager* spawner = spawnManager.get();
    // Without a spawn manager the draw is 0, which fails the test below and so also keeps its use
    // of the spawner from a null pointer.
    const int draw = spawner ? spawner->Random().Range(0, 100) : 0;
    const bool allForward = !environmentManager ||
                            environmentManager->currentTrafficDirection == TrafficDirectionConfiguration::AllForward;
    if (draw >= 81 && !isTruck && allForward && !police) {
        const float span = maxChangeLaneDistance - minChangeLaneDistance;
        // With the header's 100 and 150 m, a random value of 0.5 gives 100 + 0.5 * 50 = 125 m.
        changeLaneDistance = minChangeLaneDistance + spawner->Random().Value() * span;
        laneAlreadyChanged = false;
        canChangeLane = true;
        changeLaneArrowTimer = arrowChangeLaneTime;
        blinkArrowTimer = blinkArrowTime;
    }
    FreezeForDriving();
    engine::broadcast(gameObject(), "ActivateShadow", true);
    SetUpLights();
}

void OpponentKinematics::SetUpLights() {
    // Off first, so that a car reused outside Asia does not keep its lights on from an earlier
    // life.
    engine::send(gameObject(), "OnActivateLights", false);
    if (environmentManager && environmentManager->currentEnvironment == Environments::Asia)
        engine::send(gameObject(), "OnActivateLights", true);
}

void OpponentKinematics::OnActivateLights(bool on) {
    for (const auto& light : tunnelLights)
        if (light) light->setActive(on);
}

void OpponentKinematics::remapReferences(const engine::ReferenceRemap& remap) {
    // The lights sit in a vector that `describe` does not list as a reference, so each entry is
    // remapped by hand.
    for (auto& light : tunnelLights) remap.remap(light);
}

void OpponentKinematics::FreezeForDriving() {
    if (engine::Rigidbody* body = rb.get()) body->setConstraints(kDrivingConstraints);
}

void OpponentKinematics::Park() {
    backCollisionTime = lastCollisionTime = -1;
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    body->setPosition(startPosition);
    body->setRotation(engine::Quat::identity());
    body->setVelocity({});
    FreezeForDriving();
}

void OpponentKinematics::OnResetVehicle() {
    if (PoliceBehaviour* badGuy = police.get()) engine::send(badGuy->gameObject(), "ResetBadGuy");
    // OnReset leaves the body in its lane at driving speed; Park has to come after it to put the
    // car back at its start position, at rest.
    OnReset();
    Park();
}

void OpponentKinematics::MyFixedUpdate() {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const float dt = engine::time().fixedDeltaTime;
    const engine::Vec3 position = body->position();
    if (wandering) WanderingCheck(position);
    // A car that has exploded or wanders gets no steering, and its timers and lane change stand
    // still.
    if (exploded || wandering) return;

    const float dx = LaneX(currentLane) - position.x;
    // On the lane centre a finished police step is reported first; the collision flag is cleared
    // only in a later step, once no police step is under way.
    if (std::fabs(dx) < kCentreTolerance) {
        if (isChangingLane) {
            isChangingLane = false;
            if (PoliceBehaviour* badGuy = police.get()) engine::send(badGuy->gameObject(), "OnChangeLaneEnd");
        } else {
            isChangingLaneCollision = false;
        }
    }
    if (engine::GameObject* player = Player()) {
        // Signed distance: it goes below zero once the player has passed, so the minimum also
        // records being overtaken. OnReset starts it afresh.
        const float ahead = position.z - player->transform().position().z;
        if (ahead < minPlayerDistance) minPlayerDistance = ahead;
    }
    const bool bonusTagged = gameObject().compareTag("Bonus");
    const engine::Vec3 velocity = body->velocity();
    const DurvantGameplay* gameplay = gameplayManager.get();
    // While the magnet is active a bonus is left unsteered, as lane keeping would pull it back to
    // its lane.
    if (!(bonusTagged && gameplay && gameplay->MagnetActive())) KeepLane(dt, dx);
    // Sideways speed turns the nose slightly: 10 m/s * 0.01 = 0.1 against 1 forward, about 6
    // degrees. A bonus looks straight up instead.
    const engine::Vec3 facing = bonusTagged ? engine::Vec3{0, 1, 0}
                                            : engine::Vec3{velocity.x * rotCoeff, 0, float(forwardDirectionOnLane)};
    body->moveRotation(Heading(facing));

    if (backCollisionTime > 0) {
        backCollisionTime -= dt;
        if (backCollisionTime < 0) sideAcc = backupSideAcc;
    }
    // Runs from the swap of lanes in ChangeLaneUpdate; falling below zero ends the change once,
    // hiding the arrows and restoring the side acceleration.
    if (changeLaneTime > 0) {
        changeLaneTime -= dt;
        if (changeLaneTime < 0) EndChangeLane();
    }
    const DurvantSpawnManager* spawner = spawnManager.get();
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    // A truck about to spawn, or an active tutorial, holds up the change and its arrows, forced
    // changes included; their timers resume where they stopped.
    const bool truckSoon = spawner && spawner->TruckWillSpawnShortly();
    if (canChangeLane && !truckSoon && !(tutorial && tutorial->TutorialActive())) {
        if (!laneAlreadyChanged) ChangeLaneUpdate(dt);
        BlinkingArrowsUpdate(dt);
    }
    TutorialStopUpdate(position.z);
}

engine::Quat OpponentKinematics::Heading(engine::Vec3 facing) {
    // The facing and the heading worked out from it must be updated together, or a stale heading
    // would be returned.
    if (facing != headingFacing_) {
        headingFacing_ = facing;
        heading_ = engine::Quat::lookRotation(facing);
    }
    return heading_;
}

// The tutorial's scripted car calls the current step's popup once the player has closed in.
void OpponentKinematics::TutorialStopUpdate(float z) {
    using TutorialType = DurvantTutorialManager::TutorialType;
    DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    if (!tutorial || !tutorial->TutorialActive() || tutorial->IsTutorialOnScreen() || tutorial->IsTutorialStopped() ||
        !tutorial->IsCurrentTutorialCar(gameObject()))
        return;
    const engine::GameObject* player = Player();
    if (!player) return;
    // Metres of lead below which the popup comes: 30 unless the next step is one of the two below.
    // A car already behind the player has a negative lead and passes too.
    float threshold = 30;
    if (tutorial->NextTutorial() == TutorialType::SingleSlipstream)
        threshold = DurvantTutorialManager::TUTORIAL_WITH_SLOWMOTION ? 26.1f : 14.5f;
    else if (tutorial->NextTutorial() == TutorialType::Trucks)
        threshold = 50;
    if (z - player->transform().position().z < threshold) tutorial->ShowPopup();
}

void OpponentKinematics::KeepLane(float dt, float dx) {
    // Strong push beyond laneDelta, weak one down to laneDelta2, none closer in. Grip brakes
    // sideways speed in proportion, so the push settles at side / grip: with the header's values
    // 180 / 16 = 11.25 m/s far from the centre and 40 / 16 = 2.5 m/s near it.
    float side = 0;
    if (dx > laneDelta) side = sideAcc;
    else if (dx < -laneDelta) side = -sideAcc;
    else if (dx > laneDelta2) side = sideAcc2;
    else if (dx < -laneDelta2) side = -sideAcc2;
    // Dereferenced unchecked: the caller, MyFixedUpdate, has already returned if there is no body.
    engine::Rigidbody& body = *rb;
    const engine::Vec3 velocity = body.velocity();
    engine::Vec3 change{dt * side - dt * velocity.x * grip, 0, 0};
    // Pushes only up to top speed and never brakes above it. With acceleration 5 and a 0.02 s
    // step, each push adds 0.02 * 5 * 10 = 1 m/s.
    if (std::fabs(velocity.z) <= currentMaxSpeed * kToMetersPerSecs)
        change.z = dt * forwardAcc * static_cast<float>(forwardDirectionOnLane) * 10.0f;
    body.addForce(change, engine::ForceMode::VelocityChange);
}

// ---------------------------------------------------------------- lane changes

void OpponentKinematics::ChangeLaneUpdate(float dt) {
    // The change waits until the player is close and no truck is on screen, unless forced. It then
    // picks a lane once, signals until the arrow timer runs out, and only then swaps lanes.
    const DurvantSpawnManager* spawner = spawnManager.get();
    const bool trucksOnScreen = spawner && spawner->IsTruckOnScreen() != 0;
    const bool close = CurrentDistanceFromFromPlayer() < changeLaneDistance && !trucksOnScreen;
    if (!close && !forceChangeLane) return;
    // The timer is already below zero when no lane was found, so the car does not try again until
    // a reset or road works rearm it.
    if (changeLaneArrowTimer < 0) return;
    if (!laneChoosen) ChooseTargetLane();
    changeLaneArrowTimer -= dt;
    if (changeLaneArrowTimer >= 0 || finalTargetLane < 0) return;
    forceChangeLane = false;
    const float span = maxChangeLaneDistance - minChangeLaneDistance;
    changeLaneDistance = minChangeLaneDistance + spawnManager->Random().Value() * span;
    laneAlreadyChanged = true;
    // One second per lane crossed: from lane 1 to lane 3 the arrow goes on blinking for 2 s. This
    // must be worked out before currentLane is overwritten.
    changeLaneTime = changeLaneArrowTimer = static_cast<float>(std::abs(currentLane - finalTargetLane));
    currentLane = finalTargetLane;
    // Gentler than ordinary steering: with grip 16 the car drifts over at up to 80 / 16 = 5 m/s.
    // EndChangeLane restores the usual value.
    sideAcc = 80;
}

void OpponentKinematics::ChooseTargetLane() {
    QRT::Core::RandomGenerator& random = spawnManager->Random();
    // A random side is tried first, but from an edge lane only the inward one; the other side is
    // the fallback in the middle lanes.
    int first = random.Range(0, 100) <= 50 ? -1 : 1;
    if (currentLane == 0) first = 1;
    if (currentLane == 4) first = -1;
    int target = -1;
    if (!CheckLaneBySide(first, target)) {
        const int other = -first;
        const bool atLastLane = (other > 0 && currentLane == 4) || (other < 0 && currentLane == 0);
        if (!atLastLane) CheckLaneBySide(other, target);
    }
    // Must be set before the other cars are told to pause: the message can reach this car too, and
    // this flag makes it keep its own change.
    laneChoosen = true;
    if (!forceChangeLane) PauseOtherChanges();
    // A forced change needs some lane even when none is clear, so it takes a neighbour unchecked.
    // Steps off the road are turned inwards: from lane 0 to 1, from lane 4 to 3.
    if (target < 0 && forceChangeLane) {
        const float f = std::fmod(random.Value() * 100000.0f, 100.0f);
        target = currentLane + (f > 50 ? -1 : 1);
        if (target < 0) target = 1;
        if (target > 4) target = 3;
    }
    if (target >= 0) StartBlinking(target);
    finalTargetLane = target;
}

void OpponentKinematics::StartBlinking(int target) {
    beginArrowBlink = true;
    // The first toggle comes one blink interval from now; until then the arrow stays hidden.
    blinkArrowTimer = blinkArrowTime;
    blinkArrowSide = target < currentLane ? -1 : 1;
}

bool OpponentKinematics::CheckLaneBySide(int side, int& target) {
    target = -1;
    // Walks outwards for a random number of lanes and stops at the first blocked one, so no busy
    // lane is jumped. From lane 1 to the right with a reach of 3, lanes 2 and 3 clear and 4
    // blocked, the target is 3.
    const int reach = spawnManager->Random().Range(1, 5);
    const DurvantSpawnManager& spawner = *spawnManager;
    for (int lane = currentLane + side, step = 1; step <= reach && lane >= 0 && lane <= 4; lane += side, ++step) {
        if (!spawner.LaneIsFree(lane) || !CheckLaneByIndex(lane)) break;
        target = lane;
    }
    return target >= 0;
}

// A ray 50 m straight ahead along the centre of the lane, 1 m up: the lane is clear when it hits nothing.
bool OpponentKinematics::CheckLaneByIndex(int index) const {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::current();
    // Without a physics world nothing can block the lane. The ray starts level with this car, so
    // it says nothing about traffic behind.
    if (!world) return true;
    const engine::Vec3 at = transform().position();
    engine::RaycastHit hit;
    return !world->raycast({LaneX(index), at.y + 1.0f, at.z}, {0, 0, 1}, hit, kProbeLength, ~ignoreLayers);
}

void OpponentKinematics::BlinkingArrowsUpdate(float dt) {
    if (blinkArrowTimer < 0 || !beginArrowBlink) return;
    blinkArrowTimer -= dt;
    if (blinkArrowTimer >= 0) return;
    // One interval per toggle: at 0.2 s the arrow is lit for 0.2 s and dark for 0.2 s.
    blinkArrowTimer = blinkArrowTime;
    engine::GameObject* arrow = blinkArrowSide < 0 ? arrowLeft.get() : arrowRight.get();
    if (arrow) arrow->setActive(!arrow->activeSelf());
}

void OpponentKinematics::EndChangeLane() {
    beginArrowBlink = false;
    sideAcc = backupSideAcc;
    // Both are hidden, since the last toggle may have left an arrow lit.
    ShowArrow(arrowLeft.get(), false);
    ShowArrow(arrowRight.get(), false);
}

void OpponentKinematics::ShowArrow(engine::GameObject* arrow, bool shown) {
    if (arrow) arrow->setActive(shown);
}

void OpponentKinematics::ResetChangeLane() {
    finalTargetLane = -1;
    // Leaves changes allowed; OnReset and OnPauseChangeLaneUpdate switch this off again right
    // after the call.
    canChangeLane = true;
    laneChoosen = false;
    blinkArrowTimer = -1;
    beginArrowBlink = false;
    for (engine::GameObject* arrow : {arrowLeft.get(), arrowRight.get()}) {
        if (!arrow) continue;
        arrow->setActive(false);
        arrow->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        if (auto* renderer = arrow->getComponent<engine::render::Renderer>()) renderer->material().color = kYellow;
    }
}

// Only one car prepares an ordinary change at a time: the others give theirs up. The spawn
// manager hands the message on to every car it placed.
void OpponentKinematics::PauseOtherChanges() {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), "OnPauseChangeLaneUpdate");
    else if (DurvantSpawnManager* spawner = spawnManager.get())
        engine::send(spawner->gameObject(), "OnPauseChangeLaneUpdate");
}

void OpponentKinematics::OnPauseChangeLaneUpdate() {
    // A car that has chosen its lane, the sender included, carries on.
    if (laneChoosen) return;
    ResetChangeLane();
    canChangeLane = false;
}

void OpponentKinematics::ChangeLaneForRoadWorks() {
    if (isTruck) return;
    // Forcing skips the wait for the player and for trucks on screen, and makes ChooseTargetLane
    // settle on a lane in any case.
    canChangeLane = forceChangeLane = true;
    laneAlreadyChanged = laneChoosen = false;
    // The fractional spread gives each car its own delay below arrowChangeLaneTime: 0.123456
    // becomes 12345.6, and modulo 1 that leaves about 0.6 s.
    changeLaneArrowTimer = std::fmod(spawnManager->Random().Value() * 100000.0f, arrowChangeLaneTime);
}

// ---------------------------------------------------------------- the police car's hooks

bool OpponentKinematics::IsBadGuy() const { return static_cast<bool>(police); }

void OpponentKinematics::SetupBadGuyParameters(float forwardAcceleration, float maximumSpeed) {
    forwardAcc = forwardAcceleration;
    // Sets the current speed as well, because OnReset does not touch it for a police car.
    maxSpeed = currentMaxSpeed = maximumSpeed;
}

// One lane aside; from an edge lane inwards without a check, elsewhere to a free side.
void OpponentKinematics::OnChangeLaneBadGuy(int delta) {
    // Set even if neither side turns out free: the car is then still on its centre, and the next
    // physics step reports the end of the change.
    isChangingLane = true;
    if (currentLane == 0 || currentLane == 4) {
        currentLane = currentLane == 0 ? 1 : 3;
        return;
    }
    DurvantSpawnManager* spawner = spawnManager.get();
    // Zero means a random side. Lanes 1 to 3 are left here, so a delta of -1 or 1 stays on the
    // road; the lines below do not check the range.
    if (delta == 0) delta = spawner && spawner->Random().Range(0, 100) > 50 ? 1 : -1;
    if (!spawner || spawner->LaneIsFree(currentLane + delta)) currentLane += delta;
    else if (spawner->LaneIsFree(currentLane - delta)) currentLane -= delta;
}

void OpponentKinematics::OnChangeLane(bool toRight) {
    // MyFixedUpdate clears this once the car is centred in its new lane.
    isChangingLaneCollision = true;
    currentLane = std::clamp(currentLane + (toRight ? 1 : -1), 0, 4);  // lanes past the road have no centre
}

// A truck touched the police car on its side: back to the lane it came from, and its seeker
// waits a second before it seeks the player's lane again.
void OpponentKinematics::OnTruckLateralcollision() {
    if (vehicleId == kPoliceVehicleId)
        if (auto* seeker = getComponent<SeekForPlayerBehaviour>()) seeker->SetDeactivateTime(kSeekerBackOff);
    // A police car, or any car that has left its previous lane, goes back there. One still in that
    // lane moves aside towards the middle: lane 1 to 2, lane 3 to 2, and lane 2 to 1.
    if (vehicleId == kPoliceVehicleId || currentLane != prevLane) currentLane = prevLane;
    else currentLane += currentLane <= 1 ? 1 : -1;
}
