/*
 * Declares a message popup whose text comes from its opener through SetPopupText and whose
 * handlers are reached by name.
 */
#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "ui/framework/UIPopup.h"

class UIButton;
class UITextField;

// "MsgPopup": a message its opener writes, with one OK ("content/ResumeButton").
class UIMsgPopup : public UIPopup {
public:
    using Base = UIPopup;

    // Messages find the two handlers by these strings, so a string may change only together with
    // the places that send it.
    static void describe(auto& c) {
        c.message("Signal_OnResumeButtonRelease", &UIMsgPopup::Signal_OnResumeButtonRelease);
        c.message("OnBackButtonAction", &UIMsgPopup::OnBackButtonAction);
        c.reference(&UIMsgPopup::descriptionText);
        c.reference(&UIMsgPopup::okButtonText);
    }

    // Scene data.
    engine::Ref<UITextField> descriptionText, okButtonText;

    void SetPopupText(const std::string& text);
    void Signal_OnResumeButtonRelease(UIButton* button);
    void OnBackButtonAction();

    void onEnable() override;
};
