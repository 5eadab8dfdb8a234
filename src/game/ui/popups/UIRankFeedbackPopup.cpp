/*
 * Shows what a new level brought and leads on to whatever follows. Signal_OnShow resets the state
 * and lets ShowBonus choose between the plain diamonds view and a bonus view; isBonusAvailable
 * carries that choice over to the collect press. Collect starts the animations, takes the bonus
 * and starts CloseDelay, which waits, closes the popup and may have the garage open another one.
 * Sharing runs beside this through callbacks that hold a Ref, since the popup may be gone when
 * they are called.
 */
#include "game/ui/popups/UIRankFeedbackPopup.h"

#include <charconv>

#include "core/StringUtils.h"
#include "data/PlayerPersistentData.h"
#include "game/ads/DurvantInterstitialsManager.h"
#include "game/progression/DurvantConsumableBonusManager.h"
#include "game/progression/DurvantRankManager.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/popups/PopupSteps.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

// A pack's reward reads with its amount ("500 COINS"); an unlock reads alone.
bool IsPack(ConsumableType type) {
    return type == ConsumableType::GemsPack || type == ConsumableType::CoinsPack || type == ConsumableType::FuelPack ||
           type == ConsumableType::FreeSpinsPack;
}

using ConsumableType = DurvantConsumableBonusManager::ConsumableType;
using UnlockableType = DurvantRankManager::UnlockableType;

// Types without a text of their own give an empty key, which ShowBonus turns into an empty reward
// text. Other is not resolved here but through FirstUnlockedAt.
std::string_view BonusKey(ConsumableType type) {
    switch (type) {
        case ConsumableType::GemsPack: return "gems_pack";
        case ConsumableType::CoinsPack: return "coins_pack";
        case ConsumableType::FuelPack: return "fuel_pack";
        case ConsumableType::FreeSpinsPack: return "free_spin_pack";
        case ConsumableType::FuelFreeze: return "fuel_freeze";
        case ConsumableType::Car: return "car_unlocked";
        default: return {};
    }
}

std::string_view UnlockableKey(UnlockableType category) {
    switch (category) {
        case UnlockableType::Tier: return "tier_unlocked";
        case UnlockableType::Car: return "car_unlocked";
        case UnlockableType::SpecialVehicle: return "special_vehicles";
    }
    return {};
}

// The key of the first item the rank ladder unlocks at the level; none when nothing is unlocked there.
std::string_view FirstUnlockedAt(int level) {
    DurvantRankManager* rank = DurvantRankManager::Instance();
    if (!rank) return {};
    const auto& items = rank->UnlockableItems();
    std::string_view key;
    // The walk goes from back to front and each match overwrites the last, so the item nearest the
    // front wins. With items for levels 3, 5 and 5, level 5 gives the key of the second item.
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        if (item->rankLevel == level) key = UnlockableKey(item->category);
    return key;
}

void ApplyText(const engine::Ref<UITextField>& field) {
    if (field) field->ApplyParameters();
}

}  // namespace

void UIRankFeedbackPopup::awake() {
    UIPopup::awake();
    // The share button is found by its path and may be null, so each use tests it first.
    shareButton = SharedUI::ChildComponent<UIButton>(gameObject(), "content/ShareButton");
    onShow.AddTarget(&gameObject(), "Signal_OnShow");
    onHide.AddTarget(&gameObject(), "Signal_OnExit");
}

void UIRankFeedbackPopup::SetText(const std::string& title, const std::string& description, const std::string& number,
                                  bool share) {
    SharedUI::SetText(greatText.get(), title);
    SharedUI::SetText(youWinText.get(), description);
    int value = 0;
    // Only leading digits are read: "1500" gives 1500 and "12x" gives 12. Text that does not start
    // with a number, or a number too large for an int, leaves the value at 0.
    std::from_chars(number.data(), number.data() + number.size(), value);
    const UIRoot* root = UIRoot::Instance();
    // The root supplies the group separator; without a root it is a comma.
    SharedUI::SetText(numText.get(), QRT::Core::StringUtils::FormatGroupSeparator(value, root ? root->separator : ","));
    ActivateSharedButton(share);
}

// The icon follows the share button, while its ghost is hidden in both cases.
void UIRankFeedbackPopup::ActivateSharedButton(bool shown) {
    if (shareButton) shareButton->gameObject().setActive(shown);
    SharedUI::SetActive(FBIcon.get(), shown);
    SharedUI::SetActive(FBIconGhost.get(), false);
}

void UIRankFeedbackPopup::StartFireworks() {
    DurvantFireworks* fireworks = DurvantFireworks::Instance();
    engine::GameObject* placeholders = SharedUI::Child(gameObject(), "fireworks");
    // The popup's "fireworks" child gives the effect its places, so without that child no
    // fireworks start.
    if (fireworks && placeholders) fireworks->StartFireworksEffect(kFireworks, placeholders->transform());
}

void UIRankFeedbackPopup::onEnable() {
    UIPopup::onEnable();
    SharedUI::SetText(collectButtonText.get(), SharedUI::Translate("collect"));
    SharedUI::SetText(shareButtonText.get(), SharedUI::Translate("share"));
    ApplyText(collectButtonText);
    ApplyText(shareButtonText);
    // A finished share leaves the button disabled, so each enable makes it usable again.
    if (shareButton) shareButton->SetState(UIButton::StateType::Normal);
    SharedUI::SetActive(FBIcon.get(), true);
    SharedUI::SetActive(FBIconGhost.get(), false);
    engine::GameObject* button = shareButton ? &shareButton->gameObject() : nullptr;
    PopupSteps::PlaceBesideButton(FBIcon.get(), button);
    PopupSteps::PlaceBesideButton(FBIconGhost.get(), button);
}

// Hidden and out of the stack is closed; hidden under another popup is not.
void UIRankFeedbackPopup::onDisable() {
    UIPopup::onDisable();
    const UIManager* ui = UIManager::Instance();
    UIRoot* root = UIRoot::Instance();
    // The page advances only if the root has asked for it through its flag; otherwise closing the
    // popup leaves the page as it is.
    if (ui && root && root->advanceToNextPage && !ui->IsPopupInStack(*this))
        engine::broadcast(root->gameObject(), "AdvanceToNextPage");
}

// The collect button has no reference of its own and is taken to be the parent of its label. The
// label must therefore stay a direct child of the button, or another object would be hidden and
// shown in its place.
engine::GameObject* UIRankFeedbackPopup::CollectButton() const {
    engine::Transform* parent = collectButtonText ? collectButtonText->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

// Serves both the reset on show and each step of the fade after collect; the sprite's other colour
// channels are kept.
void UIRankFeedbackPopup::setBonusAlpha(float alpha) {
    if (!bonusSprite) return;
    engine::render::Color color = bonusSprite->color();
    color.a = alpha;
    bonusSprite->setColor(color);
}

void UIRankFeedbackPopup::Signal_OnShow(UIPopup*) {
    // Without this reset a popup shown a second time would ignore its collect button.
    pressed = false;
    if (bonusSprite) {
        // Tweens from an earlier collect are stopped before the scale and alpha are reset, since a
        // running one would write over the reset values.
        engine::tween::tweens().stop(bonusSprite->gameObject());
        bonusSprite->transform().setLocalScale({1, 1, 1});
    }
    setBonusAlpha(1);
    // Collect hid this button, so it has to be brought back for the next showing.
    SharedUI::SetActive(CollectButton(), true);
    ShowBonus();
    ApplyText(collectButtonText);
    ApplyText(shareButtonText);
}

void UIRankFeedbackPopup::ShowBonus() {
    const DurvantConsumableBonusManager* bonuses = DurvantConsumableBonusManager::Instance();
    const auto* bonus = bonuses ? bonuses->IsConsumableBounsAvailable() : nullptr;
    // No bonus, None and OnlyDiamonds all lead to the normal view. The result is kept in a member
    // because collect needs it after the bonus has been taken.
    isBonusAvailable = bonus && bonus->type != ConsumableType::None && bonus->type != ConsumableType::OnlyDiamonds;
    SharedUI::SetActive(normalItem.get(), !isBonusAvailable);
    SharedUI::SetActive(bonusItem.get(), isBonusAvailable);
    if (!isBonusAvailable) return;
    SharedUI::SetText(bonusYouWinText.get(), "");
    // Other does not say what was unlocked, so the text comes from the rank ladder at the player's
    // current level.
    const std::string_view key =
        bonus->type == ConsumableType::Other ? FirstUnlockedAt(PlayerPersistentData::Instance().Level()) : BonusKey(bonus->type);
    std::string reward = key.empty() ? std::string() : SharedUI::Translate(key);
    // The amount goes in front only for packs with a positive quantity: a coins pack of 500 reads
    // as the number, a space and the pack's name, while a car reads as its name alone.
    if (IsPack(bonus->type) && bonus->quantity > 0) reward = SharedUI::FormatTextNumber(bonus->quantity) + " " + reward;
    SharedUI::SetText(bonusRewardText.get(), reward);
    if (bonusSprite) bonusSprite->sprite = bonuses->GetConsumableSprite(bonus->type);
}

// The level's reward reached the profile with the level itself: collect only shows it.
void UIRankFeedbackPopup::Signal_OnCollectRelease(UIButton*) {
    // Releases during the closing delay end here, so one showing takes the bonus once and starts
    // one CloseDelay.
    if (pressed) return;
    pressed = true;
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    SharedUI::SetActive(CollectButton(), false);
    if (bonusSprite) {
        using engine::tween::Ease;
        engine::GameObject& sprite = bonusSprite->gameObject();
        // The sprite grows to 1.6 times its size in half a second while the fade below takes 1.5
        // seconds, so it is at full size well before it has vanished.
        engine::tween::tweens().scale(sprite, {1.6f, 1.6f, 1.6f}, 0.5f).ease(Ease::OutBounce);
        // The fade goes on after this method returns, so it holds a Ref and tests it at each step
        // instead of keeping a bare pointer.
        engine::Ref<UIRankFeedbackPopup> self = this;
        engine::tween::tweens().value(sprite, 1, 0, 1.5f, [self](float alpha) {
            if (UIRankFeedbackPopup* popup = self.get()) popup->setBonusAlpha(alpha);
        }).ease(Ease::OutCirc);
    }
    DurvantConsumableBonusManager* bonuses = DurvantConsumableBonusManager::Instance();
    if (bonuses) bonuses->TakeConsumableBonusReward();
    float wait = kBonusCloseDelay;
    // The choice made in ShowBonus is used here, so it does not matter that the bonus was taken
    // just above.
    if (!isBonusAvailable) {
        wait = kDiamondsCloseDelay;
        const int diamonds = bonuses ? bonuses->GetDiamondsForLevelUp(PlayerPersistentData::Instance().Level()) : 0;
        if (UIExpAnimation* flyers = UIExpAnimation::OnUIRoot())
            flyers->ShowCreditedDiamondsAnimation(diamonds, diamond.get(), 5, 0);
    }
    // The wait leaves time for the animations, and each view has its own delay.
    startRoutine(CloseDelay(wait));
}

engine::Routine UIRankFeedbackPopup::CloseDelay(float seconds) {
    co_await engine::seconds(seconds);
    // The manager and the active page are looked up after the wait, because either may have
    // changed while it lasted.
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    if (UIPage* page = ui->ActivePage(); page && ui->ActivePageName() == "RewardPage")
        if (auto* reward = page->gameObject().getComponent<UIRewardPage>()) reward->SetWillRankUp(false);
    if (UIRoot* root = UIRoot::Instance()) root->PauseExperienceBarAnimation(false);
    // The frames of a routine stopped while it runs go once the pass is over: it finishes here.
    UIPage* page = ui->ActivePage();
    const auto* garage = page && ui->ActivePageName() == "GaragePage" ? page->gameObject().getComponent<UIGaragePage>() : nullptr;
    // The garage may have a popup of its own waiting. On another page, or with nothing waiting,
    // this popup just closes.
    if (garage && (garage->ShowParkingLotPopup() || garage->CanShowAdvicePopup())) {
        // When both popups are due, the parking lot's goes first.
        const char* next = garage->ShowParkingLotPopup() ? "ShowTierUnlockedPopup" : "ShowAdvicePopup";
        // This popup is popped before the garage gets the message; popping afterwards could remove
        // the newly opened popup instead.
        ui->PopPopup();
        engine::send(page->gameObject(), next);
    } else if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) {
        transitions->ClosePopup();
    } else {
        // Without a transition manager the popup is taken straight off the stack, so it still
        // closes.
        ui->PopPopup();
    }
    // The trigger comes after whichever branch closed the popup, so it applies to all of them.
    if (DurvantInterstitialsManager* interstitials = DurvantInterstitialsManager::Instance())
        interstitials->TriggerInterstitial(DurvantInterstitialsManager::TriggerPoint::LevelUp);
}

void UIRankFeedbackPopup::Signal_OnExit(UIPopup*) {
    // The fireworks belong to a separate object, so hiding the popup does not by itself clear
    // them.
    if (DurvantFireworks* fireworks = DurvantFireworks::Instance()) fireworks->ClearFireworks();
}

void UIRankFeedbackPopup::Signal_OnShareRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    engine::Ref<UIRankFeedbackPopup> self = this;
    // A login may come between the press and the message, so the callback checks that the popup
    // still exists.
    PopupSteps::ShareOrLogIn([self] {
        if (UIRankFeedbackPopup* popup = self.get()) popup->SendFBMessage();
    });
}

void UIRankFeedbackPopup::SendFBMessage() {
    std::string message = SharedUI::Translate("facebook_feed_share_rank");
    // The level is joined directly to the translated text, so a space between them has to be part
    // of the translation.
    message += std::to_string(PlayerPersistentData::Instance().Level());
    engine::logInfo("SHARE ON FACEBOOK PRESSED - ", message);
    engine::Ref<UIRankFeedbackPopup> self = this;
    PopupSteps::PostFeed(message, [self] {
        UIRankFeedbackPopup* popup = self.get();
        if (!popup) return;
        // When the post calls back, the button is disabled until the next enable.
        if (popup->shareButton) popup->shareButton->SetState(UIButton::StateType::Disabled);
        SharedUI::SetActive(popup->FBIcon.get(), true);
        SharedUI::SetActive(popup->FBIconGhost.get(), false);
    });
}

// The back key presses the collect button, so leaving this way collects as well.
void UIRankFeedbackPopup::OnBackButtonAction() { PopupSteps::Press(gameObject(), "content/CollectButton"); }
