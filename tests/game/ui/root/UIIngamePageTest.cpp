#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "core/TimeManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "platform/engine/Engine.h"

namespace {

struct CountdownCase {
    float seconds;
    bool warningBefore;
    const char* text;
    bool warningAfter;
};

// The whole time left is shown, with minutes past 59 s, and the warning follows the real time.
TEST(UIIngamePageCountdown, TextAndWarningFollowTheWholeTimeLeft) {
    const CountdownCase cases[] = {
        {75.4f, false, "1:15''", false},
        {64.2f, false, "1:04''", false},  // was "04" with the warning on
        {64.2f, true, "1:04''", false},
        {60.0f, false, "1:00''", false},
        {59.9f, false, "59''", false},
        {6.0f, true, "06''", false},
        {5.0f, false, "05''", false},  // at exactly 5 s the warning stays as it was
        {5.9f, true, "05''", true},
        {4.9f, false, "04''", true},
        {0.0f, false, "00''", true},
        {-3.0f, false, "00''", true},
        {605.0f, false, "10:05''", false},
    };
    std::string text;
    for (const CountdownCase& c : cases) {
        UIIngamePage::FormatCountdown(c.seconds, text);
        EXPECT_EQ(text, c.text) << c.seconds << " s";
        EXPECT_EQ(UIIngamePage::CountdownWarning(c.seconds, c.warningBefore), c.warningAfter) << c.seconds << " s";
    }
}

TEST(UIIngamePageCheckpointBar, FillsAsTheCheckpointNears) {
    struct Case {
        int left, base;
        bool started;
        float fill;
    };
    const Case cases[] = {
        {900, 600, true, 0.5f},   // one and a half base distances left
        {600, 600, true, 0.0f},   // one base distance left: empty
        {0, 600, true, 1.0f},     // at the checkpoint: full
        {300, 600, false, 0.5f},
        {900, 600, false, 0.0f},  // before the start nothing is taken off, and the fill stops at 0
        {100, 0, true, 1.0f},     // no base distance
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UIIngamePage::CheckpointFill(c.left, c.base, c.started), c.fill) << c.left << "/" << c.base;
}

TEST(UIIngamePageComboBar, FillFollowsWhatIsLeftOfTheDraft) {
    struct Case {
        bool inDraft;
        float timer, fill;
    };
    const Case cases[] = {
        {true, -1, 1.0f},     // drafting: full
        {true, 0.9f, 0.75f},  // still drafting while the countdown runs
        {false, 0.6f, 0.5f},  // counting down to the end
        {false, 0, 0},
        {false, -1, 0},       // no draft at all
        {false, 3, 1.0f},     // never past full
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UIIngamePage::ComboFill(0.5f, c.inDraft, c.timer, 1.2f), 2 * 0.5f * c.fill) << c.inDraft << " " << c.timer;
}

}  // namespace

namespace {

class UIIngamePageStates : public testing_support::EngineTest {
protected:
    UIIngamePageStates() {
        page = &engine.createObject("IngamePage").addComponent<UIIngamePage>();
        frames(1);
        page->gameObject().setActive(true);  // as the UI manager shows the active page
    }
    UIIngamePage* page = nullptr;
};

TEST_F(UIIngamePageStates, BoltsLightOneByOneWithHints) {
    const struct {
        int count;
        const char* hint;
    } steps[] = {{1, "two_more"}, {2, "one_more"}, {3, "one_more"}};  // the third adds no hint
    for (const auto& step : steps) {
        page->OnTurboBonusCollected(step.count);
        EXPECT_EQ(page->LitBolts(), step.count);
        EXPECT_TRUE(page->BoltAnimated(step.count - 1));
        EXPECT_EQ(page->TurboFlyerText(), step.hint);
    }
    page->ResetTurboIndicators();  // no run controller: no bolts held
    EXPECT_EQ(page->LitBolts(), 0);
    page->OnTurboBonusCollected(3);  // the save-me bolt: all three at once
    EXPECT_EQ(page->LitBolts(), 3);
    EXPECT_FALSE(page->BoltAnimated(0));
    EXPECT_TRUE(page->BoltAnimated(2));
}

TEST_F(UIIngamePageStates, TurboBarFollowsItsRatioWithinTheBar) {
    page->OnTurboActive(true);
    EXPECT_TRUE(page->TurboBarVisible());
    EXPECT_FLOAT_EQ(page->TurboFillWidth(), page->FullTurboBarWidth());
    const struct {
        float ratio, width;
    } cases[] = {{1.3f, 1}, {0.5f, 0.5f}, {0, 0}, {-0.2f, 0}};
    for (const auto& c : cases) {
        page->OnTurboBarUpdate(c.ratio);
        EXPECT_FLOAT_EQ(page->TurboFillWidth(), c.width * page->FullTurboBarWidth()) << c.ratio;
        EXPECT_FLOAT_EQ(page->TurboSparkX(), page->TurboFillWidth()) << c.ratio;
    }
    page->OnTurboEnd();
    EXPECT_FALSE(page->TurboBarVisible());
}

TEST_F(UIIngamePageStates, AResetComboFadesOutInHalfASecond) {
    engine.createObject("Time").addComponent<TimeManager>();
    engine::send(page->gameObject(), "OnScoreMultiplierChange", 3);
    EXPECT_TRUE(page->IsComboBarActive());
    EXPECT_TRUE(page->MultiplierShown());
    EXPECT_FLOAT_EQ(page->ComboAlpha(), 1);
    engine::send(page->gameObject(), "OnScoreMultiplierChange", 0);
    frames(15);  // a quarter of a second
    EXPECT_NEAR(page->ComboAlpha(), 0.5f, 0.05f);
    EXPECT_TRUE(page->IsComboBarActive());
    frames(16);
    EXPECT_FALSE(page->IsComboBarActive());
    EXPECT_FALSE(page->MultiplierShown());
    engine::send(page->gameObject(), "OnScoreMultiplierChange", 4);  // a new combo stops any fade
    frames(30);
    EXPECT_FLOAT_EQ(page->ComboAlpha(), 1);
}

}  // namespace
