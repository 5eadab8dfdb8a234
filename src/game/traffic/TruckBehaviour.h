#pragma once

#include <array>
#include <memory>
#include <vector>

#include "data/TrasformType.h"
#include "game/traffic/TruckType.h"
#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/physics/RaycastHit.h"

class DurvantSpawnManager;
class OpponentKinematics;
class PlayerKinematics;

namespace engine {
class GameObject;
class Transform;
namespace render {
struct Material;
}
}  // namespace engine

// What a truck of the traffic adds to its traffic-car component: the ramp at its back that lifts
// the player car into a jump, the special vehicle a transform truck carries on its back, and a
// clearance check that sends a car waiting behind it out of the lane. Its children: the
// "changeCarTrigger" (a ChangeCarBehaviour), the "carPlaceholder" where a carried model sits and
// the "lights_stop" object.
class TruckBehaviour : public engine::Component {
public:
    using TrasformType = ::TrasformType;
    using TruckType = ::TruckType;

    static void describe(auto& c) {
        c.message("OnReset", &TruckBehaviour::InitializeTruck);
        c.message("RemoveFakeCar", &TruckBehaviour::RemoveFakeCar);
        c.message("InitializeTruckForGarage", &TruckBehaviour::InitializeTruckForGarage);
        c.routine("CheckForTooNearCars", &TruckBehaviour::CheckForTooNearCars);
    }

    // The special vehicle the booster shop picked for the special-car booster; None when none.
    static inline TrasformType randomTruckFromInAppPage = TrasformType::None;

    // Scene data.
    TruckType truckType = TruckType::Normal;
    // The models a transform truck can carry, by TrasformType: bigfoot, tank, fire truck, ufo, plane.
    engine::Ref<engine::GameObject> bigFootRef, tankRef, firetruckRef, ufoRef, planeRef;
    // Shadows the display truck puts under a locked ufo and a locked plane.
    std::shared_ptr<engine::render::Material> fakeUfoShadowMat, fakePlaneShadowMat;
    // The grey look a locked vehicle's display wears (LockedBehaviour); none keeps its colours.
    std::vector<std::shared_ptr<engine::render::Material>> lockedMaterials;
    float distanceCheck = 7;           // metres behind the truck in which the ramp takes the car
    engine::LayerMask ignoreLayers = 0;  // layers the clearance ray passes through

    TruckType TypeOfTruck() const { return truckType; }
    TrasformType CarOverTruckType() const { return fakeCarType_; }
    void SetCarOverTruckType(TrasformType type) { fakeCarType_ = type; }
    // Where the carried model is; zero without one.
    engine::Vec3 FakeCarPosition() const;
    engine::GameObject* FakeCar() const { return fakeCarInstance_.get(); }
    bool JumpStarted() const { return jumpStarted_; }

    // Prepares a truck the spawn manager has just placed.
    void InitializeTruck();
    // Shows or hides the truck's body and its brake lights.
    void SetTruckActive(bool active);
    // The special-vehicles page's display: the vehicle (a TrasformType value) riding on the truck,
    // or, while it is locked, alone, enlarged and with its turret, cannon or propellers turning.
    void InitializeTruckForGarage(int vehicle);

    void start() override;
    void update() override;

private:
    void RemoveFakeCar();
    engine::Routine CheckForTooNearCars();
    TrasformType ChooseCarriedVehicle();
    void CreateFakeCar();
    engine::GameObject& KeptFakeCar(const engine::GameObject& model);
    bool IsFakeCarPart(const engine::Transform& part) const;
    engine::GameObject* ModelOf(TrasformType type) const;
    DurvantSpawnManager* SpawnManager();
    PlayerKinematics* Player();
    void CheckRampEntry(PlayerKinematics& player);
    void EnterRamp(PlayerKinematics& player);
    void SetBodySolid(bool solid);
    void ArmTrigger();
    void ShowLocked(engine::GameObject& model, engine::GameObject* shadow);
    void ShowUnlocked(engine::GameObject& model, engine::GameObject* shadow);

    static constexpr std::size_t kCarriedKinds = 5;  // Bigfoot to Plane

    engine::Ref<DurvantSpawnManager> spawnManager_;
    engine::Ref<OpponentKinematics> truckKin_;
    engine::Ref<engine::GameObject> playerRef_;
    engine::Ref<PlayerKinematics> player_;
    engine::Ref<engine::GameObject> fakeCarInstance_;
    // A copy of each vehicle this truck has carried, kept switched off between its visits.
    std::array<engine::Ref<engine::GameObject>, kCarriedKinds> keptFakeCars_;
    TrasformType fakeCarType_ = TrasformType::None;
    bool jumpStarted_ = false;
    std::vector<engine::RaycastHit> clearanceHits_;
    std::shared_ptr<engine::render::Material> BackupShadowMat;  // the display's own shadow, while replaced
};
