/*
 * Drives a prize spin through four states: idle dots, spinning, a blinking end and collecting. A
 * spin draws its goal slice first, stores the prize and plans the exact travel to that slice; each
 * spinning step then sets the motor speed from the travel still left. The stored record, not the
 * pointer's reading, is what OnPopupClosed pays. Wheel and pointer are physics bodies that turn
 * kinematic while the popup is animated, and lastPrizeIndex carries the result from the spin to
 * the later states.
 */
#include "game/ui/popups/UIWheelPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

#include "core/FiniteStateMachine.h"
#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/ads/AdmobControl.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/WheelSpinRecord.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/popups/UIWheelArrow.h"
#include "game/ui/popups/UIWheelFeedbackPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/tween/TweenSystem.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

using Level = WheelItem::Level;

namespace {

constexpr float kMotorTorque = 10000;
constexpr float kSpinMusicVolume = 0.3f;
constexpr float kEndSpinSeconds = 1.2f;
constexpr float kSwipeSpeedFactor = 0.65f;

// fmod keeps the sign of its input, so -30 stays -30 and is lifted to 330; 750 gives 30.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

float MasterDeltaTime() { return engine::time().deltaTime; }

}  // namespace

// True in EndSpin and CollectReward as well, so no new spin can start until the last prize has
// been collected.
bool UIWheelPopup::IsSpinning() const { return State() != WheelStates::RotateDots; }

UIWheelPopup::WheelStates UIWheelPopup::State() const {
    const FiniteStateMachine* machine = fsm.get();
    const std::optional<int> state = machine ? machine->State() : std::nullopt;
    // With no state machine or no state yet the value is 0, which is RotateDots, so the wheel
    // counts as idle.
    return static_cast<WheelStates>(state.value_or(0));
}

void UIWheelPopup::GoTo(WheelStates state) {
    if (FiniteStateMachine* machine = fsm.get()) machine->SetState(static_cast<int>(state));
}

void UIWheelPopup::FindParts() {
    fsm = getComponent<FiniteStateMachine>();
    if (engine::GameObject* inner = SharedUI::Child(gameObject(), "content/wheel/inner")) {
        wheelRb = inner->getComponent<engine::Rigidbody2D>();
        wheelHinge = inner->getComponent<engine::HingeJoint2D>();
    }
    if (UIWheelArrow* arrow = spinArrow.get()) {
        redArrow = arrow->gameObject().getComponent<engine::Rigidbody2D>();
        arrowHinge = arrow->gameObject().getComponent<engine::HingeJoint2D>();
    }
}

void UIWheelPopup::awake() {
    Base::awake();
    // Without a loader the members keep their defaults: zero percentages, one spin gained and a
    // cost of 0.
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance()) {
        cheapPerc = loader->GetWheelDataPercentage(Level::cheap);
        mediumPerc = loader->GetWheelDataPercentage(Level::medium);
        richPerc = loader->GetWheelDataPercentage(Level::rich);
        const auto [gained, cost] = loader->GetExtraSpinData();
        extraSpinGained = gained;
        extraSpinCost = cost;
    }
    // Has to come before SetPhysics, which works on the bodies found here.
    FindParts();
    SetPhysics(false);
    isWheelRotating = false;
    wheelSpeed = 0;
    dotsFrequencyTimer = dotsFrequency;
    if (engine::GameObject* background = SharedUI::Child(gameObject(), "background/bg_black_gradient"))
        DurvantUITransitionManager::InitializeBackground(*background);
    if (UIButton* extra = extraSpinButton.get())
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(extra->gameObject(), "tfTextfield"),
                          std::to_string(extraSpinCost));
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "content/texts/tfTitle"),
                      SharedUI::Translate("spin_and_win"));
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "content/texts/tfStill"), SharedUI::Translate("still"));
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "content/texts/tfExtraSpin"),
                      std::to_string(extraSpinGained) + " " + SharedUI::Translate("extra_spins"));
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "content/texts/SpinButton/TextField"),
                      SharedUI::Translate("spin"));
    spinDragAreaInitialized = false;
}

// ---- Showing

void UIWheelPopup::Signal_OnEnter(UIPopup*) {
    ClearFireworks();
    UIRoot* root = UIRoot::Instance();
    if (root) {
        root->SetCanSpinWheelButtonBounce(false);
        root->ShowOffgameBG(true);
        root->ShowUpperPageBorders(true);
        root->ShowCommonPageElements(true, true, true, false, false);
    }
    InitializeWheel();
    UpdateInterface();
    spinDragAreaInitialized = false;
    // -1 means that no finger holds the spin area.
    fingerOnSpinArea = -1;
}

void UIWheelPopup::Signal_OnExit(UIPopup*) { OnExitWheelPopup(); }

// The hide signal's message cannot reach the object it deactivates: the celebration ends here.
void UIWheelPopup::onDisable() {
    UIPopup::onDisable();
    ClearFireworks();
}

void UIWheelPopup::ClearFireworks() {
    if (DurvantFireworks* fireworks = DurvantFireworks::Instance()) fireworks->ClearFireworks();
}

void UIWheelPopup::OnExitWheelPopup() {
    if (UIRoot* root = UIRoot::Instance()) {
        root->ShowOffgameBG(false);
        root->ShowPageBorders(false);
        root->ShowCommonPageElements(false, false, false, false, false);
    }
}

void UIWheelPopup::UpdateInterface() {
    SharedUI::SetText(spinRemainingText.get(), std::to_string(PlayerPersistentData::Instance().ExtraSpin()));
    // Enables both buttons whatever the state, so a caller that wants them disabled must do so
    // after UpdateInterface.
    SetSpinButtons(true);
}

void UIWheelPopup::SetSpinButtons(bool enabled) {
    const auto state = enabled ? UIButton::StateType::Normal : UIButton::StateType::Disabled;
    if (UIButton* button = spinButton.get()) button->SetState(state);
    if (UIButton* button = extraSpinButton.get()) button->SetState(state);
}

// ---- Physics

void UIWheelPopup::SetPhysics(bool dynamic) {
    for (engine::Rigidbody2D* body : {wheelRb.get(), redArrow.get()})
        if (body) body->setKinematic(!dynamic);
    // The pointer is put back to its rest angle on a switch in either direction, so it does not
    // keep a lean from before.
    if (UIWheelArrow* arrow = spinArrow.get())
        arrow->transform().setLocalRotation(engine::Quat::angleAxis(kPointerRestDegrees, engine::Vec3::forward()));
}

// Kinematic while the enter or exit animation moves the wheel; dynamic on its hinges otherwise.
void UIWheelPopup::UpdateKinematic() {
    engine::Rigidbody2D* wheel = wheelRb.get();
    UIWheelArrow* arrow = spinArrow.get();
    if (!wheel || !arrow) return;
    const engine::GameObject* moved = wheelGO.get();
    const bool animated = moved && engine::tween::tweens().isTweening(*moved);
    if (animated) {
        // Acts only on the step where the animation begins; later steps find the wheel kinematic
        // and leave the animated position alone.
        if (!wheel->isKinematic()) {
            SetPhysics(false);
            engine::Transform& wheelTransform = wheelGO->transform();
            engine::Vec3 at = wheelTransform.localPosition();
            wheelTransform.setLocalPosition({at.x, 0, at.z});
            // Physics may have shifted the pointer, so it returns to the place saved when the
            // bodies last became dynamic.
            arrow->transform().setLocalPosition(redArrowBakcupPos);
        }
        return;
    }
    if (!wheel->isKinematic()) return;
    // Saved before the bodies go dynamic, while no pin has pushed the pointer yet.
    redArrowBakcupPos = arrow->transform().localPosition();
    SetPhysics(true);
    // The connected anchors are world positions, so they are read again after each animation; old
    // ones would pull the wheel and pointer to where the popup stood before.
    if (engine::HingeJoint2D* hinge = wheelHinge.get())
        if (engine::GameObject* anchor = physicsAnchorPoints[0].get())
            hinge->setConnectedAnchor({anchor->transform().position().x, anchor->transform().position().y});
    if (engine::HingeJoint2D* hinge = arrowHinge.get())
        if (engine::GameObject* anchor = physicsAnchorPoints[1].get())
            hinge->setConnectedAnchor({anchor->transform().position().x, anchor->transform().position().y});
}

void UIWheelPopup::SetMotor(float speed) {
    engine::HingeJoint2D* hinge = wheelHinge.get();
    if (!hinge) return;
    // The motor stays on at speed 0 as well, where its torque holds the wheel still instead of
    // letting it coast.
    hinge->setUseMotor(true);
    hinge->setMotor({speed, kMotorTorque});
}

float UIWheelPopup::WheelAngle() const {
    const engine::Rigidbody2D* wheel = wheelRb.get();
    return wheel ? Wrap360(wheel->rotation()) : 0;
}

// The pointer leans back towards its rest against the pins' pushes.
void UIWheelPopup::PointerSpring() {
    engine::Rigidbody2D* pointer = redArrow.get();
    if (!pointer || pointer->bodyType() != engine::BodyType2D::Dynamic) return;
    pointer->setAngularVelocity(0.9f);
    // This is the quaternion's z, not an angle: a turn of 22 degrees about z gives sin(11) = 0.19
    // and a torque of about -28.6. The clamp takes over at 0.2, near 23 degrees.
    const float z = pointer->transform().rotation().z;
    pointer->addTorque(std::clamp(-150.0f * z, -30.0f, 30.0f));
}

void UIWheelPopup::fixedUpdate() { PointerSpring(); }

// ---- Spinning

void UIWheelPopup::Signal_OnSpinWheelRelease(UIButton*) {
    if (SharedUI::IsInTransition() || IsSpinning()) return;
    if (PlayerPersistentData::Instance().ExtraSpin() > 0) {
        SharedUI::PlayClick(SharedUI::InterfaceSounds());
        // Tells OnSpinEnter to draw the prize and the speed itself; a swipe has its prize drawn in
        // StartSwipeSpin.
        spinFromSwipe = false;
        GoTo(WheelStates::Spinning);
    } else {
        ShowNoMoreSpinPopup(true);
        noSpinPopupShowed = true;
    }
}

void UIWheelPopup::StartSwipeSpin(float angularVelocity) {
    if (IsSpinning() || PlayerPersistentData::Instance().ExtraSpin() <= 0) return;
    // The goal must be drawn before GoTo, because OnSpinEnter skips the draw for a swipe and reads
    // goalSlice as it stands.
    ComputeReward();
    spinFromSwipe = true;
    // The sign is dropped since the wheel turns one way only; a swipe of 600 degrees per second
    // starts the wheel at 390.
    swipeStartSpeed = kSwipeSpeedFactor * std::abs(angularVelocity);
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    GoTo(WheelStates::Spinning);
}

void UIWheelPopup::OnSpinEnter() {
    EncryptedPlayerPrefs::SetString("wspin_date", "");
    if (!wheelHinge || isWheelRotating || !wheelUsable) {
        EncryptedPlayerPrefs::Save();
        // An unusable wheel goes back to idle with no spin spent. If a spin is already running,
        // the state is left alone so that it can finish.
        if (!isWheelRotating) GoTo(WheelStates::RotateDots);
        return;
    }
    isWheelRotating = true;
    float speed = swipeStartSpeed;
    if (!spinFromSwipe) {
        ComputeReward();
        // The exchange empties the preset, so it serves one spin and the next one draws its speed
        // again.
        speed = nextSpinSpeed ? *std::exchange(nextSpinSpeed, std::nullopt)
                              : 300.0f + 200.0f * random->Value();
    }
    const int goal = static_cast<int>(goalSlice);
    // The drawn prize and the spent spin are stored before the wheel moves.
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    profile.SetExtraSpin(profile.ExtraSpin() - 1);
    wheel_spin::Store({wheelItems[static_cast<std::size_t>(goal)], nextCarToWin});
    profile.Save(true);
    lastPrizeIndex = goal;

    UpdateInterface();
    // Must follow UpdateInterface, which has just enabled both buttons.
    SetSpinButtons(false);
    swipeRotation = 0;
    prevRotation = WheelAngle();
    // Faster starts get more full turns: three between 350 and 450, four above 450, otherwise two.
    const float turns = speed > 350 && speed < 450 ? 1080.0f : speed > 450 ? 1440.0f : 720.0f;
    float offset = nextLandingOffset ? *std::exchange(nextLandingOffset, std::nullopt) : -12.0f + 24.0f * random->Value();
    // A near win replaces the offset, even a preset one, and its flag is used up by this spin.
    if (nearWinActive) {
        nearWinActive = false;
        offset = nearWinDirection < 0 ? -13.0f : 24.0f;
    }
    // The start angle cancels out, so the wheel ends at goal * 45 + 22.5 - offset. From 90 degrees
    // with goal 3, three turns and offset 0 the travel is 180 + 1080 - 270 + 22.5 = 1012.5, which
    // ends at 157.5.
    deltaRot = static_cast<float>(7 - goal) * kSliceDegrees + turns - (360.0f - prevRotation) + 22.5f + offset;
    // From v² = 2as, the constant braking that uses up the speed exactly over the travel: 400 over
    // 1012.5 degrees gives about 79. Two turns or more keep the travel positive for the drawn
    // offsets.
    angDec = speed * speed / (2 * deltaRot);
    wheelSpeed = speed;
}

void UIWheelPopup::OnSpinExec() {
    if (UIRoot* root = UIRoot::Instance()) {
        // The home and plus buttons stay locked through the end blink and the collecting;
        // OnCollectRewardExit unlocks them.
        if (UIButton* home = root->HomeButton()) home->SetState(UIButton::StateType::Disabled);
        root->DisablePlusButtons();
    }
    UpdateKinematic();
    const float angle = WheelAngle();
    // The angle falls as the wheel turns, so progress is previous minus current. Crossing zero
    // from 5 to 355 gives -350, corrected to 10; this needs steps of less than half a turn.
    float d = prevRotation - angle;
    if (d < -180) d += 360;
    swipeRotation += d;
    prevRotation = angle;
    const float left = deltaRot - swipeRotation;
    // The speed follows from the distance left, not from time, so pins slowing the wheel do not
    // shift where it stops. Halfway through a spin begun at 400 it is about 283. The test keeps a
    // negative value out of the root.
    wheelSpeed = left > 0 ? std::sqrt(2 * angDec * left) : 0;
    if (wheelSpeed <= 0) {
        if (engine::Rigidbody2D* wheel = wheelRb.get()) wheel->setAngularVelocity(0);
        wheelSpeed = 0;
        // Cleared before the state changes, as OnSpinEnter refuses to start while it is set.
        isWheelRotating = false;
        SetMotor(0);
        engine::logInfo("swipeRotation: ", swipeRotation);
        GoTo(WheelStates::EndSpin);
        return;
    }
    SetMotor(wheelSpeed);
}

void UIWheelPopup::OnEndSpinEnter() {
    endSpinTimer = kEndSpinSeconds;
    // The drawn slice is the won one; the pointer's reading only backs it up.
    if (const UIWheelArrow* arrow = spinArrow.get(); arrow && arrow->CurrentSliceNumber() != lastPrizeIndex)
        engine::logWarning("Wheel: the pointer shows slice ", arrow->CurrentSliceNumber(), ", the spin drew slice ",
                           lastPrizeIndex);
    currentSlice = slices[static_cast<std::size_t>(lastPrizeIndex)].get();
    blinkingTimer = blinkingFrequency;
    // The first change switches the slice off. With 1.2 seconds and a blink of 0.2 there are at
    // most about six changes.
    blinkState = false;
}

void UIWheelPopup::OnEndSpinExec() {
    UpdateKinematic();
    SetMotor(0);
    const float dt = MasterDeltaTime();
    blinkingTimer -= dt;
    if (blinkingTimer <= 0) {
        blinkingTimer = blinkingFrequency;
        ShowSlice(lastPrizeIndex, blinkState);
        blinkState = !blinkState;
    }
    endSpinTimer -= dt;
    if (endSpinTimer <= 0) GoTo(WheelStates::CollectReward);
}

// ---- Collecting

void UIWheelPopup::OnCollectRewardEnter() {
    // The popup has to be open before it is looked up and filled, since showing it resets its
    // title and share state.
    SharedUI::OpenPopup("WheelFeedbackPopup");
    const UIManager* ui = UIManager::Instance();
    UIPopup* popup = ui ? ui->GetPopup("WheelFeedbackPopup") : nullptr;
    if (!popup || lastPrizeIndex < 0) return;
    const WheelItem& prize = wheelItems[static_cast<std::size_t>(lastPrizeIndex)];
    if (auto* feedback = popup->gameObject().getComponent<UIWheelFeedbackPopup>()) {
        SharedUI::SetText(feedback->numText.get(), SharedUI::FormatTextNumber(prize.quantity));
        feedback->SetText(SharedUI::Translate("great_spin"), SharedUI::Translate("you_win"));
        feedback->ShowPrize(slices[static_cast<std::size_t>(lastPrizeIndex)].get());
    }
    // The handler is found by name, so this text must match the one registered in describe and the
    // one removed in OnPopupClosed.
    if (UIButton* collect = SharedUI::ChildComponent<UIButton>(popup->gameObject(), "content/CollectButton"))
        collect->onReleaseEvent.AddTarget(&gameObject(), "OnPopupClosed");
    // Counted when the prize is shown, not when it is paid.
    if (prize.item == WheelItemType::Diamond)
        if (DurvantAchievements* achievements = DurvantAchievements::Instance())
            achievements->AchievementEvent(AchievementType::SPIN_DIAMOND, 1);
    engine::GameObject* placeholders = SharedUI::Child(gameObject(), "content/fireworks");
    if (DurvantFireworks* fireworks = DurvantFireworks::Instance(); fireworks && placeholders)
        fireworks->StartFireworksEffect(kFireworks, placeholders->transform());
}

void UIWheelPopup::OnPopupClosed(UIButton* button) {
    // A second release finds the state already back at RotateDots and pays nothing.
    if (State() != WheelStates::CollectReward) return;
    if (std::optional<wheel_spin::PendingPrize> pending = wheel_spin::Load()) {
        // Paid from the stored record, so the player gets exactly what was saved when the spin
        // began.
        GetYourReward(pending->prize);
        wheel_spin::Clear();
        PlayerPersistentData::Instance().Save(true);  // the prize and the cleared record in one write
    }
    // Pairs with the AddTarget made on each win, so hooks do not pile up on the button.
    if (button) button->onReleaseEvent.RemoveTarget(&gameObject(), "OnPopupClosed");
    GoTo(WheelStates::RotateDots);
    // Comes after the payout, so the spin count shown is the one now in the profile.
    UpdateInterface();
    if (AdmobControl* ads = AdmobControl::s_Instance()) ads->ShowInterstitial();
}

void UIWheelPopup::OnCollectRewardExit() {
    if (UIRoot* root = UIRoot::Instance()) {
        if (UIButton* home = root->HomeButton()) home->SetState(UIButton::StateType::Normal);
        root->EnablePlusButtons();
    }
}

// ---- Extra spins

void UIWheelPopup::Signal_OnExtraSpinRelease(UIButton*) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (!profile.CanAfford(CurrencyType::SecondCurrency, static_cast<float>(extraSpinCost))) {
        if (UIRoot* root = UIRoot::Instance()) root->ShowWarningPopup(UIRoot::ShopPopupTypes::Diamonds);
        return;
    }
    // The price and the gained spins both change in memory first and go out in the single Save
    // below, so neither is stored without the other.
    profile.BuyItem(CurrencyType::SecondCurrency, static_cast<float>(extraSpinCost), false, "", "", ItemBought::Other, "");
    profile.SetExtraSpin(profile.ExtraSpin() + extraSpinGained);
    profile.Save(true);
    UpdateInterface();
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
}

void UIWheelPopup::ShowNoMoreSpinPopup(bool forceShow) {
    // Unless forced, it opens only after SetBackCurrencyPopupFlag(true), and the flag is cleared
    // so that one return opens it once.
    if (!forceShow && !backFromCurrencyPopup) return;
    backFromCurrencyPopup = false;
    SharedUI::OpenPopup("NoMoreSpinsPopup");
    const UIManager* ui = UIManager::Instance();
    // The texts go to whichever popup is in front, so this relies on the one just opened being
    // there.
    const UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    if (!front) return;
    const auto field = [&](std::string_view path, const std::string& text) {
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(front->gameObject(), path), text);
    };
    field("content/popupTitle", SharedUI::Translate("no_spin_popup_title"));
    field("content/popupTextField", SharedUI::Translate("no_spin_popup_text"));
    field("content/tfExtraSpin", SharedUI::Translate("no_spin_popup_buy_text") + "\n" + std::to_string(extraSpinGained) +
                                     " " + SharedUI::Translate("extra_spins"));
    field("content/SkipButton/TextField", SharedUI::Translate("skip"));
    field("content/ExtraSpinButton/tfTextfield", std::to_string(extraSpinCost));
}
