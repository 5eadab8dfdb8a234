/*
 * Relays two choices to the social manager and closes on the third. Every button goes through one
 * click helper, which looks the sound object up on first use and keeps it for later presses. Only
 * the close button pops the popup; the other two leave it open.
 */
#include "game/ui/popups/UIGameCenterPopup.h"

#include "game/online/DurvantSocial.h"
#include "game/ui/popups/PopupSteps.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"

void UIGameCenterPopup::onEnable() {
    Base::onEnable();
    PopupSteps::ShowKey(gameObject(), "content/LeaderboardButton/TextField", "ranking");
    PopupSteps::ShowKey(gameObject(), "content/AchievementsButton/TextField", "achievements");
    PopupSteps::ShowKey(gameObject(), "content/CloseButton/TextField", "close");
}

void UIGameCenterPopup::Click() {
    // An empty Ref is looked up again at the next press, so a sound object that was not there at
    // first is still picked up later.
    if (!interfaceSounds) interfaceSounds = SharedUI::InterfaceSounds();
    SharedUI::PlayClick(interfaceSounds.get());
}

void UIGameCenterPopup::Signal_OnLeaderboardRelease(UIButton*) {
    Click();
    engine::logInfo("LEADERBOARD: Signal_OnLeaderboardRelease");
    if (DurvantSocial* social = DurvantSocial::Instance()) social->ShowLeaderboards();
}

void UIGameCenterPopup::Signal_OnAchievementsRelease(UIButton*) {
    Click();
    engine::logInfo("ACHIEVEMENTS: Signal_OnAchievementsRelease");
    if (DurvantSocial* social = DurvantSocial::Instance()) social->ShowAchievements();
}

void UIGameCenterPopup::Signal_OnCloseRelease(UIButton*) {
    Click();
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
}
