/*
 * Plays a first run against DurvantTutorialManager and checks what the player would meet: popups
 * and their texts, lane arrows, slowed and paused master time, and the stored on/off flag. The
 * fixture builds the popups by object name, switches the tutorial on and starts the run. Tests
 * then send taps, let frames pass and call EndTutorial where a scripted step finishes, which
 * brings the next popup. A popup refuses taps during its first second, so time has to pass before
 * it can be closed. The stored-flag test does without the fixture and uses an engine of its own.
 */
#include <gtest/gtest.h>

#include "RunWorld.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/run/InterpolatedTimeEffects.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

namespace run_testing {
namespace {

using Tutorial = DurvantTutorialManager::TutorialType;
using Tap = DurvantTutorialManager::TutorialActions;

// A first run: the tutorial's popup under the UI root, the tutorial switched on, the run started.
class TutorialTest : public RunTest {
protected:
    // The popup objects and both tutorial settings must be in place before StartRun, since the
    // tutorial opens with the run.
    void SetUp() override {
        RunTest::SetUp();
        auto& popupObject = engine.createObject("TutorialPopup", &uiRoot->transform());
        popupObject.addComponent<UIPopup>();
        auto& content = engine.createObject("content", &popupObject.transform());
        title = &engine.createObject("popupTitle", &content.transform()).addComponent<UITextField>();
        body = &engine.createObject("popupTextField", &content.transform()).addComponent<UITextField>();
        auto& warningObject = engine.createObject("InitialTutorialPopup", &uiRoot->transform());
        warningObject.addComponent<UIPopup>();
        auto& warningContent = engine.createObject("content", &warningObject.transform());
        warningTitle = &engine.createObject("popupTitle", &warningContent.transform()).addComponent<UITextField>();
        okText = &engine.createObject("OkButton_text", &engine.createObject("OkButton", &warningContent.transform()).transform())
                      .addComponent<UITextField>();
        tutorial->SetTutorialActive(true);
        tutorial->SetLocationAndCarChanged(locationAndCarChanged);
        StartRun();
        frames(1);
    }

    QRT::Core::TimeSource& Master() const { return *TimeManager::Instance()->MasterSource(); }
    void Taps(Tap tap, int count) {
        for (int i = 0; i < count; ++i) tutorial->OnInputProcessed(tap);
    }
    // Through the free drive to the first popup.
    void ToFirstPopup() {
        // Four taps a side are the fewest that open the popup. A failed ASSERT leaves only this
        // helper, so the calling test would still run on.
        Taps(Tap::TapLeft, 4);
        Taps(Tap::TapEverywhere, 4);
        ASSERT_TRUE(tutorial->IsTutorialOnScreen());
    }
    // The skippable time runs on UI time, counted by the spawner every frame.
    void WaitUnskippable(float seconds) {
        // Counts frames of 1/60 s, so 1.1 s is 66 frames. Adding 0.5 rounds to the nearest frame;
        // without it a product just under a whole number would lose one in the cast.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            frames(1);
            tutorial->UpdateSkippableTutorialTimer();
        }
    }
    void CloseWith(Tap tap) {
        WaitUnskippable(1.1f);
        tutorial->OnInputProcessed(tap);
    }
    // An empty name stands for no popup, so tests can compare without a null check.
    std::string FrontPopup() const { return ui->FrontPopup() ? ui->FrontPopup()->gameObject().name() : ""; }

    UITextField* title = nullptr;
    UITextField* body = nullptr;
    UITextField* warningTitle = nullptr;
    UITextField* okText = nullptr;
    bool locationAndCarChanged = false;
};

// The start page moved a first-time player to Europe.
class TutorialAfterAMoveTest : public TutorialTest {
protected:
    // Set in the constructor because TutorialTest::SetUp hands the flag to the manager, and
    // googletest constructs the fixture before it calls SetUp.
    TutorialAfterAMoveTest() { locationAndCarChanged = true; }
};

TEST_F(TutorialAfterAMoveTest, TheTutorialOpensWithTheWarningPopupOnce) {
    EXPECT_FALSE(page->LeftArrowShown());
    Seconds(0.2f);
    EXPECT_EQ(FrontPopup(), "InitialTutorialPopup");
    EXPECT_EQ(warningTitle->text, Text("popup_tutorial_warning_title"));
    EXPECT_EQ(okText->text, Text("ok"));
    // The first warning has to be off the stack, or the check after the second start would see it
    // instead of a new one.
    ui->PopPopup();
    gameplay->StartReadyGoSequence();  // the next tutorial run
    Seconds(0.2f);
    EXPECT_EQ(FrontPopup(), "");
}

TEST_F(TutorialTest, TheTutorialRunsInPlaceOfTheReadySequence) {
    EXPECT_EQ(tutorial->CurrentTutorial(), Tutorial::FreeDrive);
    EXPECT_EQ(tutorial->NextTutorial(), Tutorial::AvoidFirstCar);
    EXPECT_TRUE(page->LeftArrowShown());
    EXPECT_TRUE(page->RightArrowShown());
    frames(200);
    EXPECT_FALSE(gameplay->Gameplaystarted());  // no countdown while it runs
}

// The sides are counted apart and both must reach four. After 3 left and 3 whole-screen taps, the
// right tap makes it 3 and 4, which is not enough; the last left tap makes it 4 and 4 and opens
// the popup.
TEST_F(TutorialTest, TheFirstPopupNeedsMoreThanThreeTapsOnEachSide) {
    Taps(Tap::TapLeft, 3);
    Taps(Tap::TapEverywhere, 3);  // whole-screen taps count as right taps
    EXPECT_FALSE(tutorial->IsTutorialOnScreen());
    tutorial->OnInputProcessed(Tap::TapRight);
    EXPECT_FALSE(tutorial->IsTutorialOnScreen());
    tutorial->OnInputProcessed(Tap::TapLeft);
    EXPECT_TRUE(tutorial->IsTutorialOnScreen());
    EXPECT_EQ(FrontPopup(), "TutorialPopup");
    EXPECT_EQ(body->text, Text("popup_tutorial_beginningright"));
    EXPECT_EQ(title->text, Text("popup_tutorial_subtitle1"));
    EXPECT_FALSE(page->LeftArrowShown());
    EXPECT_TRUE(tutorial->WasTutorialActive());
}

// The waits add up along one popup: at 0.5 s time is slowed but still running and a tap is
// refused, at 0.85 s the master source is paused, and at 1.15 s the popup can be skipped. The wait
// goes on through the pause because it does not count master time.
TEST_F(TutorialTest, APopupSlowsTheGameDownThenPausesItAndTakesATapOnlyAfterItsUnskippableSecond) {
    ToFirstPopup();
    // The popup itself must not pause the game, so the pause seen later comes from the slow-down.
    EXPECT_FALSE(ui->FrontPopup()->pausesGame);
    WaitUnskippable(0.5f);
    EXPECT_LT(Master().TimeMultiplier(), 0.6f);
    EXPECT_FALSE(Master().IsPaused());
    tutorial->OnInputProcessed(Tap::TapEverywhere);  // too early
    EXPECT_TRUE(tutorial->IsTutorialOnScreen());
    WaitUnskippable(0.35f);
    EXPECT_TRUE(Master().IsPaused());
    WaitUnskippable(0.3f);
    EXPECT_TRUE(tutorial->CanBeSkipped());
    EXPECT_TRUE(page->TapToContinueShown());
    tutorial->OnInputProcessed(Tap::TapEverywhere);
    EXPECT_FALSE(tutorial->IsTutorialOnScreen());
    EXPECT_FALSE(Master().IsPaused());
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_EQ(tutorial->NextTutorial(), Tutorial::SingleSlipstream);
    EXPECT_TRUE(tutorial->DeactivatePlayerInputs());  // the input waits for the scripted step
    EXPECT_TRUE(tutorial->AvoidSpawnTraffic());
}

struct LaneCase {
    int lane;
    Tap refused;  // Tap::None: every tap is taken
    Tap taken;
    int laneDelta;
};

// TutorialTest is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TutorialLaneTest : public TutorialTest, public testing::WithParamInterface<LaneCase> {};

TEST_P(TutorialLaneTest, TheSlipstreamPopupTakesTheTapThatLeadsBackOntoTheRoad) {
    const LaneCase& c = GetParam();
    ToFirstPopup();
    CloseWith(Tap::TapEverywhere);
    // The lane is set before the step ends, so the popup opens with the car already there.
    Car().SetCurrentLane(c.lane);
    tutorial->EndTutorial();  // the car ended a jump
    ASSERT_EQ(tutorial->CurrentTutorial(), Tutorial::SingleSlipstream);
    WaitUnskippable(1.1f);
    // The refused tap goes first, while the popup is open and past its unskippable second, so only
    // its direction can be the reason it is turned down.
    if (c.refused != Tap::None) {
        tutorial->OnInputProcessed(c.refused);
        EXPECT_TRUE(tutorial->IsTutorialOnScreen());
    }
    tutorial->OnInputProcessed(c.taken);
    EXPECT_FALSE(tutorial->IsTutorialOnScreen());
    EXPECT_EQ(tutorial->PlayerLaneDelta(), c.laneDelta);
    EXPECT_EQ(tutorial->NextTutorial(), Tutorial::Turbo);
}

// On the outer lanes 0 and 4 only the tap towards the middle is taken. Lanes 2 and 3 have room on
// both sides. A left tap gives a lane delta of -1, a right tap +1.
INSTANTIATE_TEST_SUITE_P(Lanes, TutorialLaneTest,
                         testing::Values(LaneCase{0, Tap::TapLeft, Tap::TapRight, 1},
                                         LaneCase{4, Tap::TapRight, Tap::TapLeft, -1},
                                         LaneCase{2, Tap::None, Tap::TapLeft, -1},
                                         LaneCase{3, Tap::None, Tap::TapRight, 1}));

TEST_F(TutorialTest, AfterTheLastStepTheRealRaceStartsAndTheStoredFlagTurnsOff) {
    ToFirstPopup();
    CloseWith(Tap::TapEverywhere);
    // Each EndTutorial call opens the popup of the next step, and that popup must be closed before
    // the following call. The slipstream popup gets a side tap because its tap also chooses a
    // lane.
    for (Tutorial step : {Tutorial::SingleSlipstream, Tutorial::Turbo, Tutorial::Trucks, Tutorial::End}) {
        tutorial->EndTutorial();
        ASSERT_EQ(tutorial->CurrentTutorial(), step);
        CloseWith(step == Tutorial::SingleSlipstream ? Tap::TapRight : Tap::TapEverywhere);
        ASSERT_FALSE(tutorial->IsTutorialOnScreen());
    }
    EXPECT_FALSE(tutorial->TutorialActive());
    EXPECT_FALSE(tutorial->DeactivatePlayerInputs());
    EXPECT_TRUE(FramesUntil([&] { return gameplay->Gameplaystarted(); }, 400));
    engine::send(gameplay->gameObject(), "Save");
    // The default of 1 is what a missing key would return, so reading 0 proves that Save wrote the
    // flag. The Load after it must not switch the tutorial back on.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("tut_act", 1), 0);
    engine::send(gameplay->gameObject(), "Load");
    EXPECT_FALSE(tutorial->TutorialActive());
}

TEST_F(TutorialTest, StoppingDuringAPopupEndsTheSlowDownAndKeepsTheTutorialForTheNextRun) {
    ToFirstPopup();
    // 0.9 s lies past the point where the slow-down has become a pause, but before the popup can
    // be skipped.
    WaitUnskippable(0.9f);
    ASSERT_TRUE(Master().IsPaused());
    tutorial->StopRallenty();
    tutorial->StopTutorial();
    EXPECT_FALSE(Master().IsPaused());
    EXPECT_FLOAT_EQ(Master().TimeMultiplier(), 1);
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_EQ(tutorial->CurrentTutorialStep(), 0);
    EXPECT_TRUE(tutorial->TutorialActive());
    WaitUnskippable(1);
    EXPECT_FALSE(Master().IsPaused());  // the pending pause was cancelled
}

// Index -1 means that no spawn is due. ResetTutorialTimer uses up the current spawn and starts the
// wait for the next: 0.4 s is too short for spawn 1, 0.4 + 0.2 s is enough, and after another
// reset 2.6 s brings spawn 2.
TEST_F(TutorialTest, TheScriptedSpawnsComeOneByOneAfterTheirDelays) {
    tutorial->Initialize();  // the timers afresh; no frame runs below, so the spawner takes none
    EXPECT_EQ(tutorial->NextTutorialIndex(), 0);
    tutorial->ResetTutorialTimer();
    EXPECT_EQ(tutorial->NextTutorialIndex(), -1);
    tutorial->UpdateTutorial(0.4f);
    EXPECT_EQ(tutorial->NextTutorialIndex(), -1);
    tutorial->UpdateTutorial(0.2f);
    EXPECT_EQ(tutorial->NextTutorialIndex(), 1);
    tutorial->ResetTutorialTimer();
    tutorial->UpdateTutorial(2.6f);
    EXPECT_EQ(tutorial->NextTutorialIndex(), 2);
    tutorial->ResetTutorialTimer();
    tutorial->UpdateTutorial(10);  // past the list: nothing more
    EXPECT_EQ(tutorial->NextTutorialIndex(), -1);
}

TEST(TutorialStoredFlag, ANewPlayerHasTheTutorialAndOnlyAStoredOneSwitchesItOn) {
    testing_support::TempDir data;
    engine::setPersistentDataPath(data.path());
    engine::installSettings(nullptr);
    engine::Engine world;
    auto& tutorial = world.createObject("GameplayManagers").addComponent<DurvantTutorialManager>();
    // The order matters: -1 stores nothing and must come first, while the temporary directory
    // still holds no flag. Once a value is stored, later rounds only overwrite it. Of the stored
    // values only 1 switches the tutorial on; 2 counts as off, just like 0.
    for (auto [stored, active] : {std::pair{-1, true}, std::pair{1, true}, std::pair{0, false}, std::pair{2, false}}) {
        if (stored >= 0) EncryptedPlayerPrefs::SetInt("tut_act", stored);
        engine::send(tutorial.gameObject(), "Load");
        EXPECT_EQ(tutorial.TutorialActive(), active) << stored;
    }
    engine::installSettings(nullptr);
}

}  // namespace
}  // namespace run_testing
