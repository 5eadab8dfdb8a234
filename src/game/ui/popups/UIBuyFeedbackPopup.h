#pragma once

#include <string>

#include "data/ProfileServices.h"
#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class UITextField;

// The bought-item popup (object "SingleButtonFeedbackPopup"): a purchase or an unlock announced
// with a title, a text, OK and a share button that posts the item as a feed story on the social
// network, at most once per showing.
class UIBuyFeedbackPopup : public UIPopup {
public:
    using Base = UIPopup;
    using ItemBought = ::ItemBought;

    static void describe(auto& c) {
        c.message("OnResizeDone", &UIBuyFeedbackPopup::OnResizeDone);
        c.message("Signal_OnResumeButtonRelease", &UIBuyFeedbackPopup::Signal_OnResumeButtonRelease);
        c.message("Signal_OnShareRelease", &UIBuyFeedbackPopup::Signal_OnShareRelease);
        c.message("OnBackButtonAction", &UIBuyFeedbackPopup::OnBackButtonAction);
        c.reference(&UIBuyFeedbackPopup::titleText);
        c.reference(&UIBuyFeedbackPopup::descriptionText);
        c.reference(&UIBuyFeedbackPopup::okButtonText);
        c.reference(&UIBuyFeedbackPopup::shareButtonText);
        c.reference(&UIBuyFeedbackPopup::FBIcon);
        c.reference(&UIBuyFeedbackPopup::FBIconGhost);
    }

    // Scene data.
    engine::Ref<UITextField> titleText, descriptionText, okButtonText, shareButtonText;
    engine::Ref<engine::GameObject> FBIcon, FBIconGhost;

    void SetBoughtItem(ItemBought item) { itemBougth = item; }
    void SetFeedItemName(const std::string& name) { feedItemName = name; }
    void SetPopupText(const std::string& title, const std::string& text);
    // The share button and its icon show or hide; OK is centred while they are hidden.
    void SetShareButtonVisibility(bool visible);
    // The story the share button posts for the item.
    std::string FeedMessage() const;

    void awake() override;
    void onEnable() override;

private:
    void OnResizeDone(UITextField* field);
    void Signal_OnResumeButtonRelease(UIButton* button);
    void Signal_OnShareRelease(UIButton* button);
    void OnBackButtonAction();
    void SendFBMessage();

    engine::Ref<UIButton> okButton, shareButton;
    ItemBought itemBougth = ItemBought::Other;
    std::string feedItemName;
    float defaultOkButtonXPos = 0;
};
