#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "BootedRun.h"
#include "EditedConfiguration.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UICurrencyBarItem.h"
#include "game/ui/shared/UILevelBar.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

using Tab = UICurrencyPopup::ShopPopupTypes;

constexpr const char* kCurrencyBar = "CurrencyBar";
constexpr const char* kFuelUnits = "CurrencyBar/FuelItem/FuelNormal/FuelBar";

// The booted game in the garage, where the currency bar and the level bar show.
class Bars : public content_testing::BootedRace {
protected:
    void SetUp() override {
        BootedRace::SetUp();
        Show("GaragePage");
    }
    static UIManager& UI() { return *UIManager::Instance(); }
    static UIRoot& Root() { return *UIRoot::Instance(); }
    static bool InTransition() { return DurvantUITransitionManager::Instance()->IsInTransition(); }
    static PlayerPersistentData& Profile() { return PlayerPersistentData::Instance(); }
    static DurvantFuelManager& Fuel() { return *DurvantFuelManager::Instance(); }
    void Show(const std::string& page) {
        while (UI().PopPopup()) {}
        UI().GoToPage(page);
        ASSERT_TRUE(StepUntil([&] { return ActivePage() == page && !InTransition(); }, 300)) << page;
        frames(2);
    }
    static engine::GameObject* Find(const std::string& path) {
        engine::Transform* found = Root().transform().find(path);
        return found ? &found->gameObject() : nullptr;
    }
    static bool Shown(const std::string& path) { return Find(path) && Find(path)->activeInHierarchy(); }
    static std::string TextOf(const std::string& path) {
        const auto* field = Find(path) ? Find(path)->getComponent<UITextField>() : nullptr;
        return field ? field->text : "<none>";
    }
    static UICurrencyBarItem& CurrencyBar() { return *Find(kCurrencyBar)->getComponent<UICurrencyBarItem>(); }
    static UILevelBar& LevelBar() { return *Find("TopLeftObjects/LevelBar")->getComponent<UILevelBar>(); }
    static UICurrencyPopup& CurrencyPopup() {
        return *UI().GetPopup("CurrencyPopup")->gameObject().getComponent<UICurrencyPopup>();
    }
    // "full" or "empty" for each fuel unit, numbered from 1.
    static std::vector<std::string> UnitLooks() {
        std::vector<std::string> looks;
        engine::Transform& units = Find(kFuelUnits)->transform();
        for (int number = 1; number <= units.childCount(); ++number) {
            engine::Transform* unit = units.find("barElement" + std::to_string(number));
            looks.push_back(!unit ? "missing" : unit->find("full")->gameObject().activeSelf() ? "full" : "empty");
        }
        return looks;
    }
    // Steps until the level bar has no gain running or waiting; a popup that a level reached
    // opens meanwhile is closed with the back key.
    void UntilSettled(int limit = 2000) {
        StepUntil(
            [this] {
                if (!FrontPopup().empty()) {
                    levelPopups.push_back(FrontPopup());
                    engine::send(UI().FrontPopup()->gameObject(), "OnBackButtonAction");
                }
                return !LevelBar().AnimationRunning() && !LevelBar().GainWaiting();
            },
            limit);
        ASSERT_FALSE(LevelBar().AnimationRunning() || LevelBar().GainWaiting());
    }
    // A speed that fills the whole bar in `seconds`.
    static float FullIn(float seconds) { return LevelBar().TotalBarWidth() / seconds; }

    std::vector<std::string> levelPopups;  // the popups UntilSettled closed
};

struct FuelCase {
    int fuel;
    int full;
    bool overflowShown;
    std::string overflow;
    bool timerShown;
};

// The bar's units fill with the fuel; fuel past them shows as "+n"; the time to the next unit
// shows while a unit is empty.
TEST_F(Bars, TheFuelUnitsOverflowAndTimerFollowTheFuelManager) {
    const int units = DurvantDataLoader::Instance()->GetFuelVisibleInBar();
    ASSERT_GE(units, 3);
    const FuelCase cases[] = {
        {units + 2, units, true, "+2", false},
        {units, units, false, "+0", false},
        {3, 3, false, "+" + std::to_string(3 - units), true},
        {0, 0, false, "+" + std::to_string(-units), true},
    };
    for (const FuelCase& c : cases) {
        SCOPED_TRACE(c.fuel);
        Fuel().SetFuel(c.fuel);
        Root().ShowCurrenciesItem(true);
        frames(1);
        std::vector<std::string> looks(static_cast<std::size_t>(units), "empty");
        for (int i = 0; i < c.full; ++i) looks[static_cast<std::size_t>(i)] = "full";
        EXPECT_EQ(UnitLooks(), looks);
        EXPECT_EQ(Shown("CurrencyBar/FuelItem/FuelNormal/tfFuelValue"), c.overflowShown);
        EXPECT_EQ(TextOf("CurrencyBar/FuelItem/FuelNormal/tfFuelValue"), c.overflow);
        EXPECT_EQ(Shown("CurrencyBar/FuelItem/FuelNormal/tfFuelTime"), c.timerShown);
        if (c.timerShown) {
            EXPECT_TRUE(std::regex_match(TextOf("CurrencyBar/FuelItem/FuelNormal/tfFuelTime"), std::regex("\\d\\d:\\d\\d")));
        }
    }
    EXPECT_EQ(TextOf("CurrencyBar/FuelItem/FuelFreeze/tfFuelFreezeText"), SharedUI::Translate("freeze"));
    EXPECT_EQ(Find(kFuelUnits)->transform().child(0)->gameObject().name(), "barElement" + std::to_string(units))
        << "the bar fills from the left";
}

// A freeze started while the bar shows swaps the displays within a frame; its timer reads
// hh:mm:ss.
TEST_F(Bars, AFuelFreezeSwapsTheDisplaysWithinAFrame) {
    Fuel().SetFuel(2);
    Root().ShowCurrenciesItem(true);
    ASSERT_TRUE(Shown("CurrencyBar/FuelItem/FuelNormal"));
    EXPECT_FALSE(Shown("CurrencyBar/FuelItem/FuelFreeze"));
    Fuel().StartFuelFreeze();
    frames(1);
    EXPECT_FALSE(Shown("CurrencyBar/FuelItem/FuelNormal"));
    EXPECT_TRUE(Shown("CurrencyBar/FuelItem/FuelFreeze"));
    EXPECT_TRUE(std::regex_match(TextOf("CurrencyBar/FuelItem/FuelFreeze/tfFreezeTimer"), std::regex("\\d\\d:\\d\\d:\\d\\d")));
}

// The coins are the profile's whole coins, grouped.
TEST_F(Bars, TheCoinsShowTheProfilesWholeCoinsGrouped) {
    Profile().SetCoins(12345.9f);
    Root().ShowCurrenciesItem(true);
    EXPECT_EQ(TextOf("CurrencyBar/CoinsItem/ValueTextField"), "12,345");
}

// The bars' texts go with their items as the items slide off the screen and back: none stays
// behind where it was written.
TEST_F(Bars, TheirTextsSlideWithTheItems) {
    const struct {
        const char* item;
        const char* text;
    } texts[] = {
        {"CurrencyBar/CoinsItem", "ValueTextField"},
        {"CurrencyBar/DiamondsItem", "ValueTextField"},
        {"TopLeftObjects/LevelBar", "tfLevelValue"},
        {"ButtonsBar/btRankings", "tfLabel"},
    };
    const auto offset = [](const engine::GameObject& item, const engine::GameObject& text) {
        const UITextField* field = text.getComponent<UITextField>();
        return field->TextMesh()->transform().position() - item.transform().position();
    };
    for (const auto& expected : texts) {
        engine::GameObject* item = Find(expected.item);
        ASSERT_NE(item, nullptr) << expected.item;
        engine::GameObject* text = Find(std::string(expected.item) + "/" + expected.text);
        ASSERT_NE(text, nullptr) << expected.text;
        const engine::Vec3 home = item->transform().position(), before = offset(*item, *text);
        auto* slides = item->getComponent<UIEnterExitAnimations>();
        ASSERT_NE(slides, nullptr) << expected.item;
        slides->StartEnterExitAnimation(UIEnterExitAnimations::AnimationType::ExitNavBar);
        frames(60);
        EXPECT_GT(std::abs(item->transform().position().y - home.y), 0.3f) << expected.item << " slid out";
        const engine::Vec3 after = offset(*item, *text);
        EXPECT_NEAR(after.x, before.x, 1e-4f) << expected.text;
        EXPECT_NEAR(after.y, before.y, 1e-4f) << expected.text;
        slides->StartEnterExitAnimation(UIEnterExitAnimations::AnimationType::EnterNavBar);
        frames(60);
        EXPECT_NEAR(item->transform().position().y, home.y, 1e-4f) << expected.item << " came back";
    }
}

// Each plus button opens the currency popup on its tab; with the popup open another changes the
// tab at once. Nothing opens during a page change, and coins not over the no-more-spins popup.
TEST_F(Bars, ThePlusButtonsOpenTheCurrencyPopupOnTheirTab) {
    Press("UIManager/UI/CurrencyBar/CoinsItem/btPlus");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "CurrencyPopup"; }, 300));
    EXPECT_EQ(CurrencyPopup().Tab(), Tab::Money);
    EXPECT_EQ(Root().lastPageBeforePopup, "GaragePage");
    Press("UIManager/UI/CurrencyBar/DiamondsItem/btPlus");
    frames(1);
    EXPECT_EQ(CurrencyPopup().Tab(), Tab::Diamonds);
    EXPECT_EQ(UI().PopupsInStack(), 1);

    Show("GaragePage");
    SharedUI::PageExiting("GaragePage", "StartPage");  // a page change under way
    InvokeReleaseSignal("UIManager/UI/CurrencyBar/FuelItem/btPlus");  // inputs are off: the handler's own guard
    frames(30);
    EXPECT_EQ(FrontPopup(), "");
    SharedUI::PageChanged("GaragePage", "StartPage");

    UI().PushPopup("NoMoreSpinsPopup", true);
    Press("UIManager/UI/CurrencyBar/CoinsItem/btPlus");
    frames(30);
    EXPECT_EQ(FrontPopup(), "NoMoreSpinsPopup");
    Press("UIManager/UI/CurrencyBar/FuelItem/btPlus");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "CurrencyPopup"; }, 300));
    EXPECT_EQ(CurrencyPopup().Tab(), Tab::Fuel);
}

// Opened over the wheel, the popup waits for the wheel's exit animations and remembers the wheel
// as the way back.
TEST_F(Bars, OpenedOverTheWheelThePopupRemembersTheWheel) {
    DurvantUITransitionManager::Instance()->OpenPopup("WheelPopup");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "WheelPopup" && !InTransition(); }, 300));
    frames(30);
    Press("UIManager/UI/CurrencyBar/DiamondsItem/btPlus");
    frames(1);
    EXPECT_EQ(Root().lastPageBeforePopup, "WheelPopup");
    EXPECT_EQ(FrontPopup(), "WheelPopup") << "the exit animations run first";
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "CurrencyPopup"; }, 300));
    EXPECT_EQ(CurrencyPopup().Tab(), Tab::Diamonds);
}

// ---- The level bar

TEST_F(Bars, AnImmediateGainReachesTheProfileAndTheTexts) {
    Profile().SetExperience(0);
    const int threshold = Profile().NextExperienceLevelThreshold();
    ASSERT_GT(threshold, 1000);
    const int level = Profile().Level();
    LevelBar().UpdateExperienceBarImmediatly(1000);
    EXPECT_EQ(Profile().Experience(), 1000);
    EXPECT_EQ(TextOf("TopLeftObjects/LevelBar/tfLevelValue"), std::to_string(level));
    EXPECT_EQ(TextOf("TopLeftObjects/LevelBar/tfCompleteLevel"), "1,000/" + SharedUI::FormatTextNumber(threshold));
    EXPECT_FLOAT_EQ(LevelBar().FillWidth(), LevelBar().TotalBarWidth() * 1000 / static_cast<float>(threshold));
}

// A gain across a level fills the bar, drops it and fills the rest; the profile takes it as the
// bar fills.
TEST_F(Bars, AnAnimatedGainAcrossALevelFillsDropsAndFillsTheRest) {
    const int level = Profile().Level();
    const int threshold = Profile().NextExperienceLevelThreshold();
    Profile().SetExperience(threshold - 1000);
    LevelBar().UpdateExperienceBarAnimated(0, 1500, FullIn(1));
    frames(10);
    EXPECT_EQ(Profile().Experience(), threshold - 1000) << "the gain lands as the bar fills";
    EXPECT_GT(LevelBar().FillWidth(), LevelBar().TotalBarWidth() * (threshold - 1000) / static_cast<float>(threshold));
    UntilSettled();
    EXPECT_EQ(Profile().Level(), level + 1);
    EXPECT_EQ(TextOf("TopLeftObjects/LevelBar/tfLevelValue"), std::to_string(level + 1));
    EXPECT_EQ(Profile().Experience(), 500);
    EXPECT_FALSE(levelPopups.empty()) << "the level reached shows its popup, which holds the bar";
}

struct InterruptCase {
    const char* name;
    float delay;
    std::function<void(UILevelBar&)> interrupt;
};

// However a gain is cut short, delayed or paused, it lands once.
TEST_F(Bars, AGainInterruptedDelayedOrPausedStillLandsOnce) {
    const InterruptCase cases[] = {
        {"stopped while filling", 0, [](UILevelBar& b) { b.StopExperienceLevelAnimation(); }},
        {"stopped while waiting", 0.5f, [](UILevelBar& b) { b.StopExperienceLevelAnimation(); }},
        {"an immediate gain meanwhile", 0, [](UILevelBar& b) { b.UpdateExperienceBarImmediatly(0); }},
        {"another animated gain meanwhile", 0.3f, [](UILevelBar& b) { b.UpdateExperienceBarAnimated(0, 0, 1); }},
        {"left to run", 0.5f, [](UILevelBar&) {}},
    };
    for (const InterruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Profile().SetExperience(100);
        LevelBar().UpdateExperienceBarAnimated(c.delay, 700, FullIn(5));
        frames(5);
        c.interrupt(LevelBar());
        UntilSettled();
        EXPECT_EQ(Profile().Experience(), 800);
        LevelBar().StopExperienceLevelAnimation();  // leaving the reward page adds nothing more
        EXPECT_EQ(Profile().Experience(), 800);
    }
    // Paused, the bar neither fills nor counts its delay down.
    Profile().SetExperience(0);
    LevelBar().UpdateExperienceBarAnimated(0.2f, 500, FullIn(0.5f));
    LevelBar().PauseExperienceLevelAnimation();
    frames(120);
    EXPECT_TRUE(LevelBar().GainWaiting());
    EXPECT_EQ(Profile().Experience(), 0);
    LevelBar().ResumeExperienceLevelAnimation();
    UntilSettled();
    EXPECT_EQ(Profile().Experience(), 500);
}

// At the top level no gain counts.
TEST_F(Bars, AtTheMaximumLevelGainsAreIgnored) {
    const int top = DurvantDataLoader::Instance()->GetMaxPlayerLevel();
    for (int guard = 0; Profile().Level() < top && guard < 1000; ++guard)
        Profile().UpdateExperiencePoints(Profile().NextExperienceLevelThreshold(), false);
    ASSERT_EQ(Profile().Level(), top);
    const int experience = Profile().Experience();
    LevelBar().UpdateExperienceBarImmediatly(300);
    EXPECT_EQ(Profile().Experience(), experience);
}

// A tap on the level bar opens the rank ladder with its title, not while the wheel spins.
TEST_F(Bars, ATapOnTheLevelBarOpensTheRankLadderExceptDuringASpin) {
    Profile().SetExtraSpin(1);
    DurvantUITransitionManager::Instance()->OpenPopup("WheelPopup");
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "WheelPopup" && !InTransition(); }, 300));
    frames(30);
    Press("UIManager/UI/WheelPopup/content/texts/SpinButton");
    frames(2);
    auto& wheel = *UI().GetPopup("WheelPopup")->gameObject().getComponent<UIWheelPopup>();
    ASSERT_TRUE(wheel.IsSpinning());
    engine::send(LevelBar().gameObject(), "Signal_OnLevelBarClicked", static_cast<UIButton*>(nullptr));
    frames(2);
    EXPECT_EQ(FrontPopup(), "WheelPopup");

    Show("GaragePage");
    engine::send(LevelBar().gameObject(), "Signal_OnLevelBarClicked", static_cast<UIButton*>(nullptr));
    frames(2);
    EXPECT_EQ(FrontPopup(), "RankBarPopup");
    EXPECT_EQ(TextOf("RankBarPopup/content/popupTitle"), SharedUI::Translate("rank_bar_title"));
}

// The reward page's first step counts the run up: a tap on the level bar waits for it.
class BarsAfterARun : public booted_run::BootedRun {};

TEST_F(BarsAfterARun, ATapOnTheLevelBarWaitsForTheRewardPagesFirstStep) {
    RunOutOfTime();
    Tap(engine::Key::Escape);  // the save-me is declined
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "RewardPage"; }, 600));
    ASSERT_TRUE(UIRewardPage::firstStep);
    engine::GameObject& levelBar = UIRoot::Instance()->transform().find("TopLeftObjects/LevelBar")->gameObject();
    engine::send(levelBar, "Signal_OnLevelBarClicked", static_cast<UIButton*>(nullptr));
    frames(2);
    EXPECT_NE(FrontPopup(), "RankBarPopup");
}

// ---- A changed bar size

// The built-in documents with `visible_fuel` at 3 in place of the shipped 6.
class BarsOfThreeUnits : public Bars {
protected:
    void SetUp() override {
        ASSERT_TRUE(units.Install("<visible_fuel value=\"6\"/>", "<visible_fuel value=\"3\"/>"));
        Bars::SetUp();
    }
    content_testing::EditedConfiguration units;
};

// The bar builds as many units as the configuration shows, each scaled to share the bar's width.
TEST_F(BarsOfThreeUnits, TheBarHasTheConfiguredUnitsSharingItsWidth) {
    Fuel().SetFuel(2);
    Root().ShowCurrenciesItem(true);
    ASSERT_EQ(Find(kFuelUnits)->transform().childCount(), 3);
    EXPECT_EQ(UnitLooks(), (std::vector<std::string>{"full", "full", "empty"}));
    const UICurrencyBarItem& bar = CurrencyBar();
    const float step = bar.elementWidth + bar.intraElementsSpace;
    EXPECT_FLOAT_EQ(bar.ElementScaleX(), bar.totalBarWidth / (step * 3));
    EXPECT_FLOAT_EQ(Find(kFuelUnits)->transform().child(2)->localPosition().x, step * bar.ElementScaleX() * 2 * -0.01f);
    EXPECT_FLOAT_EQ(Find(kFuelUnits)->transform().child(2)->localScale().x, bar.ElementScaleX());
}

}  // namespace
