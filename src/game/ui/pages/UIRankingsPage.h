#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/online/QxSocialApiUtils.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "ui/framework/UIPage.h"

class UIButton;
class UIScroller;
class UIToggleButton;

// The rankings page ("RankingsPage"): the leaderboard rows of one location, with location icons
// to switch and area and period filters. Every entry, location or filter change asks the social
// back end (with location, area and period) and the leaderboard wrapper (with the location); the
// rows always come from the wrapper's list. Each answer is tied to the request that asked for it:
// an answer to an older request, or one that arrives once the page is left, changes nothing.
class UIRankingsPage : public UIPage {
public:
    using Base = UIPage;
    using ScoreData = QxSocialApiUtils::ScoreData;

    static constexpr int kLocations = 4;
    static constexpr int kNameChars = 24;  // a longer name shows its first 24 characters and "..."
    static constexpr std::string_view kLoadingPopup = "LoadingPopup";

    static void describe(auto& c) {
        c.message("Signal_OnEnter", &UIRankingsPage::Signal_OnEnter);
        c.message("Signal_OnExit", &UIRankingsPage::Signal_OnExit);
        c.message("Signal_OnFriendsRankRelease", &UIRankingsPage::Signal_OnFriendsRankRelease);
        c.message("Signal_OnCountryRankRelease", &UIRankingsPage::Signal_OnCountryRankRelease);
        c.message("Signal_OnGlobalRankRelease", &UIRankingsPage::Signal_OnGlobalRankRelease);
        c.message("Signal_OnAllTimeRankRelease", &UIRankingsPage::Signal_OnAllTimeRankRelease);
        c.message("Signal_OnMonthlyRankRelease", &UIRankingsPage::Signal_OnMonthlyRankRelease);
        c.message("Signal_OnWeeklyRankRelease", &UIRankingsPage::Signal_OnWeeklyRankRelease);
        c.message("Signal_OnChangeAreaButton", &UIRankingsPage::Signal_OnChangeAreaButton);
        c.message("Signal_OnChangeDataButton", &UIRankingsPage::Signal_OnChangeDataButton);
        c.message("OnLocationReleased", &UIRankingsPage::OnLocationReleased);
        c.message("OnBackButtonAction", &UIRankingsPage::OnBackButtonAction);
        c.message("ResetPageBeforeFriendsPopup", &UIRankingsPage::ResetPageBeforeFriendsPopup);
    }

    // The location the page opens on (0 Europe, 1 Asia, 2 NY, 3 USA), set by the garage's choice.
    static inline int RankingsPageWorldId = 0;

    // Scene data.
    std::array<engine::Ref<engine::GameObject>, kLocations> locationIcons;
    engine::Ref<engine::GameObject> scrollerElement;  // the row template
    engine::Ref<UIToggleButton> ToggleArea;
    std::array<engine::Ref<engine::GameObject>, kLocations> comingSoonObjects;
    engine::Ref<engine::GameObject> loginPanel, scrollerMask;
    engine::render::Sprite defaultUserPicture;
    float rowSpacing = 0.822f;  // between the rows, downward

    int CurrentLocation() const { return currentLocation; }
    QxSocialApiUtils::ScoreFilter CurrentScoreFilter() const { return currentScoreFilter; }
    QxSocialApiUtils::ScoreType CurrentScoreType() const { return currentScoreType; }
    const std::vector<engine::Ref<engine::GameObject>>& RankElements() const { return rankElements; }

    void Signal_OnEnter();
    void Signal_OnExit();
    void Signal_OnFriendsRankRelease(UIButton* button);
    void Signal_OnCountryRankRelease(UIButton* button);
    void Signal_OnGlobalRankRelease(UIButton* button);
    void Signal_OnAllTimeRankRelease(UIButton* button);
    void Signal_OnMonthlyRankRelease(UIButton* button);
    void Signal_OnWeeklyRankRelease(UIButton* button);
    void Signal_OnChangeAreaButton(UIButton* button);
    void Signal_OnChangeDataButton(UIButton* button);
    void OnLocationReleased(int location);
    void OnBackButtonAction();
    // The back end's rankings answer with the levels it fetched by user id: its rows carry none
    // (level 1), so a row shows its owner's fetched level where there is one.
    void OnRankingsAvailable(const std::map<std::string, int>& levels);
    void ResetPageBeforeFriendsPopup();
    void SetScoreTypeAndFilterToDefault();

    void awake() override;
    void start() override;
    void onEnable() override;

private:
    void RequestScores();
    void OnLeaderboardAnswer(std::uint64_t request);
    void RebuildRows(const std::map<std::string, int>& levels = {});
    void InitScroller(std::size_t count);
    void DestroyScroller();
    void SetRankingDataForElement(engine::GameObject& row, const ScoreData& data, int level);
    void ResetIcons();
    void ShowComingSoonMarkers();
    void Choose(QxSocialApiUtils::ScoreFilter filter, const char* logLine);
    void Choose(QxSocialApiUtils::ScoreType type, const char* logLine);
    void ChooseToggleButtons();
    static void ChangeButtonColor(UIButton* button, bool chosen);
    bool ShownNow() const;
    void RemoveLoadingPopup();

    engine::Ref<engine::GameObject> sounds;
    engine::Ref<UIScroller> scroller;
    engine::Ref<UIToggleButton> toggleData;
    int currentLocation = 0;
    QxSocialApiUtils::ScoreFilter currentScoreFilter = QxSocialApiUtils::ScoreFilter::Friends;
    QxSocialApiUtils::ScoreType currentScoreType = QxSocialApiUtils::ScoreType::Weekly;
    std::vector<engine::Ref<engine::GameObject>> rankElements;
    std::uint64_t currentRequest = 0;  // the request whose answers the page takes
    bool awakeDone = false;
};
