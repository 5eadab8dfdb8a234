// The in-run page's flyers: coins, combo, live news, time stopped, police.
#include "game/ui/root/UIIngamePage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/DurvantUtils.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "core/math/QRTEasing.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/MasterClock.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerInputs.h"
#include "game/vehicle/PlayerKinematics.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFlyer.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

namespace {

// Without a loader the key itself is returned, so a flyer still shows some text instead of an
// empty label.
std::string Translate(std::string_view key) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

std::string Formatted(int number) {
    std::string text;
    UIRoot::FormatNumber(number, text);
    return text;
}

}  // namespace

// The copy is a child of the page and is placed before it is switched on, so it does not appear at
// the template's position first. Switching it on here lets the template itself stay inactive in
// the scene.
engine::GameObject& UIIngamePage::CopyOf(engine::GameObject& flyerTemplate, engine::Vec3 at) {
    engine::GameObject& copy = engine::instantiate(flyerTemplate, &transform());
    copy.transform().setPosition(at);
    copy.setActive(true);
    return copy;
}

// The active flag doubles as the free mark: an inactive copy may be taken again, an active one is
// still in use, and an empty reference is a copy that no longer exists. With a list of active,
// gone, inactive, the third is reused. With active, gone, active, a new copy is made and stored in
// the second slot, so the list stays at three.
engine::GameObject& UIIngamePage::ReusedCopyOf(engine::GameObject& flyerTemplate, FlyerCopies& copies, engine::Vec3 at) {
    for (const engine::Ref<engine::GameObject>& copy : copies) {
        if (!copy || copy->activeSelf()) continue;
        copy->transform().setPosition(at);
        copy->setActive(true);
        return *copy;
    }
    engine::GameObject& copy = CopyOf(flyerTemplate, at);
    // Set once, when the copy is made; copies picked up by the loop above already went through
    // here.
    if (auto* flyer = copy.getComponent<UICoinsFlyer>()) flyer->reusable = true;
    // Filling an emptied slot before appending keeps the list from growing each time a copy is
    // lost.
    auto gone = std::find_if(copies.begin(), copies.end(), [](const auto& ref) { return !ref; });
    if (gone != copies.end()) *gone = &copy;
    else copies.emplace_back(&copy);
    return copy;
}

// The warning slides in at the side, lower when the mission panel is on screen.
void UIIngamePage::OnLiveNews(float duration) {
    // Removing the previous warning first means two of them are not shown together, and
    // liveNewsFlyerRef_ can hold the one that counts.
    DestroyLiveNewsFlyer();
    if (!liveNewsFlyer) return;
    UICoinsFlyer::CoinsFlyerData data;
    data.timeInIdle = duration;
    data.scaleSpeed = 4;
    data.timeToExit = 0.85f;
    data.flyerWidth = 1.8f;
    // UpdateMissionLateralPanel hides the panel of a mission that is Done, which frees the higher
    // place at 0.5; an unfinished mission, or none at all, gives 0.07.
    const float y = currentMission_ && currentMission_->Done ? 0.5f : 0.07f;
    // Start and goal share the same y, so the slide is purely sideways: 0.22 units, from -2.42 to
    // -2.2.
    data.initPosition = engine::Vec3{-2.42f, y, 0} + gOffset;
    data.goalPosition = engine::Vec3{-2.2f, y, 0} + gOffset;
    engine::GameObject& flyer = CopyOf(*liveNewsFlyer, transform().position() + gOffset);
    liveNewsFlyerRef_ = &flyer;
    engine::send(flyer, "InitializeWithPercentageY2", data);
}

// Clearing the reference after the destroy makes a second call harmless, which OnLiveNews relies
// on when no warning is up.
void UIIngamePage::DestroyLiveNewsFlyer() {
    if (liveNewsFlyerRef_) engine::destroy(*liveNewsFlyerRef_);
    liveNewsFlyerRef_ = nullptr;
}

// The template's own position, shifted by gOffset, decides where the copy stands. The reference is
// kept because nothing here gives the flyer a duration; it stays until OnDestroyTimeStoppedFlyer
// is called.
void UIIngamePage::OnLaunchTimeStoppedFlyer() {
    if (!timeStoppedFlyer) return;
    engine::GameObject& shown = CopyOf(*timeStoppedFlyer, timeStoppedFlyer->transform().position() + gOffset);
    timeStopped_ = &shown;
}

void UIIngamePage::OnDestroyTimeStoppedFlyer() {
    if (timeStopped_) engine::destroy(*timeStopped_);
    timeStopped_ = nullptr;
}

void UIIngamePage::StartPlayerComboFlyier(engine::Vec3 direction) {
    const UISharedData* shared = SharedData();
    // A multiplier of zero or less shows nothing and leaves the flag, the direction and any
    // current combo flyer untouched.
    if (!shared || shared->ScoreDistanceMultiplier() <= 0) return;
    // Flag and direction are recorded before the template and the car are checked, so they are
    // kept even when no flyer can be drawn.
    comboFlyerShown_ = true;
    comboFlyerDirection_ = direction;
    if (!comboPlayerFlyer || !player_) return;
    UICoinsFlyer::CoinsFlyerData data;
    data.text = Translate("combo") + " " + Formatted(shared->ScoreDistanceMultiplier());
    const engine::Transform& car = player_->transform();
    // The start is a point 2.5 units behind the car in the world, mapped to the UI. The goal is
    // then 2 units along the given direction in UI space, so it does not depend on the run
    // camera's perspective.
    data.initPosition = MapToUI(car.position() - car.forward() * 2.5f, true) + gOffset;
    data.goalPosition = data.initPosition + direction * 2;
    data.scaleSpeed = 7;
    data.timeInIdle = 0.6f;
    data.flashAfter = 0;
    data.fadeAfter = 0.2f;
    data.fadeSpeed = 10;
    data.flashTime = 0.5f;
    engine::GameObject& flyer = ReusedCopyOf(*comboPlayerFlyer, comboFlyers_, transform().position() + gOffset);
    comboPlayerFlyerRef_ = &flyer;
    StartFlyer(flyer, &UICoinsFlyer::Initialize, data);
}

// The inactive copy stays in comboFlyers_, where ReusedCopyOf finds it by its inactive state.
// Destroying it instead would force a new copy for the next combo.
void UIIngamePage::DestroyPlayerComboFlyier() {
    comboFlyerShown_ = false;
    if (comboPlayerFlyerRef_) comboPlayerFlyerRef_->setActive(false);  // kept for the next combo
    comboPlayerFlyerRef_ = nullptr;
}

// A world point on the UI: through the run's camera to the UI camera, x (and y when asked)
// kept within the screen.
engine::Vec3 UIIngamePage::MapToUI(engine::Vec3 world, bool clampY) const {
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    const engine::render::Camera* mainCamera = gameplay ? gameplay->MainCamera() : nullptr;
    const UIManager* ui = UIManager::Instance();
    const engine::render::Camera* uiCamera = ui ? ui->UICamera() : nullptr;
    // With either camera missing the result is the zero vector, so callers get a usable position
    // and need no check of their own.
    if (!mainCamera || !uiCamera) return {};
    engine::Vec3 viewport = mainCamera->worldToViewportPoint(world);
    // The depth seen by the run's camera has no meaning for the UI camera, so it is dropped before
    // converting back.
    viewport.z = 0;
    engine::Vec3 point = uiCamera->viewportToWorldPoint(viewport);
    point.z = transform().position().z;  // on the page, inside the UI camera's depth
    const float h = uiCamera->aspect() * uiCamera->orthographicSize;
    // With an aspect of 0.5 and an orthographicSize of 4, h is 2, and x stays within plus or minus
    // 2 times kFlyerClampX. std::clamp needs its lower bound not to exceed the upper one, so the
    // factor and h must not be negative.
    point.x = std::clamp(point.x, -kFlyerClampX * h, kFlyerClampX * h);
    if (clampY) point.y = std::clamp(point.y, -kFlyerClampY * h, kFlyerClampY * h);
    return point;
}

// The coins fly to the counter and are credited when they arrive; without a flyer in the scene
// they are credited at once.
void UIIngamePage::OnCoinsForCollision(engine::Vec3 position, int howManyCoins, bool waterfallEffect) {
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay) return;
    // The multiplier is applied once, here, and the product serves both the text and the credit: 5
    // coins at a multiplier of 2 show and pay 10.
    const int coins = howManyCoins * gameplay->MoneyMultiplier();
    if (!coinsFlyer) {
        gameplay->SetCoinsCollected(gameplay->CoinsCollected() + coins);
        return;
    }
    UICoinsFlyer::CoinsFlyerData data;
    data.text = Formatted(coins);
    data.initPosition = MapToUI(position, true) + gOffset;
    data.goalPosition = data.initPosition + engine::Vec3{0, -2, 0} + gOffset;
    // The random sideways shift of up to 0.75 spreads coins that start from the same point, so a
    // burst fans out instead of flying as one.
    if (waterfallEffect) data.goalPosition.x += std::uniform_real_distribution<float>(-0.75f, 0.75f)(random_);
    data.scaleSpeed = 7;
    data.timeInIdle = 0;
    data.timeToExit = 0.85f;
    // The amount travels with the flyer, because this path does not touch the coin total itself.
    data.coinsGained = coins;
    LaunchCoinsFlyer(data, &UICoinsFlyer::Initialize);
}

// A police car destroyed pays a fixed 100 coins, whatever the coin multiplier.
void UIIngamePage::OnPoliceDestroyed() {
    LaunchTurboFlyer("police_destroyed");
    UICoinsFlyer::CoinsFlyerData data;
    data.text = Formatted(kPoliceCoins);
    data.initPosition = engine::Vec3{0.2f, 1.2f, 0} + gOffset;
    data.goalPosition = engine::Vec3{0.91f, 1.93f, 0} + gOffset;
    data.scaleSpeed = 2.5f;
    data.timeInIdle = 0.5f;
    data.coinsGained = kPoliceCoins;
    // LaunchCoinsFlyer dereferences the template without a check, so the test belongs here; the
    // other branch pays the same amount directly.
    if (coinsFlyer) {
        LaunchCoinsFlyer(data, &UICoinsFlyer::InitializeWithPercentage);
    } else if (DurvantGameplay* gameplay = DurvantGameplay::Instance()) {
        gameplay->SetCoinsCollected(gameplay->CoinsCollected() + kPoliceCoins);
    }
}

// The start method is passed as a member pointer, so the combo, collision and police flyers share
// this one guard. A copy that lacks the component, or whose component is not active and enabled,
// is not started, which is why callers hand in copies that are already switched on.
void UIIngamePage::StartFlyer(engine::GameObject& flyer, FlyerStart start, const UICoinsFlyer::CoinsFlyerData& data) {
    UICoinsFlyer* coins = flyer.getComponent<UICoinsFlyer>();
    if (coins && coins->isActiveAndEnabled()) (coins->*start)(data);
}

// Callers must have checked coinsFlyer. The copy is parked at gOffset, and the real path comes
// from the positions in data.
void UIIngamePage::LaunchCoinsFlyer(const UICoinsFlyer::CoinsFlyerData& data, FlyerStart start) {
    StartFlyer(ReusedCopyOf(*coinsFlyer, coinsFlyers_, gOffset), start, data);
}
