#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "BootedRun.h"
#include "data/PlayerPersistentData.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "game/ui/shared/UINewMissionsPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

// Interface sources playing the clip now.
int Playing(const std::string& clip) {
    int count = 0;
    for (const auto* source : DurvantInterfaceSounds::Instance()->gameObject().getComponents<engine::audio::AudioSource>())
        if (source->isPlaying() && source->clip() && source->clip()->name() == clip) ++count;
    return count;
}

std::string TextBelowRoot(const std::string& path) {
    engine::Transform* found = UIRoot::Instance()->transform().find(path);
    const auto* field = found ? found->gameObject().getComponent<UITextField>() : nullptr;
    return field ? field->text : "<none>";
}

// The booted game in the garage with the UI root's reward flyers, flying from a point below the
// middle of the screen to the currency bar.
class RewardFlyers : public content_testing::BootedRace {
protected:
    void SetUp() override {
        BootedRace::SetUp();
        UIManager::Instance()->GoToPage("GaragePage");
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage" && !InTransition(); }, 300));
        frames(2);
        flyers = UIRoot::Instance()->getComponent<UIExpAnimation>();
        ASSERT_NE(flyers, nullptr);
        start = &engine.createObject("FlyersStart", &UIRoot::Instance()->transform());
        start->transform().setPosition({0, -1, 0});
    }
    static bool InTransition() { return DurvantUITransitionManager::Instance()->IsInTransition(); }
    static PlayerPersistentData& Profile() { return PlayerPersistentData::Instance(); }
    static std::string Coins() { return TextBelowRoot("CurrencyBar/CoinsItem/ValueTextField"); }
    // The coins counted after each frame in which the count changed, over `seconds`.
    std::vector<int> CoinSteps(float seconds) {
        std::vector<int> steps;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            frames(1);
            if (steps.empty() ? flyers->CoinsCounted() > 0 : flyers->CoinsCounted() != steps.back())
                steps.push_back(flyers->CoinsCounted());
        }
        return steps;
    }

    UIExpAnimation* flyers = nullptr;
    engine::GameObject* start = nullptr;
};

struct CoinsCase {
    int coins;
    std::vector<int> steps;
};

// The profile holds the coins at once; each arriving coin counts a share of them on the bar and
// the reward page, and the count ends on the total.
TEST_F(RewardFlyers, CoinArrivalsCountAShareOfTheTotalAndEndOnIt) {
    std::vector<int> thirtySeven;
    for (int counted = 3; counted <= 36; counted += 3) thirtySeven.push_back(counted);
    thirtySeven.push_back(37);
    std::vector<int> thousand;
    for (int counted = 100; counted <= 1000; counted += 100) thousand.push_back(counted);
    const CoinsCase cases[] = {{37, thirtySeven}, {5, {1, 2, 3, 4, 5}}, {1000, thousand}};
    for (const CoinsCase& c : cases) {
        SCOPED_TRACE(c.coins);
        Profile().SetCoins(500);
        flyers->StartCoinsAnimation(c.coins, start, 0.1f, 0.4f);
        EXPECT_EQ(Profile().Coins(), 500 + c.coins);
        EXPECT_EQ(CoinSteps(6), c.steps);
        EXPECT_EQ(Coins(), SharedUI::FormatTextNumber(500 + c.coins));
        EXPECT_EQ(TextBelowRoot("RewardPage/CenterScreenAnchor/AnimAnchor/Coins/ValueTextField"),
                  SharedUI::FormatTextNumber(c.coins));
        EXPECT_EQ(flyers->CoinsInFlight(), 0);
    }
}

// While the coins fly the bar shows the old balance plus what has arrived, each arrival ticking.
TEST_F(RewardFlyers, TheCurrencyBarShowsTheOldBalancePlusWhatHasArrived) {
    Profile().SetCoins(500);
    flyers->StartCoinsAnimation(100, start, 0.1f, 0);
    bool ticked = false;
    for (int i = 0; i < 300 && flyers->CoinsCounted() < 30; ++i) {
        frames(1);
        ticked = ticked || Playing("counter_coin") > 0;
    }
    EXPECT_EQ(Coins(), SharedUI::FormatTextNumber(500 + flyers->CoinsCounted()));
    EXPECT_TRUE(ticked);
}

// One diamond flies alone, ticks once and ends on the balance the caller granted.
TEST_F(RewardFlyers, ASingleDiamondFliesAloneAndEndsOnTheBalance) {
    Profile().SetDiamonds(7);
    flyers->StartDiamondsAnimation(1, start, 5, 0);
    Profile().SetDiamonds(8);
    int mostInFlight = 0, ticks = 0;
    for (int i = 0; i < 180; ++i) {
        const int before = Playing("counter_star");
        frames(1);
        mostInFlight = std::max(mostInFlight, flyers->DiamondsInFlight());
        if (Playing("counter_star") > before) ++ticks;
    }
    EXPECT_EQ(mostInFlight, 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(TextBelowRoot("CurrencyBar/DiamondsItem/ValueTextField"), "8");
}

// A page change stops the coins where they are; the profile had them from the start.
TEST_F(RewardFlyers, APageChangeStopsTheCoinsWhereTheyAre) {
    const std::optional<engine::Vec2> tiers = ReachablePoint("UIManager/UI/ButtonsBar/btTiers");
    ASSERT_TRUE(tiers);
    Profile().SetCoins(0);
    flyers->StartCoinsAnimation(1000, start, 0.1f, 0);
    for (int i = 0; i < 300 && flyers->CoinsCounted() < 300; ++i) frames(1);
    Tap(*tiers);
    EXPECT_EQ(flyers->CoinsInFlight(), 0);
    EXPECT_EQ(flyers->CoinsCounted(), 0);
    const std::string reached = Coins();
    frames(10);
    EXPECT_EQ(Coins(), reached);
    EXPECT_EQ(Profile().Coins(), 1000);
}

// Paused, the icons hold still; resumed, they go on to the total.
TEST_F(RewardFlyers, PausedIconsHoldStillAndGoOnAfterTheResume) {
    flyers->StartCoinsAnimation(37, start, 0.1f, 0);
    for (int i = 0; i < 300 && flyers->CoinsInFlight() < 3; ++i) frames(1);
    flyers->PauseAnimations();
    const int counted = flyers->CoinsCounted();
    frames(120);
    EXPECT_EQ(flyers->CoinsCounted(), counted);
    flyers->ResumeAnimations();
    CoinSteps(5);
    EXPECT_EQ(flyers->CoinsCounted(), 37);
}

// No more than the ten pooled coins fly at once.
TEST_F(RewardFlyers, NoMoreThanTheTenPooledCoinsFlyAtOnce) {
    engine::Transform& coin = *UIRoot::Instance()->transform().find("CurrencyBar/CoinsItem/coin");
    coin.setPosition({200, 0, 0});  // too far to arrive in two seconds
    flyers->FloatingObjectsUpdateType = UIExpAnimation::FloatingObjectsUpdateTypes::MOVE_TOWARDS;
    flyers->StartCoinsAnimation(1000, start, 0.1f, 0);
    int mostInFlight = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        mostInFlight = std::max(mostInFlight, flyers->CoinsInFlight());
    }
    EXPECT_EQ(mostInFlight, UIExpAnimation::POOL_SIZE);
    EXPECT_EQ(flyers->CoinsCounted(), 0);
}

// Q restarts the counting in development builds only.
TEST_F(RewardFlyers, TheRestartKeyRestartsTheCountingInDevelopmentBuildsOnly) {
    flyers->StartCoinsAnimation(1000, start, 0.1f, 0);
    for (int i = 0; i < 300 && flyers->CoinsCounted() < 200; ++i) frames(1);
    const int counted = flyers->CoinsCounted();
    engine.input().pressKey(engine::Key::Q);
    frames(1);
    engine.input().releaseKey(engine::Key::Q);
#ifdef NDEBUG
    EXPECT_GE(flyers->CoinsCounted(), counted);
#else
    EXPECT_LT(flyers->CoinsCounted(), counted);
#endif
}

// ---- The mission panels

DriverMission Mission(MissionType type, float counter, int goal) {
    DriverMission mission;
    mission.id = "m";
    mission.type = type;
    mission.description = "Jump";
    mission.Counter = counter;
    mission.checkCounter = goal;
    mission.reward.type = DriverMission::RewardType::Exp;
    mission.reward.rewardPassed = 550;
    return mission;
}

// The garage's mission panel and the reward page's, in the booted game.
class MissionPanels : public RewardFlyers {
protected:
    static UINewMissionsPanel& GaragePanel() {
        return *UIRoot::Instance()->transform().find("GaragePage/MissionPanel")->gameObject().getComponent<UINewMissionsPanel>();
    }
};

struct RewardTextCase {
    const char* name;
    DriverMission::RewardType type;
    bool done;
    bool diamond;
    std::string value;
    bool resultShown;
};

// Off the reward page the panel shows the reward to win: the experience, "+" for a diamond, and
// the done mark once done.
TEST_F(MissionPanels, TheRewardTextOffTheRewardPage) {
    const std::string xp = SharedUI::Translate("xp_postfix");
    const RewardTextCase cases[] = {
        {"experience", DriverMission::RewardType::Exp, false, false, "550 " + xp, false},
        {"with a diamond", DriverMission::RewardType::Exp, false, true, "550 " + xp + "+", false},
        {"no reward", DriverMission::RewardType::None, false, false, "0 " + xp, false},
        {"done", DriverMission::RewardType::Exp, true, false, "", true},
    };
    UINewMissionsPanel& panel = GaragePanel();
    for (const RewardTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        DriverMission mission = Mission(MissionType::Jump, 0, 3);
        mission.reward.type = c.type;
        mission.Done = c.done;
        mission.DiamondRewardActive = c.diamond;
        panel.UpdatePanel(mission);
        EXPECT_EQ(panel.rewardValue->text, c.value);
        EXPECT_EQ(panel.missionCompletedItem->activeSelf(), c.resultShown);
        EXPECT_EQ(panel.titleText->text, SharedUI::Translate("run_goal"));
    }
}

// The reward page's mission panel after a run: a done mission shows its result with fireworks,
// a failed one the failed mark; laid out again, the progress stays where it was.
class RewardPagePanel : public booted_run::BootedRun {
protected:
    void EndRun() {
        frames(120);
        RunOutOfTime();
        for (int skip = 0; skip < 5; ++skip) Popup().SkipPopup();
        ASSERT_EQ(ActivePage(), "RewardPage");
    }
    static UINewMissionsPanel& Panel() { return *engine::find<UIRewardPage>(true)->missionRewardPanel; }
    static bool ResultShown() { return Panel().missionCompletedItem->activeSelf(); }
    static engine::render::Rect ResultRect() {
        return Panel().missionCompletedItem->getComponent<engine::render::SpriteRenderer>()->sprite.rect;
    }
};

TEST_F(RewardPagePanel, ADoneMissionShowsItsResultWithFireworks) {
    DurvantSingleRunMissions& missions = *DurvantSingleRunMissions::Instance();
    Missions::DriverMission& mission = *missions.CurrentTierMission();
    mission.SetDone(true);
    missions.NotifyMissionDone(mission);
    EndRun();
    ASSERT_TRUE(StepUntil([] { return ResultShown(); }, 60 * 6));
    EXPECT_EQ(ResultRect(), Panel().missionCompletedSprite.rect);
    const DurvantFireworks& fireworks = *DurvantFireworks::Instance();
    EXPECT_TRUE(StepUntil(
        [&] {
            for (const auto& burst : fireworks.Bursts())
                if (burst && burst->particleCount() > 0) return true;
            return false;
        },
        120))
        << "the fireworks burst over the page";
}

TEST_F(RewardPagePanel, AFailedMissionShowsTheFailedMarkAndKeepsItsProgressInPlace) {
    EndRun();
    ASSERT_TRUE(StepUntil([] { return ResultShown(); }, 60 * 6));
    EXPECT_EQ(ResultRect(), Panel().missionFailedSprite.rect);
    EXPECT_FALSE(DurvantFireworks::Instance()->IsFiring());

    const DriverMission longer = Mission(MissionType::Jump, 1, 25);
    Panel().UpdateRewardPanel(longer, true);
    const float x = Panel().progressGroup->transform().localPosition().x;
    Panel().UpdateRewardPanel(longer, true);
    EXPECT_FLOAT_EQ(Panel().progressGroup->transform().localPosition().x, x);
}

// The pause popup's mission panel shows the progress the run's page shows, or the mission's own
// counter before the page's first refresh; a done special mission shows its marks.
class PauseMissionPanel : public booted_run::BootedRun {
protected:
    // Pause tapped while the run's page shows `partial` as the progress (the run refreshes it).
    void Pause(std::optional<std::string> partial = std::nullopt) {
        const std::optional<engine::Vec2> pause = ReachablePoint("UIManager/UI/IngamePage/ButtonsBar/PauseButton");
        ASSERT_TRUE(pause);
        if (partial) UIIngamePage::Instance()->tfMissionPartial->text = *partial;
        BootedGame::Tap(*pause);
        frames(2);
        ASSERT_EQ(FrontPopup(), "PausePopup");
    }
    static std::string PanelText(const char* field) { return TextAt(std::string("PausePopup/content/Layout1/MissionPanelPopup/") + field); }
    static bool PanelShows(const char* child) { return Shown(std::string("PausePopup/content/Layout1/MissionPanelPopup/") + child); }
};

TEST_F(PauseMissionPanel, ShowsTheProgressTheRunShows) {
    Pause("7");
    EXPECT_EQ(PanelText("tfTitle"), SharedUI::Translate("run_goal"));
    EXPECT_EQ(PanelText("ProgressLine/Progress/tfPrefix"), "[ 7 / ");
    Missions::DriverMission& mission = *DurvantSingleRunMissions::Instance()->CurrentTierMission();
    EXPECT_EQ(PanelText("ProgressLine/Progress/tfGoal"), std::to_string(mission.checkCounter));
    EXPECT_FALSE(PanelShows("iconCompleted"));
    Tap(engine::Key::Escape);

    Pause("");
    EXPECT_EQ(PanelText("ProgressLine/Progress/tfPrefix"), "[ " + std::to_string(static_cast<int>(mission.Counter())) + " / ");
    Tap(engine::Key::Escape);

    mission.SetDone(true);
    Pause();
    EXPECT_EQ(PanelText("ProgressLine/Progress/tfGoal"), " ");
    EXPECT_TRUE(PanelShows("iconCompleted"));
    EXPECT_EQ(PanelShows("iconDiamond"), mission.DiamondRewardActive());
}

}  // namespace
