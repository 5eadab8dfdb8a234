/*
 * Shows one received gift and pays it out when the player accepts. Initialize fills the popup for
 * a sender and rearms the accept button, so one popup object can serve several gifts in turn.
 * Accepting adds the fuel, refreshes the currency display, optionally returns a gift and then
 * reports the close to the notifications manager. The background fade is adjusted on enable and
 * put back on disable.
 */
#include "game/ui/popups/UIFBGiftPopup.h"

#include <algorithm>

#include "game/online/DurvantNotificationManager.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/SocialUILink.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UIFBGiftPopup::awake() {
    Base::awake();
    // Must run before Initialize: without the cached renderer, the sender's picture is skipped.
    friendPictureRenderer = SharedUI::ChildComponent<engine::render::SpriteRenderer>(gameObject(), "content/UserGroup/fb_user");
}

void UIFBGiftPopup::Initialize(const std::string& senderId, const std::string& friendName,
                               const engine::render::Sprite& picture, bool sendBack) {
    friendId = senderId;
    sendFuelBack = sendBack;
    accepted = false;
    SharedUI::SetText(tfTitle.get(), SharedUI::Translate("notification_popup_title"));
    std::string yellow = SharedUI::TrimStringAtMaxChars(friendName, kNameChars);
    yellow += ' ';
    yellow += SharedUI::Translate("notification_popup_text1");
    SharedUI::SetText(tfYellowText.get(), yellow);
    if (engine::render::SpriteRenderer* renderer = friendPictureRenderer.get()) {
        renderer->sprite = picture;
        if (SocialUILink* link = SocialUILink::Installed()) link->ScaleAvatarSpriteRenderer(*renderer);
    }
    if (icon) icon->gameObject().setActive(true);
    // Without a gift to return, the text is cleared so that nothing remains from an earlier gift.
    SharedUI::SetText(tfWhiteText.get(), sendBack ? SharedUI::Translate("notification_popup_text2") : std::string());
    SharedUI::SetText(tfAcceptButtonText.get(), SharedUI::Translate(sendBack ? "notification_popup_button"
                                                                                 : "notification_popup_button_accept"));
}

// On the start page the dark background fades to half; elsewhere over the full range.
void UIFBGiftPopup::onEnable() {
    Base::onEnable();
    const UIManager* ui = UIManager::Instance();
    if (ui && ui->ActivePageName() == "StartPage") SetBackgroundFade(0.5f, "alpha");
}

void UIFBGiftPopup::onDisable() {
    // Restores the full range, since the "StartPage" setting would otherwise carry over to the
    // next showing on another page.
    SetBackgroundFade(1, {});
    Base::onDisable();
}

void UIFBGiftPopup::SetBackgroundFade(float endPoint, const std::string& coordinate) {
    if (!blackAlphaBG) return;
    auto& records = blackAlphaBG->animations;
    // Touches the first two records at most; a shorter list is handled by the bound.
    for (std::size_t i = 0; i < std::min<std::size_t>(2, records.size()); ++i) {
        records[i].endPoint = endPoint;
        records[i].coordinateToMove = coordinate;
    }
}

// One gift, one unit: a second press while the popup closes takes nothing more.
void UIFBGiftPopup::Signal_OnAcceptGiftRelease(UIButton*) {
    if (accepted) return;
    accepted = true;
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    // With 7 units before the press, 8 are stored; the currency display is refreshed only
    // afterwards, so it can read the new amount.
    if (DurvantFuelManager* fuel = DurvantFuelManager::Instance()) fuel->SetFuel(fuel->Fuel() + 1);
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
    DurvantNotificationManager* notifications = DurvantNotificationManager::Instance();
    if (!notifications) return;
    // Comes before PopupClosed, which may open the next gift and overwrite friendId and
    // sendFuelBack.
    if (sendFuelBack) notifications->SendFuelGift(friendId);
    notifications->PopupClosed();
}
