// Draft detection, its end countdown, the USA central-lane draft and the draft particles.
#include "game/vehicle/PlayerDraft.h"

#include "core/LayerNames.h"
#include "core/level/LevelRoot.h"
#include "data/DurvantDataLoader.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastLayers.h"
#include "ui/framework/UIManager.h"

using engine::Vec3;

namespace {

constexpr Vec3 kRayOrigin{0, 1, 3};            // from the car
constexpr Vec3 kRayOriginWrongWay{0, 1, 30};  // against the traffic the ray starts further ahead
// The ray covers 3 to 13 m ahead of the car, or 30 to 40 m when it drives against the traffic.
constexpr float kRayLength = 10;
constexpr float kUsaDraftShare = 1.2f;  // the USA draft lasts this many draft durations

bool NoDraftParticles(const DurvantGameplay* gameplay) {
    // Without a gameplay object the car counts as no special one, so the particles stay allowed.
    const CarId car = gameplay ? gameplay->CurrentSpecialCar() : CarId::None;
    return car == CarId::Plane || car == CarId::Ufo;
}

}  // namespace

void PlayerDraft::awake() {
    // These are the layers the ray passes through; VehicleAhead inverts the mask to get those it
    // can hit.
    ignoreLayers_ = engine::layerBit(engine::kIgnoreRaycastLayer) | LayerNames::GetMask({"Blocks", "Bonus", "Player"});
}

void PlayerDraft::start() {
    // Has to come first: the special-car test further down reads the gameplay object found here.
    SetReferences();
    if (UIRoot* root = UIRoot::Instance()) uiSharedData_ = root->getComponent<UISharedData>();
    kinematics_ = getComponent<PlayerKinematics>();
    isInDraft_ = isInUSADraft_ = false;
    ReadConfiguration();

    auto& source = gameObject().addComponent<engine::audio::AudioSource>();
    source.setVolume(0.9f);
    source.setRollOff(engine::audio::RollOff::Linear);
    source.setMinDistance(1);
    source.setMaxDistance(30);
    source.setPlayOnAwake(false);
    source.setClip(draftStartSound);
    draftStartSource_ = &source;

    const DurvantGameplay* gameplay = gameplayManager_.get();
    const bool special = gameplay && gameplay->IsSpecialCarActive();
    // The particles begin switched on only for a special car that is not stopping and is neither
    // the plane nor the ufo.
    ActivateDraftParticles(special && kinematics_ && !kinematics_->PlayerIsStopping() && !NoDraftParticles(gameplay));
    waitForDraftTimer_ = waitForDraftDuration;
}

void PlayerDraft::SetReferences() {
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers")) {
        gameplayManager_ = managers->getComponent<DurvantGameplay>();
        environmentManager_ = managers->getComponent<DurvantEnvironment>();
    }
    const UIManager* ui = UIManager::Instance();
    UIPage* active = ui ? ui->ActivePage() : nullptr;
    // Stays null until the in-run page is the active one, which is why fixedUpdate keeps calling
    // this while a reference is missing.
    ingamePage_ = active ? active->getComponent<UIIngamePage>() : nullptr;
}

// "duration" is the one value the configuration must have; without it the scene's stays.
void PlayerDraft::ReadConfiguration() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return;
    if (loader->HasSlipstreamData("duration")) draftDuration = loader->GetSlipstreamData("duration");
    else engine::logWarning("PlayerDraft: the configuration has no slipstream duration; a draft lasts ", draftDuration, " s");
    if (loader->HasSlipstreamData("wait_for_activation"))
        waitForDraftDuration = loader->GetSlipstreamData("wait_for_activation");
    if (loader->HasSlipstreamData("acceleration")) draftAcceleration = loader->GetSlipstreamData("acceleration");
    if (loader->HasSlipstreamData("deltaSpeed")) draftDeltaSpeed = loader->GetSlipstreamData("deltaSpeed");
}

// ---- Detection

void PlayerDraft::fixedUpdate() {
    if (!gameplayManager_ || !ingamePage_ || !environmentManager_) SetReferences();
    PlayerKinematics* car = kinematics_.get();
    // VehicleAhead, StartDraft, LeaveDraft and CountDownToTheEnd use kinematics_ without a test of
    // their own and rely on this return.
    if (!car) return;
    const DurvantGameplay* gameplay = gameplayManager_.get();
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    const bool special = gameplay && gameplay->IsSpecialCarActive();
    // A car that is still coming to a stop counts as racing, so a draft can last through the
    // braking. A special car does not.
    const bool racing = gameplay && (gameplay->Gameplaystarted() || car->PlayerIsStopping()) && !special;
    if (!racing && !(tutorial && tutorial->TutorialActive())) {
        if (isInDraft_) {  // the run stopped racing: the countdown and the combo stay as they are
            if (ingamePage_) ingamePage_->DestroyPlayerComboFlyier();
            ActivateDraftParticles(false);
            LeaveDraft();
        }
        return;
    }
    if (car->PlayerIsDead() || car->TurboOn() || special || car->IsOnCollisionEffect()) {
        if (isInDraft_) LeaveDraft();  // a running countdown waits for detection to come back
        return;
    }

    const float dt = engine::time().fixedDeltaTime;
    engine::Collider* vehicle = VehicleAhead();
    // The vehicle drafted last counts as no vehicle. Staying behind it therefore starts the end
    // countdown, and only a different one carries the chain on.
    if (vehicle && vehicle != lastHitCollider_.get()) {
        // The draft starts on the first step that finds the timer already below 0. With a wait of
        // 0, the first step takes it to -0.02 and the second starts the draft, if the physics step
        // is 0.02 s.
        if (waitForDraftTimer_ >= 0) waitForDraftTimer_ -= dt;
        else StartDraft(*vehicle);
    } else {
        // The countdown is started only when none runs; otherwise each step without a new vehicle
        // would set it back to the full time and the draft would not end.
        if (isInDraft_ && endDraftTimer_ < 0) endDraftTimer_ = draftDuration;
        // A vehicle that leaves the ray too early loses its waiting time, and the next one waits
        // from the beginning.
        waitForDraftTimer_ = waitForDraftDuration;
    }
    CountDownToTheEnd(dt);
}

// Straight along the road: a ray aimed at the car's position plus (0, 1, 10), as a direction,
// leaned toward the road's edge in the outer lanes and missed the vehicle in front there.
engine::Collider* PlayerDraft::VehicleAhead() const {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::current();
    if (!world) return nullptr;
    const Vec3 origin = transform().position() + (kinematics_->WrongDirection() ? kRayOriginWrongWay : kRayOrigin);
    engine::RaycastHit hit;
    if (!world->raycast(origin, Vec3::forward(), hit, kRayLength, ~ignoreLayers_)) return nullptr;
    return hit.collider;
}

void PlayerDraft::StartDraft(engine::Collider& vehicle) {
    // StartDraft also runs for each further vehicle of a chain. The particles are already on then,
    // while the multiplier and the emitter level still go up by a step.
    if (!isInDraft_) ActivateDraftParticles(true);
    isInDraft_ = true;
    kinematics_->SetDraftOn(true);
    BroadcastUnderLevelRoot("OnDraft");
    // Cancels a countdown begun since the last vehicle, so the chain goes on with its combo.
    endDraftTimer_ = -1;
    ActivateSlipstreamEffect();
    if (DurvantGameplay* gameplay = gameplayManager_.get()) gameplay->UpdateRunParameter(RunParameters::Slipstream, 1);
    if (uiSharedData_) uiSharedData_->IncreaseScoreMultiplier();
    // Must follow ActivateDraftParticles, which clears this flag.
    readyForPlayerFlyier_ = true;
    lastHitCollider_ = &vehicle;
    PlayStartSound();
}

void PlayerDraft::LeaveDraft() {
    BroadcastUnderLevelRoot("OnDraftEnd");
    isInDraft_ = false;
    DeactivateSlipstreamEffect();
    kinematics_->SetDraftOn(false);
    // With the vehicle forgotten, the same one can start a draft again when detection returns.
    lastHitCollider_ = nullptr;
}

void PlayerDraft::CountDownToTheEnd(float dt) {
    if (endDraftTimer_ < 0) return;
    endDraftTimer_ -= dt;
    if (endDraftTimer_ >= 0) return;
    endDraftTimer_ = -1;
    // LeaveDraft may have ended the draft while the countdown was still running. It has then sent
    // "OnDraftEnd" already, and what remains here is mainly the reset of the multiplier.
    if (isInDraft_) {
        readyForPlayerFlyier_ = false;
        waitForDraftTimer_ = waitForDraftDuration;
        ActivateDraftParticles(false);
        BroadcastUnderLevelRoot("OnDraftEnd");
    }
    if (uiSharedData_) uiSharedData_->ResetScoreMultiplier();
    isInDraft_ = false;
    DeactivateSlipstreamEffect();
    kinematics_->SetDraftOn(false);
    lastHitCollider_ = nullptr;
}

// ---- Messages

void PlayerDraft::PalyerHasCollided() {
    readyForPlayerFlyier_ = false;
    // A countdown left running would reset the score multiplier a second time, after the
    // collision.
    endDraftTimer_ = -1;
    ActivateDraftParticles(false);
    BroadcastUnderLevelRoot("OnDraftEnd");
    if (uiSharedData_) uiSharedData_->ResetScoreMultiplier();
    isInDraft_ = false;
    DeactivateSlipstreamEffect();
    if (kinematics_) kinematics_->SetDraftOn(false);
}

void PlayerDraft::OnTurboActive(bool active) {
    // Turbo switches the particles off. When it ends they come back only for a special car; an
    // ordinary car gets them with its next draft.
    if (active) ActivateDraftParticles(false);
    else if (gameplayManager_ && gameplayManager_->IsSpecialCarActive()) ActivateDraftParticles(true);
}

void PlayerDraft::OnSlipstreamActive(bool active) {
    if (active) ActivateDraftParticles(false);
}

void PlayerDraft::OnStartRunning() {
    ActivateDraftParticles(false);
    // The first vehicle ahead in the new run must count as new, even if it was the last one
    // drafted before.
    lastHitCollider_ = nullptr;
}

void PlayerDraft::StartUSADraftAction() {
    // The request is repeated every step, so a draft already on must not restart the sound or the
    // timer.
    if (isInDraft_ || !kinematics_) return;
    ActivateDraftParticles(true);
    BroadcastUnderLevelRoot("OnDraft");
    isInDraft_ = isInUSADraft_ = true;
    kinematics_->SetDraftOn(true);
    PlayStartSound();
    // The end is set at the start here: 1.2 x 1.2 = 1.44 s with the default duration. A new
    // vehicle met meanwhile cancels it in StartDraft, and the draft goes on as an ordinary one.
    endDraftTimer_ = kUsaDraftShare * draftDuration;
}

// Left on while the in-run page still shows the combo bar.
void PlayerDraft::StopUSADraftAction() {
    if (ingamePage_ && ingamePage_->IsComboBarActive()) return;
    endDraftTimer_ = -1;
    ActivateDraftParticles(false);
    BroadcastUnderLevelRoot("OnDraftEnd");
    isInDraft_ = isInUSADraft_ = false;
    if (kinematics_) kinematics_->SetDraftOn(false);
}

void PlayerDraft::ActivateDraftParticles(bool on) {
    if (!gameplayManager_) SetReferences();
    if (NoDraftParticles(gameplayManager_.get())) return;
    // Cleared whether the particles go on or off, so a caller that wants the flag set has to do it
    // afterwards.
    readyForPlayerFlyier_ = false;
    engine::send(gameObject(), "ActivateDraftFx", on);
}

void PlayerDraft::BroadcastUnderLevelRoot(std::string_view message) const {
    if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), message);
}

void PlayerDraft::PlayStartSound() {
    DurvantSoundsManager* sounds = DurvantSoundsManager::Instance();
    if (sounds && draftStartSource_) sounds->PlaySource(*draftStartSource_, false);
}
