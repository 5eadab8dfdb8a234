/*
 * Fills the rate prompt's four texts whenever it is enabled and handles its two buttons and the
 * back key. Both button handlers end by deactivating the object themselves, and back goes through
 * those buttons before it falls back to the cancel handler.
 */
#include "game/ui/popups/UIRatePopup.h"

#include <string>

#include "core/native/NativeCalls.h"
#include "game/ui/popups/GamePlayManager.h"
#include "game/ui/popups/PopupButtons.h"
#include "game/ui/popups/PopupSteps.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/settings/SettingsStore.h"

void UIRatePopup::onEnable() {
    PopupSteps::ShowKey(gameObject(), "content/popupTitle", "rate_title");
    PopupSteps::ShowKey(gameObject(), "content/popupTextField", "rate_text");
    PopupSteps::ShowKey(gameObject(), "content/OkButton/TextField", "rate_button");
    PopupSteps::ShowKey(gameObject(), "content/CancelButton/TextField", "later");
}

void UIRatePopup::Signal_OnOkRelease(UIButton*) {
    engine::logInfo("Rate");
    QRT::Tavrix::CallStatic("com.tavrix.Utils", "openURL", {std::string(kStorePage)});
    engine::SettingsStore& settings = engine::settings();
    // The mark is written and saved without looking at what the store call returned, so pressing
    // the button is what counts as rated.
    settings.setInt(GamePlayManager::kRatedKey, 1);
    settings.save();
    gameObject().setActive(false);
}

void UIRatePopup::Signal_OnCancelRelease(UIButton*) {
    engine::logInfo("Close");
    gameObject().setActive(false);
}

void UIRatePopup::OnBackButtonAction() {
    // Cancel is tried first, so back means "later" whenever that button can be pressed.
    if (PopupButtons::PressIfUsable(*this, "content/CancelButton")) return;
    if (PopupButtons::PressIfUsable(*this, "content/OkButton")) return;
    Signal_OnCancelRelease(nullptr);
}
