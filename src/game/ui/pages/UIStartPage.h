#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/EconomyRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/framework/UIButton.h"

class DurvantEnvironment;
class DurvantGameplay;
class TimedOfferwall;
class UIManager;
class UIPage;
class UIPageIndicators;
class UIScroller;
class UITextField;
class UITierItem;

// The first page after start-up, on the page object "StartPage": the location cards in a snapping
// scroller with page dots, the play flow and a row of buttons (spin wheel, rankings, options,
// friends, free coins, the free level-up, the shop panel). A new profile's first Play starts
// Europe's tutorial run at once, without the garage and without spending fuel; every later Play
// goes to the garage for the chosen location. Every page change goes through the transition
// manager: its exit step, a wait for the exit animations, the change, its page-changed step.
//
// Scene data: the objects below, the card template (a UITierItem), the scroller and its dots, and
// the bindings of the handlers to the buttons and of OnShow to the page's onEnter.
class UIStartPage : public engine::Component {
public:
    static constexpr int kLevelUpDiamonds = 15;  // a free level-up after the first one
    static constexpr const char* kFirstTimeGameStartKey = "ftgs_id_sp";
    static constexpr const char* kFirstTimePlayKey = "firstTimePlayAlphaVer";

    static void describe(auto& c) {
        c.message("OnShow", &UIStartPage::OnShow);
        c.message("Signal_OnPlayRelease", &UIStartPage::Signal_OnPlayRelease);
        c.message("OnSpacePressed", &UIStartPage::OnSpacePressed);
        c.message("PlayButtonReleased", &UIStartPage::PlayButtonReleased);
        c.message("ClickAreaReleased", &UIStartPage::ClickAreaReleased);
        c.message("BuyTierReleased", &UIStartPage::BuyTierReleased);
        c.message("Signal_OnSnapXChanged", &UIStartPage::Signal_OnSnapXChanged);
        c.message("LevelLoaded", &UIStartPage::LevelLoaded);
        c.message("Signal_OnSpinWheelRelease", &UIStartPage::Signal_OnSpinWheelRelease);
        c.message("Signal_OnHighscoresRelease", &UIStartPage::Signal_OnHighscoresRelease);
        c.message("Signal_OnOptionsRelease", &UIStartPage::Signal_OnOptionsRelease);
        c.message("Signal_OnInviteFBFriendsRelease", &UIStartPage::Signal_OnInviteFBFriendsRelease);
        c.message("Signal_OnFreeCoinsRelease", &UIStartPage::Signal_OnFreeCoinsRelease);
        c.message("Signal_OnMoreGamesRelease", &UIStartPage::Signal_OnMoreGamesRelease);
        c.message("Signal_OnFreeLevelUpRelease", &UIStartPage::Signal_OnFreeLevelUpRelease);
        c.message("Signal_OnShopBtnOn", &UIStartPage::Signal_OnShopBtnOn);
        c.message("Signal_OnShopBtnOff", &UIStartPage::Signal_OnShopBtnOff);
        c.message("UpdateFacebookButtonText", &UIStartPage::UpdateFacebookButtonText);
        c.message("HideLoadingPopup", &UIStartPage::HideLoadingPopup);
        c.message("Signal_OnFBLoginRelease", &UIStartPage::Signal_OnFBLoginRelease);
        c.message("RefreshSpinWheelButton", &UIStartPage::RefreshSpinWheelButton);
        c.message("RefreshVideoButton", &UIStartPage::RefreshVideoButton);
        c.message("UpdateNewsfeedButton", &UIStartPage::UpdateNewsfeedButton);
        c.routine("AnimationReset", &UIStartPage::AnimationReset);
        c.routine("StartPlayImmediatly", &UIStartPage::StartPlayImmediatly);
        c.reference(&UIStartPage::FreeCoinsItem);
        c.reference(&UIStartPage::NewsItem);
        c.reference(&UIStartPage::FacebookItem);
        c.reference(&UIStartPage::MoreGamesItemWeb);
        c.reference(&UIStartPage::HighScoresItemWeb);
        c.reference(&UIStartPage::HelpItemWeb);
        c.reference(&UIStartPage::topBar);
        c.reference(&UIStartPage::tavrixLogo);
        c.reference(&UIStartPage::FBFriendsButton);
        c.reference(&UIStartPage::tierScroller);
        c.reference(&UIStartPage::scrollerDots);
        c.reference(&UIStartPage::ShopPanelOn);
        c.reference(&UIStartPage::tierTemplate);
    }

    static UIStartPage* Instance() { return instance; }
    // The path of a location card's play button from the top of the scene.
    static std::string CardPlayPath(int tierIndex) {
        return "UIManager/UI/StartPage/CenterAnchor/TierScroller/offsetNode/Tier" + std::to_string(tierIndex) + "/PlayButton";
    }

    // Scene data.
    engine::Ref<engine::GameObject> FreeCoinsItem, NewsItem, FacebookItem;
    engine::Ref<engine::GameObject> MoreGamesItemWeb, HighScoresItemWeb, HelpItemWeb;  // hidden on every show
    engine::Ref<engine::GameObject> topBar, tavrixLogo;                                  // hidden when it starts
    engine::Ref<engine::GameObject> FBFriendsButton;  // "tfOptionsLabel", "Remaining", "Remaining/tfRemaining"
    engine::Ref<UIScroller> tierScroller;
    engine::Ref<UIPageIndicators> scrollerDots;
    engine::Ref<engine::GameObject> ShopPanelOn;
    engine::Ref<engine::GameObject> tierTemplate;  // a UITierItem, copied once per location
    // The publisher's developer page in the application store, opened by the more-games button.
    std::string moreGamesAddress = "market://search?q=pub:Durvant";
    // A line telling that the store page opened, shown for a moment after the press.
    engine::Ref<engine::GameObject> moreGamesNotice;
    static constexpr float kMoreGamesNoticeSeconds = 2.5f;

    int TiersCount() const { return tiersCount; }
    const std::vector<engine::Ref<UITierItem>>& Tiers() const { return tiers; }
    // The first Play of a new profile has loaded its level and waits to start the run.
    bool FirstRunStartPending() const { return firstRunStartPending; }

    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Cards.
    void InitTierScroller();
    void UpdateTierScroller();
    void Signal_OnSnapXChanged(UIScroller* scroller);
    void ClickAreaReleased(UIButton* button);
    void BuyTierReleased(UIButton* button);
    engine::Routine UnlockTierTask(int tierId, CurrencyType currency, int cost, UITierItem* tierItem);
    static void UnlockTierInternal(int tierId, CurrencyType currency, int cost, UITierItem& tierItem);

    // Play.
    engine::Routine Signal_OnPlayRelease(UIButton* button);
    engine::Routine PlayButtonReleased(UIButton* button);
    void OnSpacePressed();
    void LevelLoaded();
    engine::Routine StartPlayImmediatly();
    // A car model becomes the live player car (activate) or a display model.
    static void ActivatePlayer(engine::GameObject& playerRef, bool activate);

    // The page.
    void OnShow(UIPage* page);
    engine::Routine GoToNextPage(std::string nextPage, bool fadeOutBg, std::string prevPage);
    void UpdateFacebookButtonText(bool onlyRefreshText);
    // The social network's login; the login button then says so.
    void Signal_OnFBLoginRelease(UIButton* button);
    void ShowLoadingPopup();
    void HideLoadingPopup();
    void RefreshSpinWheelButton();
    void UpdateSpinWheelButton();
    void RefreshVideoButton(bool fromReturn);
    void UpdateNewsfeedButton();
    void SetNewsButtonState(UIButton::StateType state);

    // Buttons.
    void Signal_OnSpinWheelRelease(UIButton* button);
    void Signal_OnHighscoresRelease(UIButton* button);
    void Signal_OnOptionsRelease(UIButton* button);
    void Signal_OnInviteFBFriendsRelease(UIButton* button);
    void Signal_OnFreeCoinsRelease(UIButton* button);
    void Signal_OnMoreGamesRelease(UIButton* button);
    void Signal_OnFreeLevelUpRelease(UIButton* button);
    void Signal_OnShopBtnOn(UIButton* button);
    void Signal_OnShopBtnOff(UIButton* button);

private:
    engine::Routine AnimationReset();
    // Both play paths from the point where the location is chosen.
    engine::Routine PlayFrom(bool fromCard, int tierIndex);
    engine::Routine StartFirstRun();
    void FindManagers();
    void LabelChild(std::string_view path, std::string_view key);
    UITierItem* CardOf(const engine::GameObject* object) const;
    TimedOfferwall* LevelUpCountdown() const;
    void GrantOneLevel();
    void StartNextPage(std::string_view nextPage);

    static inline UIStartPage* instance = nullptr;
    float moreGamesNoticeLeft = 0;  // seconds of real time

    bool firstTime = true;
    bool firstRunStartPending = false;
    engine::Ref<engine::GameObject> interfaceSounds;
    engine::Ref<DurvantGameplay> gameplayManager;
    engine::Ref<DurvantEnvironment> environmentManager;
    engine::Ref<UIManager> uiManager;
    engine::Ref<UITextField> tfLogin;
    engine::Ref<engine::GameObject> newsBadge;
    engine::Ref<UITextField> newsIconText, newsIconStroke;
    int tiersCount = 4;
    std::vector<engine::Ref<UITierItem>> tiers;
};
