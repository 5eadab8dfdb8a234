/*
 * Readies a traffic truck each time it is placed and turns its back into a ramp for the player.
 * The OnReset message runs InitializeTruck, which makes the body solid, sets its mass, loads a
 * transform truck's vehicle and, outside the tutorial, starts one check of the lane behind. From
 * then on update compares the player's position with the truck's each frame; a car close behind in
 * the same lane gets the collider switched off and is handed the truck through OnTruckEnter. The
 * flag jumpStarted_ ties these together: it blocks a second entry, allows RemoveFakeCar to act,
 * and is cleared when the car has passed or the truck is initialised again.
 */
#include "game/traffic/TruckBehaviour.h"

#include <algorithm>

#include "core/LayerNames.h"
#include "core/level/LevelRoot.h"
#include "data/UnlockingManager.h"
#include "game/audio/DurvantSounds.h"
#include "game/progression/MissionType.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/traffic/ChangeCarBehaviour.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

using engine::Vec3;

namespace {

constexpr float kTutorialMass = 100000, kMass = 100;
constexpr float kHighestLiftedCar = 10;  // metres: a car flying higher is never lifted
constexpr float kClearanceDelay = 0.5f;
constexpr float kClearanceReach = 90;

// Without a tutorial manager the run counts as a normal one.
bool Tutorial() {
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    return tutorial && tutorial->TutorialActive();
}

bool Flies(CarId id) { return id == CarId::Ufo || id == CarId::Plane; }

// The carried vehicle as the run's car ids name it; None for a car that is none of the five.
TrasformType VehicleOfCar(CarId id) {
    // None tells ChooseCarriedVehicle to keep the spawn manager's pick.
    switch (id) {
        case CarId::Bigfoot: return TrasformType::Bigfoot;
        case CarId::Tank: return TrasformType::Tank;
        case CarId::Firetruck: return TrasformType::Firetruck;
        case CarId::Ufo: return TrasformType::Ufo;
        case CarId::Plane: return TrasformType::Plane;
        default: return TrasformType::None;
    }
}

// Where a carried model sits off the placeholder: up and forward, in metres.
Vec3 SeatOffset(TrasformType type) {
    // The z values are negative, so these models sit back from the placeholder: the fire truck 0.2
    // higher and 0.6 further back.
    switch (type) {
        case TrasformType::Firetruck: return {0, 0.2f, -0.6f};
        case TrasformType::Ufo: return {0, 0.5f, -0.4f};
        case TrasformType::Plane: return {0, 0.4f, -0.7f};
        default: return Vec3::zero();
    }
}

void BroadcastMission(MissionType type) {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), "OnGenericMissionEvent", type);
}

}  // namespace

void TruckBehaviour::start() { truckKin_ = getComponent<OpponentKinematics>(); }

Vec3 TruckBehaviour::FakeCarPosition() const {
    const engine::GameObject* model = fakeCarInstance_.get();
    return model ? model->transform().position() : Vec3::zero();
}

DurvantSpawnManager* TruckBehaviour::SpawnManager() {
    // Looked up by tag only while the reference is empty, so later calls skip the search.
    if (!spawnManager_)
        if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
            spawnManager_ = managers->getComponent<DurvantSpawnManager>();
    return spawnManager_.get();
}

PlayerKinematics* TruckBehaviour::Player() {
    // Both references are checked, so a new player object is picked up once either is empty. With
    // no player the result is null and update skips the ramp.
    if (!playerRef_ || !player_) {
        playerRef_ = engine::findWithTag("Player");
        player_ = playerRef_ ? playerRef_->getComponent<PlayerKinematics>() : nullptr;
    }
    return player_.get();
}

// ---- Placement

void TruckBehaviour::InitializeTruck() {
    // A placement may follow one that ended in mid-jump, with the flag set and the collider off;
    // both are put back before anything else.
    jumpStarted_ = false;
    SetBodySolid(true);
    const bool tutorial = Tutorial();
    if (auto* body = getComponent<engine::Rigidbody>()) body->setMass(tutorial ? kTutorialMass : kMass);
    if (truckType == TruckType::Transform) {
        ArmTrigger();
        // The tutorial never asks ChooseCarriedVehicle, so the spawn manager's first-vehicle flag
        // is left untouched there.
        fakeCarType_ = tutorial ? TrasformType::Bigfoot : ChooseCarriedVehicle();
        CreateFakeCar();
    }
    if (!tutorial) {
        // A check still waiting from an earlier placement is stopped first, or two would run for
        // the same truck.
        stopRoutine("CheckForTooNearCars");
        startRoutine("CheckForTooNearCars");
    }
}

// The spawn manager's choice; the first transform truck of a race carries the vehicle bought last
// while the unlocking manager still forces it.
TrasformType TruckBehaviour::ChooseCarriedVehicle() {
    DurvantSpawnManager* spawner = SpawnManager();
    TrasformType type = spawner ? spawner->GetNextSpecialVehicles() : TrasformType::Bigfoot;
    if (spawner && spawner->firstSpecialVehicleInSession) {
        // The flag is used up by the first call whether or not a vehicle is then forced, so later
        // trucks take the spawn manager's pick.
        spawner->firstSpecialVehicleInSession = false;
        UnlockingManager& unlocking = UnlockingManager::Instance();
        if (unlocking.ForceSpawnSpecialVehicleCounter()) {
            const TrasformType bought = VehicleOfCar(unlocking.LastSpecialVehicleUnlocked());
            // A last unlocked car that is none of the five carried kinds leaves the pick as it
            // was.
            if (bought != TrasformType::None) type = bought;
        }
    }
    return type;
}

engine::GameObject* TruckBehaviour::ModelOf(TrasformType type) const {
    switch (type) {
        case TrasformType::Bigfoot: return bigFootRef.get();
        case TrasformType::Tank: return tankRef.get();
        case TrasformType::Firetruck: return firetruckRef.get();
        case TrasformType::Ufo: return ufoRef.get();
        case TrasformType::Plane: return planeRef.get();
        default: return nullptr;
    }
}

void TruckBehaviour::CreateFakeCar() {
    // The old model is switched off, not destroyed, because it is one of the kept copies and
    // KeptFakeCar hands it out again.
    if (engine::GameObject* old = fakeCarInstance_.get()) old->setActive(false);
    fakeCarInstance_ = nullptr;
    const engine::GameObject* model = ModelOf(fakeCarType_);
    // With no model the truck goes on without cargo, though fakeCarType_ still names the vehicle.
    if (!model) {
        engine::logWarning("TruckBehaviour: ", gameObject().name(), " has no model of special vehicle ",
                           static_cast<int>(fakeCarType_));
        return;
    }
    engine::GameObject& copy = KeptFakeCar(*model);
    const engine::Transform* seat = transform().find("carPlaceholder");
    const Vec3 offset = SeatOffset(fakeCarType_);
    // The position is local to the truck and set afresh each time, so a reused copy does not add
    // up offsets. Only the offset's y and z are read.
    copy.transform().setLocalPosition((seat ? seat->localPosition() : Vec3::zero()) + Vec3::up() * offset.y +
                                      Vec3::forward() * offset.z);
    copy.transform().setLocalRotation(seat ? seat->localRotation() : engine::Quat::identity());
    copy.setActive(true);
    fakeCarInstance_ = &copy;
}

void TruckBehaviour::ArmTrigger() {
    if (engine::Transform* trigger = transform().find("changeCarTrigger"))
        if (auto* change = trigger->gameObject().getComponent<ChangeCarBehaviour>()) change->SetTriggerActive(true);
}

engine::GameObject& TruckBehaviour::KeptFakeCar(const engine::GameObject& model) {
    // The type is the array index, so the five carried values must run from 0 to 4. None never
    // gets here: CreateFakeCar returns first when ModelOf finds nothing.
    engine::Ref<engine::GameObject>& kept = keptFakeCars_[static_cast<std::size_t>(fakeCarType_)];
    // RemoveFakeCar destroys a copy without clearing its slot, so this test counts on the
    // reference reading empty once its object is gone; a new copy is then made.
    if (!kept) kept = &engine::instantiate(model, &transform());
    return *kept;
}

bool TruckBehaviour::IsFakeCarPart(const engine::Transform& part) const {
    return std::any_of(keptFakeCars_.begin(), keptFakeCars_.end(), [&](const engine::Ref<engine::GameObject>& car) {
        return car && part.isChildOf(car->transform());
    });
}

void TruckBehaviour::RemoveFakeCar() {
    // The message has an effect only between ramp entry and the end of the jump; at other times
    // the cargo stays.
    if (!jumpStarted_) return;
    if (engine::GameObject* model = fakeCarInstance_.get()) engine::destroy(*model);
    fakeCarInstance_ = nullptr;
}

// The body is every renderer of the truck but the carried model's and the shadow's.
void TruckBehaviour::SetTruckActive(bool active) {
    const engine::GameObject* model = fakeCarInstance_.get();
    const engine::Transform* shadow = transform().find("veh_shadow");
    for (auto* renderer : gameObject().getComponentsInChildren<engine::render::MeshRenderer>(true)) {
        const engine::Transform& part = renderer->transform();
        // The first test covers the garage display's model, which is not among the kept copies;
        // IsFakeCarPart covers vehicles carried earlier.
        if ((model && part.isChildOf(model->transform())) || IsFakeCarPart(part) || (shadow && part.isChildOf(*shadow)))
            continue;
        renderer->setEnabled(active);
    }
    if (engine::Transform* lights = transform().find("lights_stop")) lights->gameObject().setActive(active);
}

void TruckBehaviour::SetBodySolid(bool solid) {
    if (auto* collider = getComponent<engine::Collider>()) collider->setEnabled(solid);
}

// A traffic car right behind the truck would stand between the player and the ramp: it leaves the lane.
engine::Routine TruckBehaviour::CheckForTooNearCars() {
    co_await engine::seconds(kClearanceDelay);
    // The bits are added to those set in the scene, and adding them again changes nothing. The ray
    // is given the inverse, so it hits every other layer.
    ignoreLayers |= engine::layerBit(engine::kIgnoreRaycastLayer) | LayerNames::GetMask({"Blocks", "Bonus", "Player"});
    const engine::PhysicsWorld* world = engine::PhysicsWorld::current();
    if (!world) co_return;
    // The ray starts inside the truck: its own colliders are passed over.
    world->raycastAll(transform().position() + Vec3::up(), Vec3{0, 0, -1}, clearanceHits_, kClearanceReach, ~ignoreLayers);
    // Taking the first hit that is not the truck's own as the nearest car counts on the hits
    // coming in order of distance.
    const auto first = std::find_if(clearanceHits_.begin(), clearanceHits_.end(), [&](const engine::RaycastHit& hit) {
        return !hit.collider->transform().isChildOf(transform());
    });
    if (first == clearanceHits_.end()) co_return;
    OpponentKinematics* car = first->collider->gameObject().getComponent<OpponentKinematics>();
    // The collider may sit on a child of the car, so the object holding the rigidbody is tried
    // next.
    if (!car)
        if (engine::Rigidbody* body = first->rigidbody()) car = body->gameObject().getComponent<OpponentKinematics>();
    // Another truck behind is left in its lane.
    if (car && !car->IsTruck()) engine::send(car->gameObject(), "ChangeLaneForRoadWorks");
}

// ---- The ramp

void TruckBehaviour::update() {
    if (truckKin_ && truckKin_->IsExploded()) return;
    if (PlayerKinematics* player = Player()) CheckRampEntry(*player);
}

void TruckBehaviour::CheckRampEntry(PlayerKinematics& player) {
    const Vec3 car = player.transform().position();
    // These cases also skip the end-of-jump branch below, so a car still above 10 metres leaves
    // jumpStarted_ set until it is lower.
    if (player.PlayerIsDead() || car.y > kHighestLiftedCar || Flies(player.carId)) return;
    const int lane = truckKin_ ? truckKin_->CurrentLane() : -1;
    // Differing previous and current lanes mean a lane change is under way, which does not count
    // as lined up.
    if (player.PrevLane() != player.CurrentLane() || player.CurrentLane() != lane) return;
    // Positive while the truck is ahead. With distanceCheck at 7 and the truck at z 100, a car at
    // 92 (d = 8) is too far, one at 95 (d = 5) enters, and at 101 (d = -1) the jump ends and the
    // body turns solid again.
    const float d = transform().position().z - car.z;
    if (d > 0 && d < distanceCheck && !jumpStarted_ && player.IsOnLane()) EnterRamp(player);
    else if (d < 0 && jumpStarted_) {
        jumpStarted_ = false;
        SetBodySolid(true);
    }
}

void TruckBehaviour::EnterRamp(PlayerKinematics& player) {
    // Each ramp entry counts as a jump; a turbo truck reports a second event on top.
    BroadcastMission(MissionType::Jump);
    if (truckType == TruckType::Turbo) {
        if (DurvantSounds* sounds = DurvantSounds::Instance()) sounds->PlaySpeech(DurvantSounds::Speech::TruckTurbo);
        BroadcastMission(MissionType::OverRedTruck);
    }
    jumpStarted_ = true;
    // The car drives on through the truck's space, so the collider has to be off before the player
    // takes over.
    SetBodySolid(false);
    player.OnTruckEnter(gameObject());
}
