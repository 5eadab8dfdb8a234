/*
 * Decides what happens to a traffic car when something touches it: it is shoved a lane aside, made
 * to swerve, thrown off or exploded. Solid contacts come in through onCollisionEnter, a player
 * passing through the collider through onTriggerEnter, and both share the helpers for coins,
 * reports and the explosion. Fields carry the outcome from one contact to the next:
 * lastCollisionTime is -1 while no hit is on record, backCollisionTime is set to a positive value
 * by a bump, and exploded closes the car to further collisions. Coins, mission messages and
 * progression are separate calls, so a path picks the ones that apply.
 */
#include <cmath>
#include <string>

#include "core/level/LevelRoot.h"
#include "core/RandomGenerator.h"
#include "data/ProgressionLink.h"
#include "game/audio/DurvantEffectsSounds.h"
#include "game/progression/MissionType.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/MasterClock.h"
#include "game/traffic/BonusBehaviour.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/PoliceBehaviour.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "ui/framework/UIManager.h"

namespace {

using ObjectType = DurvantObjectsPool::ObjectType;

// For a unit normal, 0.9 means within about 26 degrees of the x axis; a corner hit at 45 degrees
// (0.71) is handled as a front or back contact.
constexpr float kSideNormal = 0.9f;  // |normal.x| from which a contact is a side contact
// Applied as an impulse, so the speed gained depends on the mass: 4000 on a body of 1000 kg gives
// 4 m/s.
constexpr float kSidePush = 4000.0f;
constexpr float kSwervePush = 2500.0f;
// Has to stay above the 1.3 that onCollisionEnter tests before SideContact, or a side touch right
// after a bump would shove the car at once.
constexpr float kSwerveTime = 1.5f;
constexpr float kEffectsSpacing = 0.5f;  // seconds between two hit effects of one car
constexpr float kUfoDropBehind = 300.0f;  // metres behind where a swallowed car is put

// Lanes run from 0 to 4; beyond these two there is no lane to be pushed into.
bool EdgeLane(int lane) { return lane == 0 || lane == 4; }

// Without a level root the message is dropped.
void ToLevel(std::string_view message, const engine::MessageArg& arg) {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), message, arg);
}

void MissionEvent(MissionType type) { ToLevel("OnGenericMissionEvent", type); }

}  // namespace

// The rules run in a fixed order; a rule that returns ends the handling, the others lead on to
// the hit effects, which an exploded car skips.
void OpponentKinematics::onCollisionEnter(const engine::Collision& collision) {
    // The first contact is read below, so an empty list has to leave here.
    if (exploded || collision.contacts.empty()) return;
    engine::GameObject& other = collision.gameObject();
    const engine::ContactPoint& contact = collision.contacts[0];
    const bool side = std::fabs(contact.normal.x) >= kSideNormal;
    const bool playerContact = other.compareTag("Player");

    const OpponentKinematics* otherCar = other.getComponent<OpponentKinematics>();
    const bool againstPolice = otherCar && otherCar->IsBadGuy();
    if (isTruck && againstPolice && side) {
        engine::send(other, "OnTruckLateralcollision");
        return;
    }
    // A front or back contact with a truck destroys an ordinary car without coins or a report.
    if (other.getComponent<TruckBehaviour>() && !side && !isTruck) return CarExplode();
    if (wandering) return CarExplode();
    if (other.name().find("mine") != std::string::npos) return;
    // Once a hit is on record, further contacts with traffic are ignored, while the player still
    // gets through to the rules below.
    if (!playerContact && lastCollisionTime != -1) return;
    const PlayerKinematics* player = playerContact ? other.getComponent<PlayerKinematics>() : nullptr;
    // The player came down on the car: the collider turns into a trigger so that it no longer
    // blocks the player, and angle 0 throws the car straight ahead. Trucks stay solid and go on to
    // the rules below.
    if (player && player->IsJumping() && !isTruck) {
        if (auto* collider = gameObject().getComponent<engine::Collider>()) collider->setTrigger(true);
        return OnPlayerEndJump(0);
    }
    // SideContact changes currentLane at the start of a shove, so a car pushed from lane 1 to 0
    // counts as an edge car at once. This keeps a contact within 0.1 s of the shove, with a bump
    // still running, from being handled again.
    if (MasterClockTime() - lastLateralCollisionTime < 0.1f && backCollisionTime > 0 && EdgeLane(currentLane)) return;
    if (playerContact) {
        const DurvantGameplay* gameplay = gameplayManager.get();
        if (side) {
            MissionEvent(MissionType::MoveAwayTraffic);
        } else {
            MissionEvent(MissionType::BumpOnTraffic);
            // FrontContact explodes a car hit in a wrong-direction lane without calling
            // DestructionReport, so DestroyTraffic is sent from here, unless the player is already
            // dead.
            if (gameplay && gameplay->IsInWrongDirection(currentLane) && !(player && player->PlayerIsDead()))
                MissionEvent(MissionType::DestroyTraffic);
        }
    }
    if (againstPolice && !isTruck && !police) return CarExplode();
    if (isTruck) {
        // A truck is neither shoved nor exploded by a contact; a side hit tells the player and
        // goes on to the effects.
        if (!side) return;
        if (other.getComponent<PlayerKinematics>()) engine::send(other, "OnTruckLateralcollision");
    } else if (!police) {
        // FrontContact sets backCollisionTime to 1.5, so right after a bump neither branch runs: a
        // side shove needs a value below 1.3 and another bump a negative one.
        if (side && backCollisionTime < 1.3f) SideContact(contact.normal, playerContact);
        else if (!side && backCollisionTime < 0) FrontContact(playerContact);
    }
    HitEffects(contact, side);
}

// Shoves the car into the next lane, or explodes it when it is already in an edge lane. The hit
// time is stored first and cleared again just for a completed shove, so the other ways out leave
// the hit on record.
void OpponentKinematics::SideContact(engine::Vec3 normal, bool playerContact) {
    lastCollisionTime = MasterClockTime();
    backCollisionTime = -1;
    sideAcc = backupSideAcc;
    // A second side hit during a shove must not move currentLane again.
    if (isChangingLaneCollision) return;
    if (EdgeLane(currentLane)) {
        // Crushed against the side of the road.
        if (playerContact) DestructionReport();
        PayCoins(coinsForCrashNormal);
        AchievementCredit();
        return CarExplode();
    }
    // The time moves to the lateral field and the general one goes back to -1, so that later
    // contacts with traffic are still handled.
    lastLateralCollisionTime = lastCollisionTime;
    lastCollisionTime = -1;
    const float direction = normal.x > 0 ? 1.0f : -1.0f;
    if (engine::Rigidbody* body = rb.get()) body->addForce({direction * kSidePush, 0, 0}, engine::ForceMode::Impulse);
    isChangingLaneCollision = true;
    // Lanes 0 and 4 have returned above, so a step from 1, 2 or 3 stays within 0 to 4. A normal.x
    // of 0.95 in lane 2 pushes towards positive x and gives lane 3.
    currentLane += normal.x > 0 ? 1 : -1;
}

// Explodes a car met in a wrong-direction lane; any other car swerves to a random side. Unlike
// SideContact, the swerve leaves currentLane as it is.
void OpponentKinematics::FrontContact(bool playerContact) {
    const DurvantGameplay* gameplay = gameplayManager.get();
    if (playerContact && gameplay && gameplay->IsInWrongDirection(currentLane)) {
        PayCoins(coinsForCrashNormal);
        // Stopped first, so that the old speed does not add to the velocity CarExplode gives.
        if (engine::Rigidbody* body = rb.get()) body->setVelocity({});
        AchievementCredit();
        return CarExplode();
    }
    // Stays at 20 until SideContact puts backupSideAcc back, as far as the collision rules go.
    sideAcc = 20;
    backCollisionTime = kSwerveTime;
    // A draw of exactly 50, or no spawn manager, sends the car towards positive x.
    const bool left = spawnManager && spawnManager->Random().Range(0, 100) > 50;
    if (engine::Rigidbody* body = rb.get())
        body->addForce({left ? -kSwervePush : kSwervePush, 0, 0}, engine::ForceMode::Impulse);
}

// Sparks where the cars met, a flash on the side the hit came from and smoke, at most every half
// second; a contact ahead of the car's centre shows nothing.
void OpponentKinematics::HitEffects(const engine::ContactPoint& contact, bool side) {
    DurvantObjectsPool* pool = DurvantObjectsPool::Instance();
    if (!pool) return;
    const auto* box = gameObject().getComponent<engine::BoxCollider>();
    // Without a box collider the size is zero, so the offset stays zero and no effect is shown.
    const engine::Vec3 size = box ? box->size() : engine::Vec3{};
    engine::Vec3 offset{};
    // A box 2 wide and 4 long gets z -2.4 for a hit from behind, and x -1 for a side hit whose
    // normal points to positive x.
    if (!side && contact.point.z < transform().position().z) offset.z = -0.6f * size.z;
    if (side) offset.x = contact.normal.x >= 0 ? -0.5f * size.x : 0.5f * size.x;
    const float now = MasterClockTime();
    if (now - lastFxCollisionTime <= kEffectsSpacing || offset == engine::Vec3{} || exploded) return;
    // Stored just when effects are really shown, so a skipped contact does not delay the next one.
    lastFxCollisionTime = now;
    pool->RequestEffectInPoint(contact.point, {}, ObjectType::Sparks);
    pool->RequestEffect(gameObject(), offset, ObjectType::Explosion, true);
    DurvantEffectsSounds::Play(transform().position(), ObjectType::Explosion);
    if (!police) pool->RequestEffect(gameObject(), {}, ObjectType::Smoke, true);
}

// Also called directly by OnPlayerWithShieldCollison, so it must not rely on the physics engine
// being the caller.
void OpponentKinematics::onTriggerEnter(engine::Collider& other) {
    if (gameObject().getComponent<BonusBehaviour>()) return;
    if (!other.gameObject().compareTag("Player")) return;
    PlayerThroughTrigger(other.gameObject());
}

// A shield spent on the car stays spent when the player leaves it.
void OpponentKinematics::onTriggerExit(engine::Collider& other) {
    engine::GameObject& player = other.gameObject();
    if (!player.compareTag("Player")) return;
    const PlayerKinematics* kinematics = player.getComponent<PlayerKinematics>();
    if (kinematics && kinematics->ShieldOn()) engine::send(player, "OnShieldActive", false);
}

// Credits the special vehicle first, then turbo and coins, and destroys the car last. The early
// returns in between therefore leave a car credited but not exploded.
void OpponentKinematics::PlayerThroughTrigger(engine::GameObject& player) {
    const DurvantGameplay* gameplay = gameplayManager.get();
    const bool special = gameplay && gameplay->IsSpecialCarActive();
    ProgressionLink* progression = ProgressionLink::Installed();
    if (special) {
        SpecialVehicleKill(gameplay->CurrentSpecialCar());
        // The plane gets its progression credit, but the car is neither paid for nor destroyed
        // here.
        if (gameplay->CurrentSpecialCar() == CarId::Plane) return;
        if (gameplay->CurrentSpecialCar() == CarId::Ufo) {
            // Swallowed: paid and put out of sight behind, without an explosion.
            PayCoins(coinsForCrashSpecial);
            // A car at z 500 is put at z 200.
            const engine::Vec3 behind = transform().position() - engine::Vec3{0, 0, kUfoDropBehind};
            if (engine::Rigidbody* body = rb.get()) body->setPosition(behind);
            else transform().setPosition(behind);
            engine::broadcast(player, "OnExitFromUfo", &gameObject());
            return;
        }
    }
    if (gameplay && gameplay->IsTurboActive()) {
        MissionEvent(MissionType::DestroyCarsInTurbo);
        if (progression)
            progression->OnDestroyCarsTurboWrongLane(static_cast<std::int32_t>(MissionType::DestroyCarsInTurboWrongLane),
                                                     currentLane);
    }
    // Paid once per life of the car, however often the player drives through it.
    if (!triggerCoinsPaid) {
        triggerCoinsPaid = true;
        PayCoins(special ? coinsForCrashSpecial : coinsForCrashNormal);
    }
    const PlayerKinematics* kinematics = player.getComponent<PlayerKinematics>();
    // A player lifting or jumping over a truck keeps the coins, but the truck is not destroyed.
    if (isTruck && kinematics && (kinematics->IsLifting() || kinematics->IsJumping())) return;
    // A car with a hit on record is not reported or thrown a second time.
    if (lastCollisionTime != -1) return;
    lastCollisionTime = MasterClockTime();
    engine::Rigidbody* body = rb.get();
    const engine::Rigidbody* playerBody = player.getComponent<engine::Rigidbody>();
    // Reported before the bodies are checked, so the car counts even when it can't be thrown and
    // just explodes in place.
    DestructionReport();
    AchievementCredit();
    if (!body || !playerBody) return CarExplode();
    // Points from the player to the car; equal x counts as positive, so the sign is never zero.
    const float side = body->position().x >= playerBody->position().x ? 1.0f : -1.0f;
    const float throwSpeed = 12.0f + spawnManager->Random().Value() * 13.0f;
    // At a player speed of 40 the car gets 37.6 forward, and CarExplode adds another 60 along z.
    body->setVelocity({side * throwSpeed, 0, 0.94f * playerBody->velocity().z});
    CarExplode((body->position() + playerBody->position()) * 0.5f);
}

// Launches the car instead of blasting it: CarExplode is not called, so this method sets exploded,
// hides the shadow and requests the effects itself. It leaves the collider alone; onCollisionEnter
// has already made it a trigger.
void OpponentKinematics::OnPlayerEndJump(float angle) {
    const DurvantGameplay* gameplay = gameplayManager.get();
    PayCoins(gameplay && gameplay->IsSpecialCarActive() ? coinsForCrashSpecial : coinsForCrashNormal);
    exploded = true;
    engine::broadcast(gameObject(), "ActivateShadow", false);
    if (engine::Rigidbody* body = rb.get()) {
        // The angle turns the 90 of forward speed about the vertical axis and leaves the 60
        // upwards unchanged; angle 0 keeps {0, 60, 90}, a speed of about 108.
        const engine::Vec3 launch = engine::Quat::angleAxis(angle, engine::Vec3::up()) * engine::Vec3{0, 60, 90};
        body->setConstraints(engine::RigidbodyConstraints::None);
        body->addForce(launch, engine::ForceMode::VelocityChange);
    }
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance()) {
        pool->RequestEffectInPoint(transform().position(), {}, ObjectType::Sparks);
        pool->RequestEffect(gameObject(), {}, ObjectType::Explosion, true);
        pool->RequestEffect(gameObject(), {}, ObjectType::Smoke, true);
    }
    DestructionReport();
}

// Pays the special rate whatever the vehicle. DestroyTraffic is sent directly, so
// DestructionReport must not be added here, or the event would go out twice for one car.
void OpponentKinematics::OnOpponentDestroyed() {
    PayCoins(coinsForCrashSpecial);
    AchievementCredit();
    CarExplode();
    const DurvantGameplay* gameplay = gameplayManager.get();
    const CarId vehicle = gameplay ? gameplay->CurrentSpecialCar() : CarId::None;
    if (vehicle == CarId::Tank) AsphaltCrack();
    SpecialVehicleKill(vehicle);
    MissionEvent(MissionType::DestroyTraffic);
}

// The default blast centre is one unit ahead of the car; PlayerThroughTrigger passes the midpoint
// of the two cars instead.
void OpponentKinematics::CarExplode() { CarExplode(transform().position() + transform().forward()); }

// Neither pays nor reports; callers do that for their own case.
void OpponentKinematics::CarExplode(engine::Vec3 point) {
    // Constraints go first: this engine drops the frozen axes of a velocity change at once.
    if (engine::Rigidbody* body = rb.get()) {
        body->setConstraints(engine::RigidbodyConstraints::None);
        body->addExplosionForce(30, point, 2, 3, engine::ForceMode::VelocityChange);
        body->addForce({0, 0, 60}, engine::ForceMode::VelocityChange);
    }
    engine::broadcast(gameObject(), "ActivateShadow", false);
    // From here on onCollisionEnter returns at once and HitEffects shows nothing for this car.
    exploded = true;
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance()) {
        DurvantEffectsSounds::Play(transform().position(), ObjectType::Explosion);
        pool->RequestEffect(gameObject(), {0, 1, 0}, ObjectType::CarExplosion, true);
    }
    // The wreck stops colliding, so it can't block or hit other cars while it flies.
    if (auto* collider = gameObject().getComponent<engine::Collider>()) collider->setEnabled(false);
}

// A crack in the road under the car, left behind.
void OpponentKinematics::AsphaltCrack() {
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance())
        pool->RequestEffect(gameObject(), {0, 0.1f, 0}, ObjectType::AsphaltCrack, false);
}

// The amount is lost, not kept for later, when the active page is not the in-game page or the car
// has no body, whose position goes with the coins.
void OpponentKinematics::PayCoins(int coins) const {
    const UIManager* ui = UIManager::Instance();
    UIIngamePage* page = ui && ui->ActivePage() ? ui->ActivePage()->getComponent<UIIngamePage>() : nullptr;
    const engine::Rigidbody* body = rb.get();
    if (page && body) page->OnCoinsForCollision(body->position(), coins, false);
}

// Sends both the message for this kind of car and the general one, so callers must not send
// DestroyTraffic as well.
void OpponentKinematics::DestructionReport() const {
    ToLevel("OnDestroyspecificCar", vehicleId);
    MissionEvent(MissionType::DestroyTraffic);
}

void OpponentKinematics::AchievementCredit() const {
    if (ProgressionLink* progression = ProgressionLink::Installed()) {
        // One car advances both achievement levels by 1.
        progression->AchievementEvent(AchievementType::DESTROY_VEHICLE_EASY, 1);
        progression->AchievementEvent(AchievementType::DESTROY_VEHICLE_MEDIUM, 1);
    }
}

// The lane goes along with the vehicle in the first call; the second counts the kill whatever the
// lane.
void OpponentKinematics::SpecialVehicleKill(CarId vehicle) const {
    if (ProgressionLink* progression = ProgressionLink::Installed()) {
        progression->OnDestroyCarsSpecialWrongLane(vehicle, currentLane);
        progression->OnDestroyCarsSpecialVehicle(vehicle);
    }
}
