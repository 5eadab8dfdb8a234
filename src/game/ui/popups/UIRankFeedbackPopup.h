#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

namespace engine::render {
class SpriteRenderer;
}
class UITextField;

// The level-up popup (object "RankFeedbackPopup"), opened with fireworks when the player reaches
// a new level. It shows the level and either the level-up diamonds or the level's bonus; collect
// (once per showing) flies the diamonds to the bar or takes the bonus, then closes; share posts
// the level on the social network. When the player continued from the reward page while it was
// open, its closing carries the page change out.
class UIRankFeedbackPopup : public UIPopup {
public:
    using Base = UIPopup;

    static constexpr float kBonusCloseDelay = 0.75f, kDiamondsCloseDelay = 0.4f;  // seconds of game time
    static constexpr int kFireworks = 25;

    static void describe(auto& c) {
        c.message("StartFireworks", &UIRankFeedbackPopup::StartFireworks);
        c.message("Signal_OnShow", &UIRankFeedbackPopup::Signal_OnShow);
        c.message("Signal_OnExit", &UIRankFeedbackPopup::Signal_OnExit);
        c.message("Signal_OnCollectRelease", &UIRankFeedbackPopup::Signal_OnCollectRelease);
        c.message("Signal_OnShareRelease", &UIRankFeedbackPopup::Signal_OnShareRelease);
        c.message("OnBackButtonAction", &UIRankFeedbackPopup::OnBackButtonAction);
        c.reference(&UIRankFeedbackPopup::bonusSprite);
        c.reference(&UIRankFeedbackPopup::numText);
        c.reference(&UIRankFeedbackPopup::youWinText);
        c.reference(&UIRankFeedbackPopup::greatText);
        c.reference(&UIRankFeedbackPopup::collectButtonText);
        c.reference(&UIRankFeedbackPopup::shareButtonText);
        c.reference(&UIRankFeedbackPopup::bonusYouWinText);
        c.reference(&UIRankFeedbackPopup::bonusRewardText);
        c.reference(&UIRankFeedbackPopup::diamond);
        c.reference(&UIRankFeedbackPopup::FBIcon);
        c.reference(&UIRankFeedbackPopup::FBIconGhost);
        c.reference(&UIRankFeedbackPopup::normalItem);
        c.reference(&UIRankFeedbackPopup::bonusItem);
    }

    // Scene data.
    engine::Ref<engine::render::SpriteRenderer> bonusSprite;
    engine::Ref<UITextField> numText, youWinText, greatText, collectButtonText, shareButtonText, bonusYouWinText,
        bonusRewardText;
    engine::Ref<engine::GameObject> diamond;  // where the diamond flyer starts
    engine::Ref<engine::GameObject> FBIcon, FBIconGhost, normalItem, bonusItem;

    // Title, description, the number (a decimal integer) shown with thousands groups, share shown.
    void SetText(const std::string& title, const std::string& description, const std::string& number, bool share);
    void ActivateSharedButton(bool shown);
    bool IsBonusAvailable() const { return isBonusAvailable; }
    bool Pressed() const { return pressed; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void StartFireworks();
    void Signal_OnShow(UIPopup* popup);
    void Signal_OnExit(UIPopup* popup);
    void Signal_OnCollectRelease(UIButton* button);
    void Signal_OnShareRelease(UIButton* button);
    void OnBackButtonAction();
    engine::Routine CloseDelay(float seconds);
    void ShowBonus();
    void SendFBMessage();
    void setBonusAlpha(float alpha);
    engine::GameObject* CollectButton() const;

    engine::Ref<UIButton> shareButton;
    bool pressed = false;
    bool isBonusAvailable = false;
};
