#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "BackEndLogins.h"
#include "BootedRun.h"
#include "HeldLocalAds.h"
#include "LogCapture.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/DurvantSessionsManager.h"
#include "data/PlayerPersistentData.h"
#include "game/online/DurvantFBLoginPopupManager.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/HttpQxSocialApiImplementation.h"
#include "game/online/QxSocialApiManager.h"
#include "game/progression/DurvantConsumableBonusManager.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/progression/DurvantRankManager.h"
#include "game/progression/DurvantRunProgress.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/ui/pages/UIRankElements.h"
#include "game/ui/pages/UIRankScroller.h"
#include "game/ui/pages/UIRewardBar.h"
#include "game/ui/pages/UIRewardPage.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UINineSlice.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UILevelBar.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "game/ads/DurvantInterstitialsManager.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/ServicePolling.h"
#include "platform/services/SocialNetwork.h"
#include "platform/web/CurrentWebClient.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr int kSecondStepFrames = 60 * 7;  // the first step's five seconds and the bar's slide

// The booted game's race ended for good, on the reward page.
class RewardPage : public booted_run::BootedRun {
protected:
    void EndRun(int coins) {
        frames(120);  // some metres to pay experience for
        Gameplay().SetCoinsCollected(coins);
        RunOutOfTime();
        for (int skip = 0; skip < 5; ++skip) Popup().SkipPopup();
        ASSERT_EQ(ActivePage(), "RewardPage");
    }
    UIRewardPage& Page() { return *engine.find<UIRewardPage>(); }
    UIRankScroller& Ladder() { return *Page().rankPanel; }
    const DurvantRunProgress& Run() { return *engine.find<DurvantRunProgress>(); }
    void ToSecondStep() {
        ASSERT_TRUE(StepUntil([] { return !UIRewardPage::firstStep; }, kSecondStepFrames));
        frames(30);
    }
    void PressBar(std::string_view button) { Press("UIManager/UI/RewarBottomBar/" + std::string(button)); }
    // Whether the middle of the figures' panel is on the screen.
    static bool FiguresOnScreen() {
        engine::Transform* figures = UIRoot::Instance()->transform().find("RewardPage/CenterScreenAnchor/AnimAnchor");
        if (!figures || !figures->gameObject().activeInHierarchy()) return false;
        const engine::render::Camera& camera = *UIManager::Instance()->UICamera();
        const engine::Vec3 pixel = camera.worldToScreenPoint(figures->position());
        return pixel.x >= 0 && pixel.y >= 0 && pixel.x < static_cast<float>(camera.pixelWidth()) &&
               pixel.y < static_cast<float>(camera.pixelHeight());
    }
};

// The run's coins and experience are in the profile, and stored, before the page has shown a
// frame; leaving at once loses nothing, and the count-up adds nothing.
TEST_F(RewardPage, TheRunIsCreditedWhenItEndsAndThePageOnlyShowsIt) {
    Profile().SetCoins(100);
    const int experienceBefore = Profile().Experience();
    EndRun(2659);
    EXPECT_EQ(Run().LastRunCoins(), 2659);
    ASSERT_GT(Run().LastRunExperience(), 0);
    const int experience = experienceBefore + Run().LastRunExperience();
    EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("coins"), 2759);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("pep"), experience);
    EXPECT_EQ(Page().RunCoins(), 2659);
    EXPECT_EQ(Page().RunExperience(), Run().LastRunExperience());

    frames(60 * 4);  // the figures and the level bar count up
    EXPECT_EQ(TextAt("RewardPage/CenterScreenAnchor/AnimAnchor/Coins/ValueTextField"), "2,659");
    EXPECT_EQ(TextAt("CurrencyBar/CoinsItem/ValueTextField"), "2,759");
    EXPECT_FLOAT_EQ(Profile().Coins(), 2759);
    EXPECT_EQ(Profile().Experience(), experience);

    Tap(engine::Key::Escape);  // the back key acts as Play in the first step too
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 120));
    EXPECT_FLOAT_EQ(Profile().Coins(), 2759);
    EXPECT_EQ(Profile().Experience(), experience);
    EXPECT_FALSE(UIRewardPage::alreadyEntered);
}

// Risen, the rank ladder stands below the figures' panel, not over its bottom edge.
TEST_F(RewardPage, TheLadderStandsClearOfTheFiguresPanel) {
    EndRun(10);
    frames(60);
    const engine::Transform& page = *UIRoot::Instance()->transform().find("RewardPage");
    const engine::Aabb panel =
        page.find("CenterScreenAnchor/AnimAnchor/Panel")->gameObject().getComponent<engine::render::Renderer>()->worldBounds();
    float ladderTop = -1e9f;
    const auto& backdrop = *page.find("CenterScreenAnchor/RankPanel/bg")->gameObject().getComponent<UINineSlice>();
    for (int piece = 0; piece < 9; ++piece)
        if (const engine::render::SpriteRenderer* drawn = backdrop.SliceRenderer(piece); drawn && drawn->isActiveAndEnabled())
            ladderTop = std::max(ladderTop, drawn->worldBounds().max.y);
    ASSERT_GT(ladderTop, -1e8f) << "the ladder draws no backdrop";
    EXPECT_LE(ladderTop, panel.min.y) << "the ladder lies " << (ladderTop - panel.min.y) * 320 << " px over the panel";
}

// A new player's first failed run brings the advice to upgrade in front of the page; a tap on its
// button continues to the garage with the run credited.
TEST_F(RewardPage, TheFirstFailedRunAdvisesAnUpgradeAndItsButtonGoesOnToTheGarage) {
    engine::settings().deleteKey(UIRewardPage::skipMissionCounterID);
    UIRewardPage::skipMissionCounter = -1;
    EndRun(40);
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SkipMissionPopup"; }, 60));
    EXPECT_TRUE(Shown("SkipMissionPopup/content/step1"));
    EXPECT_FALSE(Shown("SkipMissionPopup/content/step2"));
    const float coins = Profile().Coins();
    const int distance = Page().RunDistance();
    ASSERT_GT(distance, 0);
    TapButton("UIManager/UI/SkipMissionPopup/content/step1/OkButton");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 240));
    EXPECT_FLOAT_EQ(Profile().Coins(), coins);
    EXPECT_EQ(Profile().GetBestMeters(), distance);
    EXPECT_EQ(engine::settings().getInt(UIRewardPage::skipMissionCounterID, -1), 0);
}

// A record slides the "NEW RECORD!" label into the figures' panel, its letters with it; without a
// record it stays off the screen.
class RecordLabel : public RewardPage {
protected:
    // How far right of the figures the label's letters are drawn once the page has played.
    float DrawnOffsetAfterARunWithBest(int best) {
        Profile().SetBestMeters(best);
        EndRun(0);
        frames(60 * 3);
        engine::GameObject* label = engine::findObject("UIManager/UI/RewardPage/CenterScreenAnchor/AnimAnchor/Meters/NewRecord");
        EXPECT_NE(label, nullptr);
        if (!label) return 0;
        const UITextField& field = *label->getComponent<UITextField>();
        EXPECT_EQ(field.text, SharedUI::Translate("new_record"));
        return field.TextMesh()->transform().position().x - label->transform().parent()->position().x;
    }
};

TEST_F(RecordLabel, ARecordSlidesItIntoThePanel) { EXPECT_NEAR(DrawnOffsetAfterARunWithBest(0), 0, 0.8f); }

TEST_F(RecordLabel, WithoutARecordItStaysOffTheScreen) { EXPECT_LT(DrawnOffsetAfterARunWithBest(100000), -3); }

// The first return to the garage sets up the daily bonus: this player took today's already.
TEST_F(RewardPage, LeftInItsFirstFrameThePageLeavesTheCreditAsItIs) {
    using Bonus = DurvantDailyBonusManager;
    EncryptedPlayerPrefs::SetUtcDate(Bonus::kLastDayKey, DurvantSessionsManager::Instance()->GetCurrentSessionBegin());
    EncryptedPlayerPrefs::SetInt(Bonus::kCounterKey, 1);
    EncryptedPlayerPrefs::SetInt(Bonus::kDayPaidKey, 1);
    Profile().SetCoins(0);
    EndRun(37);
    Tap(engine::Key::Escape);
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 120));
    frames(120);
    EXPECT_FLOAT_EQ(Profile().Coins(), 37);
    EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("coins"), 37);
    // The garage handled the return as the first logged-out visit, and the arrival is used up.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(DurvantFBLoginPopupManager::kFirstTimeEnteredKey), 1);
    EXPECT_FALSE(DurvantFBLoginPopupManager::Instance()->justEnteredInGarage);
}

// A mission done in the run is paid when the run ends, in place of the distance's experience and
// stored before the page's first frame; the page's mission panel shows the result and pays
// nothing more, and leaving refills the location's slot.
TEST_F(RewardPage, ADoneMissionIsPaidWhenTheRunEndsAndItsPanelOnlyShowsIt) {
    DurvantSingleRunMissions& missions = *DurvantSingleRunMissions::Instance();
    Missions::DriverMission& mission = *missions.CurrentTierMission();
    const std::string id = mission.id;
    mission.SetDone(true);
    missions.NotifyMissionDone(mission);
    const int reward = mission.Reward().ExpForMission();
    ASSERT_GT(reward, 0);
    const int experienceBefore = Profile().Experience(), diamondsBefore = Profile().Diamonds();
    EndRun(10);
    EXPECT_EQ(Run().LastRunExperience(), 0) << "the mission's reward replaces the distance's";
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("pep"), experienceBefore + reward);
    EXPECT_TRUE(mission.RewardTaken());
    const int diamonds = Profile().Diamonds();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("diamonds"), diamonds);
    EXPECT_TRUE(diamonds == diamondsBefore || mission.DiamondRewardActive()) << "diamonds only for a special mission";

    frames(60 * 5);  // the figures, then the panel's reward animation
    const std::string panel = "RewardPage/CenterScreenAnchor/MissionRewardPanel/";
    EXPECT_EQ(TextAt(panel + "Description"), "MISSION COMPLETED!");
    EXPECT_EQ(TextAt(panel + "Title"), mission.description);
    EXPECT_EQ(Profile().Experience(), experienceBefore + reward);
    EXPECT_EQ(Profile().Diamonds(), diamonds);
    EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("coins"), Profile().Coins());

    Tap(engine::Key::Escape);
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 120));
    EXPECT_NE(missions.CurrentTierMission()->id, id) << "the slot has a new mission";
    EXPECT_EQ(Profile().Experience(), experienceBefore + reward);
}

// The first step shows the figures, the mission's result and the ladder; 2 s after the mission
// panel's reward step (or five seconds, or at a tap on the ladder), the ladder gives way to the
// bar with its labelled buttons.
TEST_F(RewardPage, TheLadderGivesWayToTheBarAfterTheMissionsResult) {
    EndRun(10);
    frames(2);
    EXPECT_TRUE(UIRewardPage::firstStep);
    EXPECT_TRUE(Shown("RewardPage/CenterScreenAnchor/RankPanel"));
    EXPECT_FALSE(Shown("RewarBottomBar"));
    frames(60);
    EXPECT_TRUE(UIRewardPage::firstStep);  // the figures still count
    ASSERT_TRUE(StepUntil([] { return !UIRewardPage::firstStep; }, 60 * 4)) << "no second step within five seconds";
    EXPECT_EQ(TextAt("RewardPage/CenterScreenAnchor/MissionRewardPanel/Description"), "MISSION FAILED");
    const auto field = [this](const char* name) {
        return engine.findObject(std::string("UIManager/UI/RewardPage/CenterScreenAnchor/MissionRewardPanel/ProgressLine/Progress/") + name)
            ->getComponent<UITextField>();
    };
    const UITextField *goal = field("Goal"), *postfix = field("Postfix");
    EXPECT_GT(postfix->transform().localPosition().x, goal->transform().localPosition().x + goal->GetTextBounds().width)
        << "the closing bracket stands over the goal";
    ToSecondStep();
    EXPECT_FALSE(Shown("RewardPage/CenterScreenAnchor/RankPanel"));
    EXPECT_TRUE(Shown("RewarBottomBar/BottomRightAnchor/PlayButton/normal"));
    EXPECT_EQ(TextAt("RewarBottomBar/BottomRightAnchor/PlayButton/TextField"), "PLAY");
    for (const char* label : {"BottomLeftAnchor/HallButton/text", "BottomLeftAnchor/SpinWheelButton/text",
                              "BottomLeftAnchor/btRankings/tfLabel"}) {
        EXPECT_FALSE(TextAt(std::string("RewarBottomBar/") + label).empty()) << label;
        EXPECT_TRUE(Shown(std::string("RewarBottomBar/") + label)) << label;
    }
    EXPECT_EQ(Ladder().tapTimer, -1);
}

TEST_F(RewardPage, ATapOnTheLadderStartsTheSecondStepAtOnce) {
    EndRun(10);
    frames(30);
    Press("UIManager/UI/RewardPage/CenterScreenAnchor/RankPanel/TapButton");
    EXPECT_FALSE(UIRewardPage::firstStep);
    EXPECT_TRUE(Shown("RewarBottomBar"));
    frames(30);
    EXPECT_FALSE(Shown("RewardPage/CenterScreenAnchor/RankPanel"));
}

// The rankings button keeps the visit: back from there the figures show at once in plain digits
// and nothing plays again. The garage button ends the visit.
TEST_F(RewardPage, TheBarsButtonsLeadToTheRankingsTheWheelAndTheGarage) {
    EndRun(1234);
    const float coins = Profile().Coins();
    ToSecondStep();
    PressBar("BottomLeftAnchor/SpinWheelButton");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "WheelPopup"; }, 120));
    EXPECT_EQ(ActivePage(), "RewardPage");
    UIManager::Instance()->PopPopup();
    frames(30);

    // The wheel was popped directly, so the bottom bar did not slide back in.
    InvokeReleaseSignal("UIManager/UI/RewarBottomBar/BottomLeftAnchor/btRankings");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "RankingsPage"; }, 120));
    EXPECT_EQ(UIRoot::Instance()->lastPageShown, "RewardPage");
    Press("UIManager/UI/TopLeftObjects/btHome");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "RewardPage"; }, 120));
    frames(2);
    EXPECT_TRUE(StepUntil(FiguresOnScreen, 60));
    EXPECT_EQ(TextAt("RewardPage/CenterScreenAnchor/AnimAnchor/Coins/ValueTextField"), "1234");
    EXPECT_EQ(TextAt("RewardPage/CenterScreenAnchor/AnimAnchor/Meters/ValueTextField"), std::to_string(Page().RunDistance()));
    EXPECT_FALSE(Shown("RewardPage/CenterScreenAnchor/RankPanel"));
    EXPECT_FLOAT_EQ(Profile().Coins(), coins);

    PressBar("BottomLeftAnchor/HallButton");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 120));
    EXPECT_FALSE(UIRewardPage::alreadyEntered);
}

TEST_F(RewardPage, TheSpinBadgeShowsTheExtraSpins) {
    EndRun(10);
    ToSecondStep();
    UIRewardBar& bar = *engine.find<UIRewardBar>();
    for (const int spins : {0, 3}) {
        Profile().SetExtraSpin(spins);
        bar.RefreshSpinWheelButton();
        EXPECT_EQ(Shown("RewarBottomBar/BottomLeftAnchor/SpinWheelButton/Remaining"), spins > 0) << spins;
    }
    EXPECT_EQ(TextAt("RewarBottomBar/BottomLeftAnchor/SpinWheelButton/Remaining/tfRemaining"), "3");
}

// The ladder of the rank bar popup, built at the stored rank.
class RankLadder : public content_testing::BootedRace {
protected:
    void SetRank(int level, float progress) {
        PlayerPersistentData& profile = PlayerPersistentData::Instance();
        while (profile.Level() < level) profile.UpdateExperiencePoints(profile.NextExperienceLevelThreshold() - profile.Experience(), false);
        profile.SetExperience(static_cast<int>(progress * static_cast<float>(profile.NextExperienceLevelThreshold())));
    }
    UIRankScroller& Ladder() const {
        return *UIManager::Instance()->GetPopup("RankBarPopup")->gameObject().getComponentInChildren<UIRankScroller>(true);
    }
    template <class Element>
    int Count() const {
        int count = 0;
        for (const auto& item : Ladder().Items()) count += item && item->getComponent<Element>() ? 1 : 0;
        return count;
    }
    // The content x of an element, in levels from the ladder's start.
    float Levels(const engine::GameObject& element) const {
        return element.transform().localPosition().x / Ladder().DeltaXPosition();
    }
};

// Rank 12.40 of 60: cells for levels 13 to 60, the marker 0.4 levels in; a level with a marker
// shows neither its level nor its diamonds in its cell.
TEST_F(RankLadder, TheLadderShowsTheLevelsAheadAndTheMarkersAtTheirLevels) {
    SetRank(12, 0.4f);
    Ladder().InitRankScroller(true);
    EXPECT_EQ(Count<UIRankElement>(), 60 - 12);
    EXPECT_EQ(Count<UIRankPlayer>(), 1);
    ASSERT_NE(Ladder().PlayerElement(), nullptr);
    EXPECT_NEAR(Levels(*Ladder().PlayerElement()), 0.4f, 1e-3f);
    int markers = 0;
    for (const auto& item : Ladder().Items()) {
        const auto* bonus = item ? item->getComponent<UIRankBonus>() : nullptr;
        const auto* locked = item ? item->getComponent<UIRankUnlockable>() : nullptr;
        if (!bonus && !locked) continue;
        ++markers;
        const std::string level = (bonus ? bonus->levelTextfield : locked->levelTextfield)->text;
        EXPECT_NEAR(Levels(*item), std::stof(level) - 12, 1e-3f) << level;
        EXPECT_GT(std::stoi(level), 12);
        EXPECT_LE(std::stoi(level), 60);
        for (const auto& other : Ladder().Items()) {
            const auto* cell = other ? other->getComponent<UIRankElement>() : nullptr;
            if (cell && cell->levelTextfield->text == level) {
                EXPECT_FALSE(cell->diamondIcon->activeSelf()) << level;
                EXPECT_FALSE(cell->levelTextfield->transform().parent()->gameObject().activeSelf()) << level;
            }
        }
    }
    EXPECT_GT(markers, 0);
    for (const ConsumableBonus& bonus : DurvantConsumableBonusManager::Instance()->GetConsumableBonusList()) {
        if (bonus.level <= 12 || (bonus.type != ConsumableType::Car && bonus.type != ConsumableType::OnlyDiamonds)) continue;
        for (const auto& item : Ladder().Items()) {
            const auto* shown = item ? item->getComponent<UIRankBonus>() : nullptr;
            if (shown) {
                EXPECT_NE(shown->levelTextfield->text, std::to_string(bonus.level));
            }
        }
    }

    Ladder().InitRankScroller(true);  // built again: each item once
    EXPECT_EQ(Count<UIRankElement>(), 60 - 12);
    EXPECT_EQ(Count<UIRankPlayer>(), 1);
}

// Each unlock on the ladder shows its own picture: a location's badge, a car, a special vehicle.
TEST_F(RankLadder, EachUnlockShowsAPictureOfWhatUnlocks) {
    const std::vector<DurvantRankManager::Unlockable>& unlocks = DurvantRankManager::Instance()->UnlockableItems();
    ASSERT_FALSE(unlocks.empty());
    bool location = false, car = false, special = false;
    for (const auto& unlock : unlocks) {
        EXPECT_NE(unlock.sprite.texture, nullptr) << unlock.rankLevel;
        location = location || unlock.category == DurvantRankManager::UnlockableType::Tier;
        car = car || unlock.category == DurvantRankManager::UnlockableType::Car;
        special = special || unlock.category == DurvantRankManager::UnlockableType::SpecialVehicle;
    }
    EXPECT_TRUE(location && car && special);
    SetRank(1, 0);
    Ladder().InitRankScroller(true);
    for (const auto& item : Ladder().Items())
        if (const auto* locked = item ? item->getComponent<UIRankUnlockable>() : nullptr) {
            EXPECT_NE(locked->icon->sprite.texture, nullptr);
        }
}

TEST_F(RankLadder, AtTheTopLevelThePlayersMarkerStandsAlone) {
    SetRank(60, 0);
    Ladder().InitRankScroller(true);
    EXPECT_EQ(Ladder().Items().size(), 1u);
    EXPECT_EQ(Count<UIRankPlayer>(), 1);
}

// The level bar opens the popup with its ladder; a tap that does not move closes it.
TEST_F(RankLadder, TheLevelBarOpensTheRankBarPopup) {
    UIRoot::Instance()->transform().find("TopLeftObjects/LevelBar")->gameObject().getComponent<UILevelBar>()->Signal_OnLevelBarClicked(nullptr);
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "RankBarPopup"; }, 60));
    EXPECT_EQ(Count<UIRankPlayer>(), 1);
    frames(30);
    Ladder().Signal_OnTapPress(nullptr);
    Ladder().Signal_OnTapScrollBar(nullptr);
    ASSERT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 60));
}

// The social network's stand-in, scripted with a player who logs in when asked, answers on the
// service poll each frame, as in the game program; the manager initialises over it.
class SocialLoginOnPages : public RewardPage {
protected:
    void SetUp() override {
        RewardPage::SetUp();
        engine.addSystem(services);
        network_ = &InstallScriptedSocialNetwork();
        DurvantFacebookManager::Instance()->InitFacebook();
        ASSERT_TRUE(StepUntil([] { return DurvantFacebookManager::Instance()->IsInitialized(); }, 600));
    }
    void TearDown() override {
        engine.removeSystem(services);
        engine::services::installSocialNetwork(nullptr);
        RewardPage::TearDown();
    }

    engine::services::ServicePolling services;
    engine::services::LocalSocialNetwork* network_ = nullptr;
};

// Logged out, the page's social login logs in behind the loading popup; logged in, a share posts
// the run's distance on the feed.
TEST_F(SocialLoginOnPages, ItsSocialLoginLogsInAndAShareThenPostsTheDistance) {
    EndRun(10);
    testing_support::LogCapture log;
    UIButton* none = nullptr;  // as the login popups send it
    engine::send(Page().gameObject(), "Signal_OnFBLoginRelease", none);
    EXPECT_TRUE(UIManager::Instance()->IsPopupInStack("LoadingPopup"));
    ASSERT_TRUE(StepUntil([] { return !UIManager::Instance()->IsPopupInStack("LoadingPopup"); }, 300));
    EXPECT_TRUE(network_->isLoggedIn());

    engine::send(Page().gameObject(), "Signal_SendFBMessage", none);
    ASSERT_TRUE(StepUntil([&] { return log.contains("Local social network: feed post"); }, 120));
    EXPECT_TRUE(log.contains("SHARE ON FACEBOOK PRESSED - "));
}

// The share button in the figures' panel: a tap while logged in posts the distance, then the
// button is disabled and its mark greyed.
TEST_F(SocialLoginOnPages, ATapOnTheShareButtonPostsTheDistanceAndGreysTheButton) {
    EndRun(10);
    UIButton* none = nullptr;
    engine::send(Page().gameObject(), "Signal_OnFBLoginRelease", none);
    ASSERT_TRUE(StepUntil([&] { return network_->isLoggedIn() && !UIManager::Instance()->IsPopupInStack("LoadingPopup"); }, 300));
    frames(30);  // the page's slide-in
    constexpr const char* kShare = "UIManager/UI/RewardPage/CenterScreenAnchor/AnimAnchor/ShareButton";
    engine::GameObject* shareObject = engine.findObject(kShare);
    ASSERT_NE(shareObject, nullptr);
    UIButton& share = *shareObject->getComponent<UIButton>();
    EXPECT_EQ(SharedUI::ChildComponent<UITextField>(share.gameObject(), "tfTextfield")->text, SharedUI::Translate("share"));
    ASSERT_TRUE(Page().FBIcon->activeInHierarchy());
    testing_support::LogCapture log;
    TapButton(kShare);
    ASSERT_TRUE(StepUntil([&] { return log.contains("Local social network: feed post"); }, 120));
    std::string shared = "SHARE ON FACEBOOK PRESSED - ";
    shared += SharedUI::Translate("facebook_feed_distance");
    EXPECT_TRUE(log.contains(shared));
    ASSERT_TRUE(StepUntil([&] { return share.State() == UIButton::StateType::Disabled; }, 60));
    EXPECT_FALSE(Page().FBIcon->activeSelf());
    EXPECT_TRUE(Page().FBIconGhost->activeSelf());
}

// The login popup hands its login to the page in front, and the garage and the start page log in.
TEST_F(SocialLoginOnPages, TheLoginPopupsLoginLogsInOnTheGarageAndTheStartPage) {
    EndRun(10);
    UIManager& ui = *UIManager::Instance();
    for (const char* page : {"GaragePage", "StartPage"}) {
        network_->logout();
        ui.GoToPage(page);
        frames(2);
        ui.PushPopup("FacebookLoginPopup", true);
        frames(2);
        // The page and popup are set directly, past the transitions that switch inputs on.
        InvokeReleaseSignal("UIManager/UI/FacebookLoginPopup/content/LoginButton");
        EXPECT_TRUE(ui.IsPopupInStack("LoadingPopup")) << page;
        ASSERT_TRUE(StepUntil([&] { return network_->isLoggedIn() && !ui.IsPopupInStack("LoadingPopup"); }, 300)) << page;
    }
}

// Ann (social-network id 100) is logged in to the social network; her friends 200 to 500 play
// on the local server, 600 is linked but has stored no level.
class FriendsOnTheLadder : public RewardPage {
protected:
    void SetUp() override {
        RewardPage::SetUp();
        engine.addSystem(web);
        engine::services::LocalSocialNetwork::User ann;
        ann.id = "100";
        ann.name = "Ann";
        ann.token = "t-100";
        ann.loggedIn = true;
        auto network = std::make_unique<engine::services::LocalSocialNetwork>();
        network->setUser(ann);
        engine::services::installSocialNetwork(std::move(network));
        social = QxSocialApiManager::Instance();
        social->SetImplementation(std::make_unique<HttpQxSocialApiImplementation>(*social, server.url()));
    }
    void TearDown() override {
        engine.removeSystem(web);
        engine::services::installSocialNetwork(nullptr);
        RewardPage::TearDown();
    }
    static BackendApi::Settings AnnsFriends() {
        auto network = std::make_shared<SocialDirectory>();
        network->Add("t-100", {"100", {"200", "300", "400", "500", "600"}});
        for (const char* id : {"200", "300", "400", "500", "600"}) network->Add(std::string("t-") + id, {id, {"100"}});
        BackendApi::Settings settings;
        settings.socialNetwork = network;
        return settings;
    }
    testing_support::BackEndLogins logins() {
        return {*social, [this] { frames(1); }};
    }
    // A social-network login, and its own friends request answered: no late answer of one
    // player's session lands in the next one's.
    QxSocialApiUtils::LoginData LogIn(const std::string& token) {
        const auto login = logins().NetworkLogin(token);
        EXPECT_TRUE(logins().WaitFor([&] { return social->Friends().has_value(); }));
        return login;
    }
    // The friend logs in and stores their level with that much of its experience: their back-end
    // id and rank.
    std::pair<std::string, float> Plays(const std::string& id, int level, float progress) {
        const auto login = LogIn("t-" + id);
        const int threshold = PlayerPersistentData::Instance().GetExperienceThresholdByLevel(level);
        const auto experience = static_cast<std::int64_t>(progress * static_cast<float>(threshold));
        social->StoreData({{"level", std::int64_t{level}, true}, {"experience", experience, true}});
        EXPECT_TRUE(logins().WaitFor([&] { return server.store.Fields(login.Id(), {}, true).size() == 2; }));
        return {login.Id(), static_cast<float>(level) + static_cast<float>(experience) / static_cast<float>(threshold)};
    }
    static int SortingOrderOf(const engine::GameObject& marker) {
        return marker.transform().find("ring")->gameObject().getComponent<engine::render::SpriteRenderer>()->sortingOrder;
    }

    engine::web::WebPolling web;
    testing_support::LocalBackEnd server{AnnsFriends()};
    QxSocialApiManager* social = nullptr;
};

// The reward page's ladder shows the friends with a level in its window at their ranks, in the
// back end's order; a friend closer than 0.3 levels to the one before is drawn above it, and the
// friend without a level is not shown.
TEST_F(FriendsOnTheLadder, TheRewardPagesLadderShowsEachFriendAtTheirRank) {
    ASSERT_EQ(PlayerPersistentData::Instance().Level(), 1);
    std::map<std::string, float> ranks;  // by back-end id
    for (const auto& [id, level, progress] : {std::tuple{"200", 1, 0.5f}, std::tuple{"300", 1, 0.7f},
                                              std::tuple{"400", 1, 0.9f}, std::tuple{"500", 2, 0.5f}})
        ranks.insert(Plays(id, level, progress));
    LogIn("t-600");
    logins().NetworkLogin("t-100");
    social->GetFriendsLevelsForRankBar();
    ASSERT_TRUE(logins().WaitFor([&] { return social->FriendsForRankBarReady(); }));
    ASSERT_TRUE(social->Friends().has_value());
    ASSERT_EQ(social->Friends()->size(), 5u);

    EndRun(10);
    ASSERT_TRUE(StepUntil([&] { return Ladder().FriendElements().size() == 4; }, 10));
    const int template_ = SortingOrderOf(*Ladder().friendElementRef);
    std::map<float, int> raisedAt;  // rank: the marker's sorting order above its template's
    for (const auto& marker : Ladder().FriendElements()) {
        const float levels = marker->transform().localPosition().x / Ladder().DeltaXPosition();
        raisedAt[levels + static_cast<float>(Ladder().StartLevel())] = SortingOrderOf(*marker) - template_;
        EXPECT_NEAR(marker->transform().localPosition().y, UIRankScroller::kFriendY, 1e-4f);
        EXPECT_TRUE(marker->getComponent<UIRankPlayer>()->icon->sprite.texture) << "a picture, the default one at least";
    }
    ASSERT_EQ(raisedAt.size(), 4u);
    // The friends in the back end's order stand at their ranks; each drawn above the one before
    // while the ranks are closer than 0.3.
    const auto& levels = social->LastFriendsExperienceData();
    for (const auto& [id, rank] : ranks) EXPECT_NEAR(levels.at(id), rank, 1e-4f) << id;
    float previous = -1;
    int stacked = 0;
    for (const auto& friendData : *social->Friends()) {
        const float rank = levels.contains(friendData.id) ? levels.at(friendData.id) : -1;
        if (!ranks.contains(friendData.id)) {
            previous = rank;
            continue;
        }
        const auto shown = std::find_if(raisedAt.begin(), raisedAt.end(), [&](const auto& at) { return std::abs(at.first - rank) < 1e-3f; });
        ASSERT_NE(shown, raisedAt.end()) << "no marker at rank " << rank;
        stacked = previous > 0 && rank - previous < UIRankScroller::kStackedFriends ? stacked + 1 : 0;
        EXPECT_EQ(shown->second, stacked * 2) << "rank " << rank;
        previous = rank;
    }

    // Built again (a re-entry): each friend once.
    Ladder().InitRankScroller(false);
    frames(2);
    EXPECT_EQ(Ladder().FriendElements().size(), 4u);
}

// The booted game's race ended, with local ads that load at once and stay up until closed, as in
// a window; interstitials allowed from the first session.
class RewardPageWithAds : public RewardPage {
protected:
    void SetUp() override {
        ads = &heldAds.Install(engine);
        RewardPage::SetUp();
        DurvantInterstitialsManager::Instance()->SetConfigParameters(true, 0, 10, 10);
    }
    void TearDown() override {
        RewardPage::TearDown();
        heldAds.Remove(engine);
    }
    void CloseAnyAd() {
        if (ads->isShowingAd()) ads->closeShownAd();
        frames(2);
    }
    content_testing::HeldLocalAds heldAds;
    engine::services::LocalAdService* ads = nullptr;
};

// RANKING, where the loading popup brings an interstitial; Escape closes it, Escape again leads
// back, and the page comes back with its panels on the screen, whose buttons work.
TEST_F(RewardPageWithAds, BackFromTheRankingsPastAnInterstitialThePageIsOnTheScreen) {
    EndRun(10);
    ToSecondStep();
    CloseAnyAd();  // the one the second step asks for
    frames(30);
    ASSERT_TRUE(FiguresOnScreen());
    TapButton("UIManager/UI/RewarBottomBar/BottomLeftAnchor/btRankings");
    ASSERT_TRUE(StepUntil([this] { return ActivePage() == "RankingsPage" && ads->isShowingAd(); }, 120));
    PressBackKey();
    EXPECT_FALSE(ads->isShowingAd());
    EXPECT_EQ(ActivePage(), "RankingsPage");
    PressBackKey();
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "RewardPage"; }, 120));
    frames(60);
    EXPECT_TRUE(FiguresOnScreen());
    PressBackKey();  // the return's own interstitial
    EXPECT_FALSE(ads->isShowingAd());
    frames(30);
    EXPECT_TRUE(FiguresOnScreen());
    EXPECT_EQ(ActivePage(), "RewardPage");
    TapButton("UIManager/UI/RewarBottomBar/BottomLeftAnchor/HallButton");
    EXPECT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 120));
}
}  // namespace
