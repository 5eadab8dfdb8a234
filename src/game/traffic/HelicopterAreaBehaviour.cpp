/*
 * Slides a disc of light across the lanes by the car and pays coins while the car is inside it.
 * StartShooting picks an aim lane and shows the disc; each physics step then moves the disc
 * towards the aim, draws a new lane when the timer runs out, pays a coin tick if one is due and
 * turns the cone. The enter and exit messages set the flag that lets coins flow. StopShooting
 * makes the state Inactive, and the next physics step hides the cone.
 */
#include "game/traffic/HelicopterAreaBehaviour.h"

#include <cmath>

#include "core/MersenneRandomGenerator.h"
#include "data/DurvantDataLoader.h"
#include "game/audio/DurvantSounds.h"
#include "game/run/DurvantEnvironment.h"
#include "game/traffic/DurvantEnemiesManager.h"
#include "game/traffic/HelicopterTargetBehaviour.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "ui/framework/UIManager.h"

void HelicopterAreaBehaviour::awake() {
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers")) {
        environmentManager_ = managers->getComponent<DurvantEnvironment>();
        enemiesManager_ = managers->getComponent<DurvantEnemiesManager>();
    }
    if (const engine::GameObject* prefab = bullseyeTargetPrefab.get()) {
        engine::GameObject& disc = engine::instantiate(*prefab);
        disc.transform().setLocalScale({targetScale, targetScale, targetScale});
        // The reporter gets its helicopter before the disc is switched on, so it has a receiver
        // from its first active moment.
        if (auto* reporter = disc.getComponent<HelicopterTargetBehaviour>()) reporter->helicopterRef = &gameObject();
        disc.setActive(true);
        target_ = &disc;
        ShowDisc(false, normalMaterial);
    }
    // The first value is the coins per tick, cut to a whole number, and the second the seconds
    // between ticks. Without a loader the ticks are worth 0 coins and keep the scene's interval.
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance()) {
        const auto light = loader->GetHelicopterData();
        coinsForTimeStep_ = static_cast<int>(light[0]);
        timeSingleCoins = light[1];
    }
}

// The disc lives at the scene's root: it goes with the helicopter.
void HelicopterAreaBehaviour::onDestroy() {
    if (engine::GameObject* disc = target_.get()) engine::destroy(*disc);
}

// Searches by tag only while the reference is empty. The result can still be null, so callers
// check it.
PlayerKinematics* HelicopterAreaBehaviour::Player() {
    if (!playerKinematics_)
        if (engine::GameObject* car = engine::findWithTag("Player"))
            playerKinematics_ = car->getComponent<PlayerKinematics>();
    return playerKinematics_.get();
}

// The fallback is one static generator shared by all helicopters, used only without an enemies
// manager.
QRT::Core::RandomGenerator& HelicopterAreaBehaviour::Random() {
    static QRT::Core::MersenneRandomGenerator fallback;
    DurvantEnemiesManager* enemies = enemiesManager_.get();
    return enemies ? enemies->Random() : fallback;
}

// Gives the drawn child, or the disc itself when it has no such child. Aim compares the two before
// it scales anything.
engine::GameObject* HelicopterAreaBehaviour::DiscLook() const {
    engine::GameObject* disc = target_.get();
    if (!disc) return nullptr;
    engine::Transform* look = disc->transform().find("Disc");
    return look ? &look->gameObject() : disc;
}

void HelicopterAreaBehaviour::ShowDisc(bool shown, const std::shared_ptr<engine::render::Material>& material) {
    engine::GameObject* look = DiscLook();
    auto* renderer = look ? look->getComponent<engine::render::Renderer>() : nullptr;
    if (!renderer) return;
    renderer->setEnabled(shown);
    if (material) renderer->setSharedMaterial(material);
}

void HelicopterAreaBehaviour::PlaceDisc(engine::Vec3 position) {
    engine::GameObject* disc = target_.get();
    if (!disc) return;
    disc->transform().setPosition(position);
    if (auto* body = disc->getComponent<engine::Rigidbody>()) body->setPosition(position);
}

// ---------------------------------------------------------------- the light

void HelicopterAreaBehaviour::StartShooting() {
    const PlayerKinematics* player = Player();
    currentState_ = State::Aiming;
    InitializeTarget();
    // InitializeTarget has just set the aim, so the disc appears in its first lane instead of
    // sliding there from its old place.
    PlaceDisc(aimPos_);
    ShowDisc(true, normalMaterial);
    if (player) PlaceDisc({aimPos_.x, kDiscHeight, player->transform().position().z});
}

void HelicopterAreaBehaviour::StopShooting() {
    currentState_ = State::Inactive;
    aimPos_ = {};
    timer_ = 0;
    ShowDisc(false, normalMaterial);
}

// A lane other than the car's, and never the central one in the USA, about a second ahead.
void HelicopterAreaBehaviour::InitializeTarget() {
    const PlayerKinematics* player = Player();
    if (!player) return;
    const bool usa = environmentManager_ && environmentManager_->currentEnvironment == Environments::USA;
    int lane = 0;
    // The remainder by 5 gives lanes 0 to 4. At most two of them are ruled out, so at least three
    // stay open and the loop can end.
    do {
        lane = Random().Range(0, 100000) % 5;
    } while (lane == player->CurrentLane() || (lane == 2 && usa));
    // At z 100 and 30 m/s the aim is z 130. Only the lane's x lasts, because Aim puts its own
    // height and z in place on the next step.
    aimPos_ = engine::Vec3{OpponentKinematics::LaneX(lane), 0, player->transform().position().z} +
              engine::Vec3::forward() * player->Speed();
    timer_ = lightIdleDuration;
}

void HelicopterAreaBehaviour::fixedUpdate() {
    const PlayerKinematics* player = Player();
    if (!player) return;
    engine::GameObject* cone = coneRef.get();
    if (currentState_ == State::Aiming) {
        if (cone && !cone->activeSelf()) cone->setActive(true);
        Aim(*player, engine::time().fixedDeltaTime);
    } else if (currentState_ == State::Inactive && cone && cone->activeSelf()) {
        cone->setActive(false);
    }
}

void HelicopterAreaBehaviour::Aim(const PlayerKinematics& player, float dt) {
    engine::GameObject* disc = target_.get();
    if (!disc) return;
    const float carZ = player.transform().position().z;
    aimPos_ = {aimPos_.x, kDiscHeight, carZ + 1};
    float x = disc->transform().position().x;
    const float e = x - aimPos_.x;
    // With a 0.02 s step the disc moves 0.4 m, less than the 0.5 m snap, so it lands on the aim
    // instead of swinging from side to side around it.
    if (std::fabs(e) < kSnap) x = aimPos_.x;
    else x += (e > 0 ? -1.0f : 1.0f) * kDiscSpeed * dt;
    PlaceDisc({x, kDiscHeight, carZ + 1});
    // The lane timer runs while the disc is still sliding, so lightIdleDuration includes the time
    // taken to cross over.
    timer_ -= dt;
    if (timer_ < 0) InitializeTarget();
    if (isInsideArea_) {
        timerForCoins_ -= dt;
        if (timerForCoins_ < 0) {
            // The timer is set anew, not topped up. With 0.15 s and steps of 0.02 s it falls below
            // zero on the eighth step, so a tick comes every 0.16 s.
            timerForCoins_ = timeSingleCoins;
            PayCoins(player);
        } else if (engine::GameObject* look = DiscLook(); look && look != disc) {
            // The child inherits the disc's scale, so the pulse is divided by it: with 0.1 s left
            // s is about 2.3, and a targetScale of 2 gives a local 1.15. Without a child there is
            // no pulse, as scaling the disc would resize the trigger as well.
            const float s = 2 + 3 * std::sin(timerForCoins_);  // a pulse between the coin ticks
            look->transform().setLocalScale({s / targetScale, 1, s / targetScale});
        }
    }
    PointCone();
}

// The coins go through the in-game page; while another page is active the tick gives only its
// sound.
void HelicopterAreaBehaviour::PayCoins(const PlayerKinematics& player) {
    if (DurvantSounds* sounds = DurvantSounds::Instance())
        sounds->PlayGeneralGameSound(DurvantSounds::GeneralGameSounds::MoneyOnAir);
    const UIManager* ui = UIManager::Instance();
    UIIngamePage* page = ui && ui->ActivePage() ? ui->ActivePage()->getComponent<UIIngamePage>() : nullptr;
    const engine::Rigidbody* body = player.PlayerRigidbody();
    if (page) page->OnCoinsForCollision(body ? body->position() : player.transform().position(), coinsForTimeStep_, true);
}

// The cone's model points backwards: it looks at the disc and turns round.
void HelicopterAreaBehaviour::PointCone() {
    engine::GameObject* cone = coneRef.get();
    const engine::GameObject* disc = target_.get();
    if (!cone || !disc) return;
    // Aims 3 units above the disc, not at its centre.
    const engine::Vec3 towards = disc->transform().position() + engine::Vec3{0, 3, 0} - cone->transform().position();
    cone->transform().setRotation(engine::Quat::lookRotation(towards) * engine::Quat::angleAxis(180, engine::Vec3::up()));
}

void HelicopterAreaBehaviour::OnTargetEntered() {
    ShowDisc(currentState_ == State::Aiming, highlightMaterial);
    // A negative timer makes the first tick due on the next physics step of aiming, without
    // waiting a full interval.
    timerForCoins_ = -1;
    isInsideArea_ = true;
    if (PlayerKinematics* player = Player()) player->SetIsOnAir(true);
}

void HelicopterAreaBehaviour::OnTargetExit() {
    ShowDisc(currentState_ == State::Aiming, normalMaterial);
    timerForCoins_ = -1;
    isInsideArea_ = false;
    if (PlayerKinematics* player = Player()) player->SetIsOnAir(false);
}
