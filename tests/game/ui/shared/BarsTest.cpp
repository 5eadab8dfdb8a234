#include <gtest/gtest.h>

#include <regex>

#include "SharedUIWorld.h"
#include "game/ui/shared/UICurrencyBarItem.h"
#include "game/ui/shared/UILevelBar.h"
#include "ui/framework/UINineSlice.h"

namespace {

using namespace shared_ui_test;

// Swaps the value of a self-closing element in the configuration text. The search is checked first
// because regex_replace returns the text unchanged when nothing matches, and a test would then run
// on the default value without notice. Both strings are used raw: element becomes part of the
// pattern, and a $ in value would be read as a replacement reference.
std::string WithAttribute(std::string config, const std::string& element, const std::string& value) {
    const std::regex pattern("<" + element + " value=\"[^\"]*\"/>");
    EXPECT_TRUE(std::regex_search(config, pattern)) << element;
    return std::regex_replace(config, pattern, "<" + element + " value=\"" + value + "\"/>");
}

class CurrencyBarTest : public SharedUITest {
protected:
    std::string Configuration() const override {
        return WithAttribute(SharedUITest::Configuration(), "visible_fuel", "5");
    }
    void SetUp() override {
        SharedUITest::SetUp();
        Page("GaragePage");
        for (const char* popup : {"CurrencyPopup", "NoMoreSpinsPopup", "WheelPopup"}) Popup(popup);
        // This object serves as the unit prefab. Its children must be called "empty" and "full",
        // since UnitLooks() reads the active state of "full" in each unit made from it.
        element = &engine.createObject("element");
        engine.createObject("empty", &element->transform());
        engine.createObject("full", &element->transform());

        Built(Object("CurrencyBar"), [&](engine::GameObject& barObject) {
            auto& fuelItem = Object("FuelItem", &barObject);
            auto& normal = Object("FuelNormal", &fuelItem);
            Object("FuelBar", &normal);
            fuelTime = &Text("tfFuelTime", normal);
            fuelValue = &Text("tfFuelValue", normal);
            auto& freeze = Object("FuelFreeze", &fuelItem);
            freezeText = &Text("tfFuelFreezeText", freeze);
            freezeTimer = &Text("tfFreezeTimer", freeze);
            coinsValue = &Text("ValueTextField", Object("CoinsItem", &barObject));
            bar = &barObject.addComponent<UICurrencyBarItem>();
            bar->normalBar = &normal;
            bar->freezeBar = &freeze;
            bar->saveFuelTimer = &freezeTimer->gameObject();
            bar->barElementPrefab = element;
        });
        ui->GoToPage("GaragePage");
        frames(1);
    }
    engine::Transform& Units() const { return *bar->transform().find("FuelItem/FuelNormal/FuelBar"); }
    // "full" or "empty" for each unit, numbered from 1.
    std::vector<std::string> UnitLooks() const {
        // Units are looked up by name and not by child index, because the children stand in
        // reverse: child 0 is barElement5. A gap in the numbering shows up as "missing" and does
        // not crash the test.
        std::vector<std::string> looks;
        for (int number = 1; number <= Units().childCount(); ++number) {
            engine::Transform* unit = Units().find("barElement" + std::to_string(number));
            looks.push_back(!unit ? "missing" : unit->find("full")->gameObject().activeSelf() ? "full" : "empty");
        }
        return looks;
    }

    engine::GameObject* element = nullptr;
    UICurrencyBarItem* bar = nullptr;
    UITextField *fuelTime = nullptr, *fuelValue = nullptr, *freezeText = nullptr, *freezeTimer = nullptr,
                *coinsValue = nullptr;
};

struct FuelCase {
    int fuel;
    std::vector<std::string> looks;
    bool overflowShown;
    std::string overflow;
    bool timerShown;
};

TEST_F(CurrencyBarTest, FuelUnitsOverflowAndTimerFollowTheFuel) {
    const std::vector<std::string> F(5, "full");
    // The overflow text is the fuel minus the five visible units, written even while its field is
    // hidden: 7 gives "+2" and is shown, 3 gives "+-2" and stays hidden. The timer shows only in
    // the rows below five, where there is still a unit to wait for.
    const FuelCase cases[] = {
        {7, F, true, "+2", false},
        {5, F, false, "+0", false},
        {3, {"full", "full", "full", "empty", "empty"}, false, "+-2", true},
        {0, std::vector<std::string>(5, "empty"), false, "+-5", true},
    };
    // 125 seconds are two minutes and five seconds, hence "02:05" after the loop. The text is read
    // there because the last row leaves the timer visible.
    progression.nextUnitSeconds = 125;
    for (const FuelCase& c : cases) {
        progression.fuel = c.fuel;
        // One bar serves all rows, so every show must also undo the previous one, such as hiding
        // the overflow again when the fuel goes from 7 to 5.
        engine::send(bar->gameObject(), "OnShowBar");
        EXPECT_EQ(UnitLooks(), c.looks) << c.fuel;
        EXPECT_EQ(fuelValue->gameObject().activeSelf(), c.overflowShown) << c.fuel;
        EXPECT_EQ(fuelValue->text, c.overflow) << c.fuel;
        EXPECT_EQ(fuelTime->gameObject().activeSelf(), c.timerShown) << c.fuel;
    }
    EXPECT_EQ(fuelTime->text, "02:05");
    EXPECT_EQ(freezeText->text, Translated("freeze"));
}

TEST_F(CurrencyBarTest, AChangedBarSizeReplacesTheUnitsOnTheNextShow) {
    engine::send(bar->gameObject(), "OnShowBar");
    ASSERT_EQ(Units().childCount(), 5);
    EXPECT_EQ(Units().child(0)->gameObject().name(), "barElement5");  // the bar fills from the left
    // Child 4 is barElement1, four steps from the origin. If the scale follows the rule checked
    // below for three units, it is 65 / (11 * 5) here, and x comes to 11 * 1.18 * 4 * -0.01, about
    // -0.52.
    EXPECT_FLOAT_EQ(Units().child(4)->localPosition().x, (10 + 1) * bar->ElementScaleX() * 4 * -0.01f);

    ReplaceConfiguration(WithAttribute(Configuration(), "visible_fuel", "3"));
    engine::send(bar->gameObject(), "OnShowBar");
    frames(1);
    ASSERT_EQ(Units().childCount(), 3);
    // Looking for the names 1 to 3 as well as counting proves that the new units are numbered from
    // 1 again, and are not three survivors of the old five.
    for (int number = 1; number <= 3; ++number) EXPECT_NE(Units().find("barElement" + std::to_string(number)), nullptr);
    // The scale stretches the units so that together they keep a width of 65: three units of 11 at
    // about 1.97 each.
    EXPECT_FLOAT_EQ(bar->ElementScaleX(), 65.0f / (11.0f * 3));

    // With no visible units the scale rule would divide by zero, so this case has to yield an
    // empty bar. All the fuel then counts as overflow, 2 - 0, and is shown.
    ReplaceConfiguration(WithAttribute(Configuration(), "visible_fuel", "0"));
    progression.fuel = 2;
    engine::send(bar->gameObject(), "OnShowBar");
    EXPECT_EQ(Units().childCount(), 0);
    EXPECT_TRUE(fuelValue->gameObject().activeSelf());
    EXPECT_EQ(fuelValue->text, "+2");
}

TEST_F(CurrencyBarTest, AFuelFreezeSwapsTheDisplaysWithinAFrame) {
    engine::send(bar->gameObject(), "OnShowBar");
    EXPECT_TRUE(bar->normalBar->activeSelf());
    EXPECT_FALSE(bar->freezeBar->activeSelf());
    // No new OnShowBar is sent after this point, so the swap has to come from the bar's own
    // per-frame work. 3723.25 seconds split into 3600 + 120 + 3, and the fraction is dropped.
    progression.freeze = true;
    progression.freezeSeconds = 3723.25;
    frames(1);
    EXPECT_FALSE(bar->normalBar->activeSelf());
    EXPECT_TRUE(bar->freezeBar->activeSelf());
    EXPECT_EQ(freezeTimer->text, "01:02:03");
}

// Reaching the page in SetUp does not count as a show. Until OnShowBar arrives there are no units
// to fill, and the call must leave the text empty too.
TEST_F(CurrencyBarTest, SetFuelValueBeforeTheFirstShowDoesNothing) {
    progression.fuel = 4;
    bar->SetFuelValue();
    EXPECT_EQ(Units().childCount(), 0);
    EXPECT_EQ(fuelValue->text, "");
}

TEST_F(CurrencyBarTest, CoinsShowTheProfilesWholeCoinsGrouped) {
    // The fraction is .9 on purpose: rounding would give 12,346, while cutting it off gives the
    // expected 12,345.
    profile.SetCoins(12345.9f);
    engine::send(bar->gameObject(), "OnShowBar");
    EXPECT_EQ(coinsValue->text, "12,345");
}

TEST_F(CurrencyBarTest, ButtonsOpenTheCurrencyPopupOnTheirTab) {
    auto& popup = *ui->GetPopup("CurrencyPopup")->gameObject().getComponent<Recorder>();
    engine::send(bar->gameObject(), "Signal_OnCoinsReleased", static_cast<UIButton*>(nullptr));
    EXPECT_EQ(FrontPopup(), "CurrencyPopup");
    EXPECT_EQ(transitions.calls,
              (std::vector<std::string>{"exit GaragePage>CurrencyPopup", "changed CurrencyPopup<GaragePage"}));
    EXPECT_EQ(root.lastPageBeforePopup, "GaragePage");
    EXPECT_EQ(countHeard("GaragePage.ResetAnimationsCounter"), 1);

    // From here the popup is already in front, so a second button must only switch its tab. An
    // empty call list and a stack of one rule out a second push, and the recorded tabs keep the
    // order of the presses.
    transitions.calls.clear();
    engine::send(bar->gameObject(), "Signal_OnDiamondsReleased", static_cast<UIButton*>(nullptr));
    EXPECT_TRUE(transitions.calls.empty()) << "an open popup changes its tab at once";
    EXPECT_EQ(ui->PopupsInStack(), 1);
    EXPECT_EQ(popup.tabs, (std::vector<ShopPopupTypes>{ShopPopupTypes::Money, ShopPopupTypes::Diamonds}));

    ui->PopPopup();
    // A running transition blocks the button altogether, and the front stays empty.
    transitions.inTransition = true;
    engine::send(bar->gameObject(), "Signal_OnFuelReleased", static_cast<UIButton*>(nullptr));
    EXPECT_EQ(FrontPopup(), "");
    transitions.inTransition = false;
    // NoMoreSpinsPopup holds back the coins button but lets the fuel button through. Both presses
    // are made over the same open popup, so the button alone explains the difference.
    ui->PushPopup("NoMoreSpinsPopup", true);
    engine::send(bar->gameObject(), "Signal_OnCoinsReleased", static_cast<UIButton*>(nullptr));
    EXPECT_EQ(FrontPopup(), "NoMoreSpinsPopup");
    engine::send(bar->gameObject(), "Signal_OnFuelReleased", static_cast<UIButton*>(nullptr));
    EXPECT_EQ(FrontPopup(), "CurrencyPopup");
    EXPECT_EQ(popup.tabs.back(), ShopPopupTypes::Fuel);
}

TEST_F(CurrencyBarTest, OpeningOverTheWheelRemembersTheWheelForTheWayBack) {
    ui->PushPopup("WheelPopup", true);
    // A pending animation delays the popup, yet the way back is recorded at the press. Were it
    // recorded on opening, the check right after the press would fail. Once the count is back to
    // 0, a single frame is enough to finish the change.
    transitions.animations = 1;
    engine::send(bar->gameObject(), "Signal_OnDiamondsReleased", static_cast<UIButton*>(nullptr));
    EXPECT_EQ(root.lastPageBeforePopup, "WheelPopup");
    EXPECT_EQ(FrontPopup(), "WheelPopup") << "waits for the exit animations";
    transitions.animations = 0;
    frames(1);
    EXPECT_EQ(FrontPopup(), "CurrencyPopup");
    EXPECT_EQ(transitions.calls.back(), "changed CurrencyPopup<WheelPopup");
}

class LevelBarTest : public SharedUITest {
protected:
    void SetUp() override {
        SharedUITest::SetUp();
        Page("RewardPage");
        Page("GaragePage");
        Popup("RankBarPopup");
        Popup("WheelPopup");
        Text("popupTitle", Object("content", &ui->GetPopup("RankBarPopup")->gameObject()));
        auto& topLeft = Object("TopLeftObjects");
        Built(Object("LevelBar", &topLeft), [&](engine::GameObject& barObject) {
            levelText = &Text("tfLevelValue", barObject);
            completeText = &Text("tfCompleteLevel", barObject);
            auto& fill = Object("Bar", &barObject);
            Object("bar_green_bg", &fill).addComponent<UINineSlice>();
            // This width is the full length of the bar, and the factor 2.0f in the fill
            // expectations below stands for it. Change both together.
            Object("bar_top_bg", &fill).addComponent<UINineSlice>().width = 2;
            bar = &barObject.addComponent<UILevelBar>();
        });
        root.levelBar = bar;
        // Read while the profile is still at its starting level. After a level-up the field keeps
        // the old level's value, which the tests rely on when they compute from it.
        threshold = profile.NextExperienceLevelThreshold();
        ui->GoToPage("GaragePage");
        frames(1);
    }
    // Runs the master clock until the bar has no gain running or waiting.
    void UntilSettled(int limit = 2000) {
        // The limit turns a bar that does not settle into a failed check instead of an endless
        // loop. The assertion leaves only this helper, so the calling test still runs its
        // remaining checks.
        for (int i = 0; i < limit && (bar->AnimationRunning() || bar->GainWaiting()); ++i) frames(1);
        ASSERT_FALSE(bar->AnimationRunning() || bar->GainWaiting());
    }
    // A speed that fills the whole bar in `seconds`.
    float FullIn(float seconds) const { return bar->TotalBarWidth() / seconds; }

    UILevelBar* bar = nullptr;
    UITextField *levelText = nullptr, *completeText = nullptr;
    int threshold = 0;
};

TEST_F(LevelBarTest, AnImmediateGainReachesTheProfileAndTheTexts) {
    // Guards the numbers used below: a gain of 1000 must stay inside the first level, or the level
    // text and fill width would not match.
    ASSERT_GT(threshold, 2000);
    bar->UpdateExperienceBarImmediatly(1000);
    EXPECT_EQ(profile.Experience(), 1000);
    EXPECT_EQ(levelText->text, "1");
    EXPECT_EQ(completeText->text, "1,000/" + SharedUI::FormatTextNumber(threshold));
    EXPECT_FLOAT_EQ(bar->FillWidth(), 2.0f * 1000 / static_cast<float>(threshold));
}

TEST_F(LevelBarTest, AnAnimatedGainAcrossALevelFillsDropsAndFillsTheRest) {
    profile.SetExperience(threshold - 1000);
    // The arguments are delay, gain and fill speed. Of the 1500 points, 1000 complete the first
    // level and the other 500 carry over into the second. The ten frames that follow must end
    // before the bar is full, because the profile is expected to be unchanged at that moment.
    bar->UpdateExperienceBarAnimated(0, 1500, FullIn(1));
    frames(10);
    EXPECT_EQ(profile.Experience(), threshold - 1000) << "the gain lands as the bar fills";
    EXPECT_GT(bar->FillWidth(), 2.0f * (threshold - 1000) / static_cast<float>(threshold));
    UntilSettled();
    EXPECT_EQ(profile.Level(), 2);
    EXPECT_EQ(levelText->text, "2");
    EXPECT_EQ(profile.Experience(), 500);
}

struct InterruptCase {
    const char* name;
    float delay;
    std::function<void(UILevelBar&)> interrupt;
};

TEST_F(LevelBarTest, AGainInterruptedOrDelayedStillLandsOnce) {
    // Gains of 0 in the interrupting calls keep the sum clear: whatever the interruption, the only
    // points to arrive are the 700 already under way. The delays are there to catch the gain while
    // waiting as well as while filling.
    const InterruptCase cases[] = {
        {"stopped while filling", 0, [](UILevelBar& b) { b.StopExperienceLevelAnimation(); }},
        {"stopped while waiting", 0.5f, [](UILevelBar& b) { b.StopExperienceLevelAnimation(); }},
        {"an immediate gain meanwhile", 0, [](UILevelBar& b) { b.UpdateExperienceBarImmediatly(0); }},
        {"another animated gain meanwhile", 0.3f, [](UILevelBar& b) { b.UpdateExperienceBarAnimated(0, 0, 1); }},
        {"left to run", 0.5f, [](UILevelBar&) {}},
    };
    for (const InterruptCase& c : cases) {
        // Resetting to 100 makes the rows independent, and 100 + 700 gives 800. A gain lost on
        // interruption would leave 100, and one paid again by the second stop would give 1500.
        profile.SetExperience(100);
        bar->UpdateExperienceBarAnimated(c.delay, 700, FullIn(5));
        frames(5);
        c.interrupt(*bar);
        UntilSettled();
        EXPECT_EQ(profile.Experience(), 800) << c.name;
        bar->StopExperienceLevelAnimation();  // leaving the reward page adds nothing more
        EXPECT_EQ(profile.Experience(), 800) << c.name;
    }
}

TEST_F(LevelBarTest, APausedAnimationNeitherFillsNorCountsItsDelayDown) {
    profile.SetExperience(0);
    bar->UpdateExperienceBarAnimated(0.2f, 500, FullIn(0.5f));
    bar->PauseExperienceLevelAnimation();
    frames(120);
    // Still waiting after 120 frames means the delay of 0.2 stood still during the pause. The gain
    // must survive the pause and arrive in full once resumed.
    EXPECT_TRUE(bar->GainWaiting());
    bar->ResumeExperienceLevelAnimation();
    UntilSettled();
    EXPECT_EQ(profile.Experience(), 500);
}

TEST_F(LevelBarTest, AtTheMaximumLevelGainsAreIgnored) {
    // The profile starts at level 1, so a maximum of 1 puts it at the top at once. The points are
    // discarded and not stored up in the profile.
    ReplaceConfiguration(WithAttribute(Configuration(), "max_player_level", "1"));
    bar->UpdateExperienceBarImmediatly(300);
    EXPECT_EQ(profile.Experience(), 0);
}

TEST_F(LevelBarTest, AClickOpensTheRankLadderExceptDuringTheRewardsFirstStepOrASpin) {
    pages.rewardFirstStep = true;
    ui->GoToPage("RewardPage");
    engine::send(bar->gameObject(), "Signal_OnLevelBarClicked", static_cast<UIButton*>(nullptr));
    EXPECT_TRUE(transitions.calls.empty());
    ui->PushPopup("WheelPopup", true);
    // One flag is cleared before the other is set, so each refused click has a single cause. The
    // last click happens over the same wheel popup with both flags off and opens the ladder, which
    // shows that the spin blocks it and not the popup itself.
    pages.rewardFirstStep = false;
    pages.spinning = true;
    engine::send(bar->gameObject(), "Signal_OnLevelBarClicked", static_cast<UIButton*>(nullptr));
    EXPECT_TRUE(transitions.calls.empty());
    pages.spinning = false;
    engine::send(bar->gameObject(), "Signal_OnLevelBarClicked", static_cast<UIButton*>(nullptr));
    EXPECT_EQ(transitions.calls, std::vector<std::string>{"open RankBarPopup"});
    EXPECT_EQ(FrontPopup(), "RankBarPopup");
    EXPECT_EQ(countHeard("RankBarPopup.InitRankScroller"), 1);
    auto* title = ui->GetPopup("RankBarPopup")->transform().find("content/popupTitle")->gameObject().getComponent<UITextField>();
    EXPECT_EQ(title->text, Translated("rank_bar_title"));
}

}  // namespace
