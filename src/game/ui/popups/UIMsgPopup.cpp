/*
 * Writes the OK label each time the popup is enabled, takes the message from the opener, and
 * closes by popping the stack; the back key goes through a press of the same OK button.
 */
#include "game/ui/popups/UIMsgPopup.h"

#include "game/ui/popups/PopupButtons.h"
#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UIMsgPopup::onEnable() {
    Base::onEnable();
    SharedUI::SetText(okButtonText.get(), SharedUI::Translate("ok"));
}

void UIMsgPopup::SetPopupText(const std::string& text) { SharedUI::SetText(descriptionText.get(), text); }

void UIMsgPopup::Signal_OnResumeButtonRelease(UIButton*) {
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (UIManager* ui = UIManager::Instance()) ui->PopPopup();
}

void UIMsgPopup::OnBackButtonAction() { PopupButtons::Press(*this, "content/ResumeButton"); }
