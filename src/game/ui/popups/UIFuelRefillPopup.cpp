/*
 * Offers a rewarded video or the fuel shop to a player without fuel. The video button only starts
 * the video, with this popup's object passed along, and leaves the popup open. The shop button
 * starts a routine that swaps this popup for the shop once the screen animations have ended. A tap
 * outside and the back key just close.
 */
#include "game/ui/popups/UIFuelRefillPopup.h"

#include "game/ads/AdmobControl.h"
#include "game/ui/popups/PopupButtons.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UIFuelRefillPopup::onEnable() {
    SharedUI::SetText(title.get(), SharedUI::Translate("not_enough_fuel"));
    SharedUI::SetText(description1.get(), SharedUI::Translate("watch_video"));
    SharedUI::SetText(description2.get(), SharedUI::Translate("get_free_fuel"));
    SharedUI::SetText(description3.get(), SharedUI::Translate("or"));
    SharedUI::SetText(buttonText.get(), SharedUI::Translate("buy_fuel"));
    Base::onEnable();
}

// The fuel unit comes with the video's reward, which also closes this popup if still in front.
void UIFuelRefillPopup::Signal_OnWatchVideoRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (AdmobControl* ads = AdmobControl::s_Instance()) ads->ShowRewardVideo(AdmobControl::TypeRewardVideo::PlusFuel, &gameObject());
}

void UIFuelRefillPopup::Signal_OnGoToShopRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    // The routine is started on the root, not on this popup, because it pops the popup halfway and
    // still has steps to run.
    if (UIRoot* root = UIRoot::Instance()) root->startRoutine(GoToShop(), "FuelRefillGoToShop");
}

// Static, so it holds no pointer to the popup it closes. It waits frame by frame until no enter or
// exit animation is active, then pops before opening the shop, because a pop made afterwards would
// take the shop off instead.
engine::Routine UIFuelRefillPopup::GoToShop() {
    while (UIEnterExitAnimations::ActiveAnimationsCounter() > 0) co_await engine::nextFrame();
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
    if (UIRoot* root = UIRoot::Instance()) root->OpenCurrencyPopup(ShopPopupTypes::Fuel);
    if (AdmobControl* ads = AdmobControl::s_Instance()) ads->ShowInterstitial();
}

void UIFuelRefillPopup::Signal_OnTapOutside(UIButton*) { PopupButtons::Close(); }

void UIFuelRefillPopup::OnBackButtonAction() { PopupButtons::Close(); }
