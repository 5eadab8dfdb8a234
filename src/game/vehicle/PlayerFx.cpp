/*
 * Gives the car one instance of each effect template and then switches, plays or stops those
 * instances as messages arrive. Instances are made in awake, except the dirt dust, which start
 * makes; start then brings everything to its off state and decides whether the tunnel lights begin
 * lit. Looping effects are switched by activating their objects, while one-shot effects replay a
 * particle system that already exists. Each frame, update puts the tunnel lights back on if they
 * have gone dark and ties the dust to the car's speed and the ground under it. Missing templates
 * or instances are tolerated throughout.
 */
#include "game/vehicle/PlayerFx.h"

#include "data/identifiers/EnvironmentIdentifiers.h"
#include "data/identifiers/RunIdentifiers.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "ui/framework/UIManager.h"

using engine::GameObject;
using engine::Vec3;
using engine::render::ParticleSystem;

namespace {

// Below this speed the car counts as standing, and update stops its dust.
constexpr float kDustStopSpeed = 1;  // m/s
constexpr Vec3 kMagnetPosition{0, 0.1f, 0};

// These helpers accept null, so callers can pass on an instance whose template was left empty
// without checking it first.
void SetActive(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

void SetActive(ParticleSystem* particles, bool on) {
    if (particles) particles->gameObject().setActive(on);
}

void Play(ParticleSystem* particles) {
    if (particles) particles->play(true);
}

}  // namespace

// ---- Instances

// The instance under the node (the car's object when it has no such node), found by the
// template's name or made from the template and named after it.
GameObject* PlayerFx::InitializeEffect(const GameObject* original, std::string_view node) {
    if (!original) return nullptr;
    // A missing node is no error: the effect then hangs directly on the car's object.
    engine::Transform* parent = transform().find(node);
    if (!parent) parent = &transform();
    // The name is the only key here, so templates that share a node need different names. The
    // broken shield, land explosion and magnet all use "PlayerCar"; two of them with one name
    // would end up sharing an instance. A child found this way keeps its own position, rotation
    // and active state.
    for (engine::Transform* child : parent->children())
        if (child->gameObject().name() == original->name()) return &child->gameObject();
    GameObject& copy = engine::instantiate(*original, parent);
    copy.setName(original->name());
    copy.transform().setLocalPosition(Vec3::zero());
    // The position is cleared so the effect sits on its node, but the template's own rotation is
    // kept, so an effect can be turned within its template.
    copy.transform().setLocalRotation(original->transform().localRotation());
    copy.setActive(true);
    return &copy;
}

ParticleSystem* PlayerFx::InitializeParticles(const GameObject* original, std::string_view node) {
    GameObject* instance = InitializeEffect(original, node);
    // Null here means either no template or an instance without a particle system on its top
    // object; children are not searched.
    return instance ? instance->getComponent<ParticleSystem>() : nullptr;
}

void PlayerFx::awake() {
    turboExplosion_ = InitializeParticles(TurboExplosionRef.get(), "TurboExplosion_pos");
    rearTurboBoost_ = InitializeParticles(RearTurboBoostRef.get(), "RearTurbo_pos");
    frontTurboBoost_ = InitializeParticles(FrontTurboBoostRef.get(), "FrontTurbo_pos");
    rearDraft_ = InitializeParticles(RearDraftRef.get(), "RearDraft_pos");
    frontDraft_ = InitializeParticles(FrontDraftRef.get(), "FrontDraft_pos");
    slipStream_ = InitializeParticles(SlipStreamRef.get(), "SlipStream_pos");
    shield_ = InitializeEffect(ShieldRef.get(), "Shield_pos");
    brokenShield_ = InitializeEffect(BrokenShieldRef.get(), "PlayerCar");
    landExplosion_ = InitializeParticles(LandExplosionRef.get(), "PlayerCar");
    magnetFx_ = InitializeEffect(MagnetFxRef.get(), "PlayerCar");
}

void PlayerFx::remapReferences(const engine::ReferenceRemap& remap) {
    // The describe list names only the single references, so the elements of this vector have to
    // be passed on one by one.
    for (auto& part : blinkingParts) remap.remap(part);
}

void PlayerFx::start() {
    // Found once and shared; looked up again when the scene that held it is gone.
    if (!CameraTurboFX || CameraTurboFX->name() != "CameraTurboFX") CameraTurboFX = engine::findObject("CameraTurboFX");
    if (DirtDustRef) dirtDust_ = InitializeParticles(DirtDustRef.get(), "DirtDust_pos");
    // The loop is stopped here as well because ActivateDirtDust returns before it reaches the
    // sound when the car has no dust instance.
    if (engine::audio::AudioSource* loop = dirtLoopSound.get()) DurvantSoundsManager::Stop(*loop);
    kinematics_ = getComponent<PlayerKinematics>();
    if (GameObject* managers = engine::findWithTag("GameplayManagers"))
        gameplayManager_ = managers->getComponent<DurvantGameplay>();

    // From here on the instances from awake and the kinematics found above are used; the shield's
    // size, for one, depends on the car's id.
    ActivateTurboFx(false);
    ActivateDraftFx(false);
    ActivateSlipstreamFx(false);
    ActivateMagnetFx(false);
    ActivateDirtDust(false);
    ActivateShieldFx(false);
    // This must follow ActivateShieldFx(false), which has just shown the broken shield as if a
    // shield had been lost.
    SetActive(brokenShield_.get(), false);

    for (engine::Transform* child : transform().children())
        if (child->gameObject().compareTag("TunnelLights")) tunnelLights_.emplace_back(&child->gameObject());
    // All lights go off first, so they start alike whatever the scene had set, and come on again
    // only if wanted.
    OnActivateLights(false);
    if (LightsWanted()) OnActivateLights(true);
}

// Road cars light up in Asia's tunnels when they start in the booster shop or in a run.
bool PlayerFx::LightsWanted() {
    const DurvantGameplay* gameplay = gameplayManager_.get();
    const DurvantEnvironment* environment = gameplay ? gameplay->getComponent<DurvantEnvironment>() : nullptr;
    if (!environment || environment->currentEnvironment != Environments::Asia) return false;
    const UIManager* ui = UIManager::Instance();
    const std::string page = ui ? ui->ActivePageName() : std::string();
    // Without kinematics the car's id is None, and that is what the special-car test is given.
    const CarId car = kinematics_ ? kinematics_->carId : CarId::None;
    return (page == "InAppPage" || page == "IngamePage") && !DurvantGameplay::IsSpecialCar(car);
}

// ---- Switches

void PlayerFx::ActivateTurboFx(bool on) {
    SetActive(frontTurboBoost_.get(), on);
    SetActive(rearTurboBoost_.get(), on);
    SetActive(CameraTurboFX.get(), on);
}

void PlayerFx::ActivateDraftFx(bool on) {
    SetActive(frontDraft_.get(), on);
    SetActive(rearDraft_.get(), on);
}

void PlayerFx::ActivateSlipstreamFx(bool on) { SetActive(slipStream_.get(), on); }

// Switching the shield off shows the broken shield; special vehicles show neither.
void PlayerFx::ActivateShieldFx(bool on) {
    if (GameObject* shield = shield_.get()) {
        shield->setActive(on);
        if (ParticleSystem* particles = shield->getComponentInChildren<ParticleSystem>(true)) {
            if (on) particles->play(true);
            else particles->stop(true);
        }
    }
    SetActive(brokenShield_.get(), !on);
    SetupShieldSize();
}

void PlayerFx::SetupShieldSize() {
    const bool special = kinematics_ && DurvantGameplay::IsSpecialCar(kinematics_->carId);
    // Special vehicles hide both shields by a zero scale. Their objects are still switched on and
    // off as usual, so the flow in ActivateShieldFx is the same for each car.
    const Vec3 scale = special ? Vec3::zero() : Vec3{1, 1, 1};
    if (GameObject* shield = shield_.get()) shield->transform().setLocalScale(scale);
    if (GameObject* broken = brokenShield_.get()) broken->transform().setLocalScale(scale);
}

void PlayerFx::ActivateMagnetFx(bool on) {
    GameObject* magnet = magnetFx_.get();
    if (!magnet) return;
    // The position is set again at each switch, replacing the zero one that InitializeEffect gives
    // a new instance.
    magnet->transform().setLocalPosition(kMagnetPosition);
    magnet->setActive(on);
}

void PlayerFx::ActivateDirtDust(bool on) {
    ParticleSystem* dust = dirtDust_.get();
    if (!dust) return;
    engine::audio::AudioSource* loop = dirtLoopSound.get();
    if (on) {
        if (loop) DurvantSoundsManager::Play(*loop, false);
        // Clearing first removes particles still in the air from the last patch, so the dust
        // starts afresh.
        dust->clear(true);
        dust->play(true);
    } else {
        if (loop) DurvantSoundsManager::Stop(*loop);
        dust->stop(true);
    }
}

void PlayerFx::ActivateBlink(bool forceVisible) {
    // Called with false repeatedly from the shown state, this gives hidden, shown, hidden. A call
    // with true gives shown from either state, and the next false then hides the parts again.
    const bool hide = !blinkingActive_ && !forceVisible;
    blinkingActive_ = hide;
    for (const auto& part : blinkingParts)
        if (GameObject* object = part.get())
            if (auto* renderer = object->getComponent<engine::render::MeshRenderer>()) renderer->setEnabled(!hide);
}

void PlayerFx::OnActivateLights(bool on) {
    lightsActive_ = on;
    for (const auto& light : tunnelLights_) SetActive(light.get(), on);
}

// ---- One-shot effects

void PlayerFx::OnPlayerLand() {
    // The offset points two units along the car's forward direction and 0.2 up; the car's own
    // position is not added here.
    if (DurvantObjectsPool* pool = DurvantObjectsPool::Instance())
        pool->RequestEffect(gameObject(), transform().forward() * 2 + Vec3{0, 0.2f, 0},
                            DurvantObjectsPool::ObjectType::AsphaltCrack, false);
    Play(landExplosion_.get());
}

void PlayerFx::OnTurboActive(bool active) {
    if (active) Play(turboExplosion_.get());
}

void PlayerFx::OnSlipstreamActive(bool active) {
    if (active) Play(slipStream_.get());
}

void PlayerFx::OnChangePlayerEffect() { Play(turboExplosion_.get()); }

void PlayerFx::OnStartGame() { SetActive(shadow.get(), true); }

// ---- Each frame

void PlayerFx::update() {
    if (lightsActive_ && !tunnelLights_.empty()) {
        // The first light stands for the whole set. If it is found inactive while the lights
        // should be on, all of them are switched on again.
        const GameObject* first = tunnelLights_.front().get();
        if (first && !first->activeInHierarchy()) OnActivateLights(true);
    }
    ParticleSystem* dust = dirtDust_.get();
    if (!dust || !dust->gameObject().activeInHierarchy() || !kinematics_) return;
    // A standing car keeps its dust off; switching a stopped dust off again would cost a search a frame.
    if (kinematics_->Speed() < kDustStopSpeed) {
        // Only a playing dust is stopped. Leaving the dirt at speed does not stop it here; that
        // takes an ActivateDirtDust message.
        if (dust->isPlaying()) ActivateDirtDust(false);
    } else if (!dust->isPlaying() && kinematics_->IsOnDirt()) {
        ActivateDirtDust(true);
    }
}
