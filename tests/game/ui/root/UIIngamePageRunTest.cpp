/*
 * Checks the in-run page during a race: the countdown and its warning, the checkpoint effect,
 * touch zones, pausing, the arrows, the wrong-way banner and the way coins reach the run's total.
 * The fixture builds the buttons and the popup the tests need. Tests then send the page messages
 * or set the run's state, step frames where the page has to refresh, and read the result from the
 * page's getters or the run controller.
 */
#include <gtest/gtest.h>

#include "../../run/RunWorld.h"
#include "data/EconomyRecords.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UICoinsFlyer.h"
#include "ui/framework/UIGameLink.h"
#include "ui/framework/UIPopup.h"

namespace {

// The car's input messages, in the order they came.
class InputLog : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnLeftInputDown", &InputLog::OnLeftInputDown);
        c.message("OnLeftInputUp", &InputLog::OnLeftInputUp);
        c.message("OnRightInputDown", &InputLog::OnRightInputDown);
        c.message("OnRightInputUp", &InputLog::OnRightInputUp);
    }
    // One letter a message, capital for down and small for up, so a single string shows both order
    // and pairing.
    std::string inputs;

private:
    void OnLeftInputDown() { inputs += "L"; }
    void OnLeftInputUp() { inputs += "l"; }
    void OnRightInputDown() { inputs += "R"; }
    void OnRightInputUp() { inputs += "r"; }
};

class IngamePageRun : public run_testing::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        engine::GameObject& pageObject = page->gameObject();
        auto& bar = engine.createObject("ButtonsBar", &pageObject.transform());
        pauseButton = &engine.createObject("PauseButton", &bar.transform()).addComponent<UIButton>();
        resumeButton = &engine.createObject("ResumeButton", &bar.transform()).addComponent<UIButton>();
        // Sends the button's release to the page's own handler, so that pausing goes through the
        // page.
        pauseButton->onReleaseEvent.AddTarget(&pageObject, "Signal_OnPauseRelease");
        left = &engine.createObject("LeftZone", &pageObject.transform()).addComponent<UIButton>();
        right = &engine.createObject("RightZone", &pageObject.transform()).addComponent<UIButton>();
        // The touch zones are assigned to the page directly, unlike the pause and resume buttons,
        // which are only created under it by name.
        page->leftAllScreenButton = left;
        page->rightAllScreenButton = right;
        auto& popupObject = engine.createObject("PausePopup");
        popupObject.addComponent<UIPopup>();
        // Moves the gate far ahead, so that no checkpoint refills the time in the middle of a
        // test.
        MoveGateTo(10000);
    }

    void Refresh() { frames(10); }  // past one slow refresh of the page

    UIButton* pauseButton = nullptr;
    UIButton* resumeButton = nullptr;
    UIButton* left = nullptr;
    UIButton* right = nullptr;
};

TEST_F(IngamePageRun, CountdownShowsTheRunsTimeAndWarnsNearTheEnd) {
    StartRace();
    // 64.2 s reads as 1:04; the 0.2 s leaves room for the frames Refresh takes. Only the first
    // four characters are compared, because what follows them changes with the running time.
    gameplay->SetGameplayTime(64.2f);
    Refresh();
    EXPECT_EQ(page->TimeText().substr(0, 4), "1:04");
    EXPECT_FALSE(page->TimeWarningShown());
    gameplay->SetGameplayTime(4.2f);
    Refresh();
    // Near the end the text drops the minutes and shows seconds alone.
    EXPECT_EQ(page->TimeText(), "04''");
    EXPECT_TRUE(page->TimeWarningShown());
    // The bar is the time left as a share of the initial time; the tolerance covers the time that
    // ran on since the page's last refresh.
    EXPECT_NEAR(page->TimeBarScale(), gameplay->GameplayTime() / gameplay->InitGameplayTime(), 0.01f);
}

TEST_F(IngamePageRun, CheckpointEffectShowsMinusZeroForThreeSeconds) {
    StartRace();
    Refresh();
    EXPECT_NE(page->CpDistanceText(), "-0");
    EXPECT_EQ(page->CpDistanceText()[0], '-');
    page->StartProgressBarAnimation();
    // The checks at 2.8 s and 3.3 s bracket the three seconds of the effect.
    Seconds(2.8f);
    EXPECT_EQ(page->CpDistanceText(), "-0");
    Seconds(0.5f);
    EXPECT_NE(page->CpDistanceText(), "-0");
}

TEST_F(IngamePageRun, TouchZonesSendLaneMessagesToTheCar) {
    StartRace();
    auto& log = Car().gameObject().addComponent<InputLog>();
    for (const char* handler : {"Signal_OnLeftPressed", "Signal_OnLeftReleased", "Signal_OnRightPressed",
                                "Signal_OnRightReleased"})
        engine::send(page->gameObject(), handler, static_cast<UIButton*>(nullptr));
    EXPECT_EQ(log.inputs, "LlRr");
}

TEST_F(IngamePageRun, BackKeyPausesAsThePauseButtonAndResumeRaces) {
    StartRace();
    // Brings the shared distance up to date before the pause, because the meters text is compared
    // with it below.
    shared->UpdateSharedData();
    engine::send(page->gameObject(), "OnBackButtonAction");
    frames(2);
    EXPECT_EQ(gameplay->GameState(), GameplayStates::Paused);
    EXPECT_TRUE(ui->IsPopupInStack("PausePopup"));
    EXPECT_TRUE(page->ResumeButtonShown());
    EXPECT_TRUE(resumeButton->gameObject().activeSelf());
    EXPECT_FALSE(pauseButton->gameObject().activeSelf());
    EXPECT_EQ(page->MetersText(), std::to_string(shared->InterfaceDistance()));

    engine::send(page->gameObject(), "Signal_OnResumeRelease", static_cast<UIButton*>(nullptr));
    frames(1);
    EXPECT_EQ(gameplay->GameState(), GameplayStates::Racing);
    EXPECT_FALSE(ui->IsPopupInStack("PausePopup"));
    EXPECT_TRUE(pauseButton->gameObject().activeSelf());
}

TEST_F(IngamePageRun, ReturningFromTheBackgroundReleasesAHeldZone) {
    StartRace();
    right->SetState(UIButton::StateType::Normal);
    right->SetState(UIButton::StateType::Pressed);
    // The left zone is the control: it is not held and must come through the return unchanged.
    left->SetState(UIButton::StateType::Normal);
    page->onApplicationPause(true);
    EXPECT_EQ(right->State(), UIButton::StateType::Pressed);  // leaving changes nothing
    page->onApplicationPause(false);
    EXPECT_EQ(right->State(), UIButton::StateType::Normal);
    EXPECT_EQ(left->State(), UIButton::StateType::Normal);
}

TEST_F(IngamePageRun, ArrowsKeepFullAlphaUntilTheRaceThenFadeInFiveSeconds) {
    StartRun();
    frames(30);
    ASSERT_FALSE(gameplay->Gameplaystarted());
    // Before the race starts the fade has not begun, however long the ready and go flyers take.
    EXPECT_FLOAT_EQ(page->ArrowsAlpha(), 1);
    FramesUntil([&] { return gameplay->Gameplaystarted(); }, 200);
    Seconds(2.5f);
    // Halfway through the five seconds from 1 to 0.1: 1 - 0.9 * 0.5 = 0.55.
    EXPECT_NEAR(page->ArrowsAlpha(), 0.55f, 0.03f);
    // Makes 5.1 s in all, just past the end of the fade, where the alpha rests at 0.1.
    Seconds(2.6f);
    EXPECT_NEAR(page->ArrowsAlpha(), 0.1f, 0.01f);
}

TEST_F(IngamePageRun, LeavingThePageResetsTheWarningAndTheCamera) {
    camera->transform().setParent(&level->Root());  // the scene keeps the camera under the level
    StartRace();
    engine::send(camera->gameObject(), "StartShakeCamera", FollowCharacter::ShakeData(10, 0.3f, 0));
    // Low enough for the warning, which must be showing before the page is left or its reset would
    // prove nothing.
    gameplay->SetGameplayTime(3);
    Refresh();
    ASSERT_TRUE(page->TimeWarningShown());
    ui->GoToPage("GaragePage");
    frames(1);
    EXPECT_FALSE(page->TimeWarningShown());
    EXPECT_FALSE(camera->IsShaking());  // "OnReset" went out under the level root
}

// Credits what the flyers carry to the run controller.
class RunCoinsLink : public UIGameLink {
public:
    // Keeps a reference, so the controller must outlive the link.
    explicit RunCoinsLink(DurvantGameplay& gameplay) : gameplay_(gameplay) {}
    // Adds to the current total, so several flyers landing one after another sum up.
    void AddCoinsCollected(int coins) override { gameplay_.SetCoinsCollected(gameplay_.CoinsCollected() + coins); }
    void AddScore(int) override {}
    bool ButtonsCantWork() const override { return false; }

private:
    DurvantGameplay& gameplay_;
};

TEST_F(IngamePageRun, CrashCoinsAreMultipliedAndPoliceCoinsAreNot) {
    StartRace();
    engine::send(gameplay->gameObject(), "OnEquipBooster", BoosterType::DoubleCoins);
    const int before = gameplay->CoinsCollected();
    // With false as the last argument the coins are credited within the call, without a flight: 10
    // doubled by the booster is 20.
    page->OnCoinsForCollision({0, 0, 50}, 10, false);
    EXPECT_EQ(gameplay->CoinsCollected(), before + 20);
    engine::send(page->gameObject(), "OnPoliceDestroyed");
    // 20 from the crash plus 100 for the police car; had the booster applied to those too, the
    // total would be 220.
    EXPECT_EQ(gameplay->CoinsCollected(), before + 120);
}

TEST_F(IngamePageRun, FlyingCoinsAreCreditedWhenTheyArrive) {
    // Declared before the hook, so it is destroyed after it and stays valid for as long as the
    // hook is held.
    RunCoinsLink link(*gameplay);
    const auto hook = UIGameLink::Install(link);
    auto& flyer = engine.createObject("CoinsFlyer");
    // The original stays inactive and outside the page's object, so the count of copies below
    // leaves it out.
    flyer.setActive(false);
    flyer.addComponent<UICoinsFlyer>();
    page->coinsFlyer = &flyer;
    StartRace();
    const int before = gameplay->CoinsCollected();
    page->OnCoinsForCollision(Car().transform().position(), 10, true);
    EXPECT_EQ(gameplay->CoinsCollected(), before);  // still flying
    Seconds(3);
    EXPECT_EQ(gameplay->CoinsCollected(), before + 10);

    // A landed copy flies again; a second copy is made only while the first is in the air.
    auto copies = [&] { return page->gameObject().getComponentsInChildren<UICoinsFlyer>(true).size(); };
    EXPECT_EQ(copies(), 1u);
    page->OnCoinsForCollision(Car().transform().position(), 10, true);
    page->OnCoinsForCollision(Car().transform().position(), 10, true);
    // The first call reuses the landed copy; the second finds it in the air and makes another.
    EXPECT_EQ(copies(), 2u);
    Seconds(3);
    // The first 10 and then two flights of 10 make 30.
    EXPECT_EQ(gameplay->CoinsCollected(), before + 30);
    page->OnCoinsForCollision(Car().transform().position(), 10, true);
    Seconds(3);
    // With both copies landed, a further flight needs no third one.
    EXPECT_EQ(copies(), 2u);
    EXPECT_EQ(gameplay->CoinsCollected(), before + 40);
}

TEST_F(IngamePageRun, TutorialCuesPulseAndBlinkButStandStillWhilePaused) {
    StartRace();
    tutorial->SetTutorialActive(true);
    page->ActivateArrowBlink(true, -1);
    frames(1);
    EXPECT_TRUE(page->TutorialTitleShown());  // the first frame toggles at once
    Seconds(0.2f);
    // The exact scale depends on the moment in the pulse, so only its range is checked.
    EXPECT_GT(page->LeftArrowScale(), 1.0f);
    EXPECT_LE(page->LeftArrowScale(), 1.11f);
    EXPECT_FLOAT_EQ(page->RightArrowScale(), 1.0f);  // only the left one was asked for

    ui->PushPopup("PausePopup", true);
    // Both values are taken before any frame runs under the popup, so a single step of either cue
    // during the next second would show.
    const float scale = page->LeftArrowScale();
    const bool title = page->TutorialTitleShown();
    Seconds(1);
    EXPECT_FLOAT_EQ(page->LeftArrowScale(), scale);
    EXPECT_EQ(page->TutorialTitleShown(), title);
    ui->PopPopup();

    page->ActivateArrowBlink(false, 0);
    // The arrow stops within the call, while the title needs a frame to notice that the tutorial
    // is off.
    EXPECT_FALSE(page->LeftArrowBlinks());
    tutorial->SetTutorialActive(false);
    frames(1);
    EXPECT_FALSE(page->TutorialTitleShown());
}

// The cheat button's handler exists in debug builds only.
TEST_F(IngamePageRun, CheatSetsTwoSecondsInDebugBuildsOnly) {
    StartRace();
    gameplay->SetGameplayTime(20);
    engine::send(page->gameObject(), "Signal_OnCheatRelease", static_cast<UIButton*>(nullptr));
#ifndef NDEBUG
    // No frame runs between the message and this check, so the time can be compared exactly.
    EXPECT_FLOAT_EQ(gameplay->GameplayTime(), 2);
#else
    // Without the handler the message changes nothing and the 20 s stand.
    EXPECT_FLOAT_EQ(gameplay->GameplayTime(), 20);
#endif
}

}  // namespace

namespace {

// Asia's lanes 3 and 4 run against the traffic.
TEST_F(IngamePageRun, TheWrongWayBannerShowsWhileTheCarDrivesAgainstTheTraffic) {
    // Set before the start, so that the race already begins with Asia's lanes.
    environment->currentEnvironment = Environments::Asia;
    StartRace();
    PlayerKinematics& car = *gameplay->PlayerKinematics();
    car.SetCurrentLane(4);
    frames(3);
    ASSERT_TRUE(car.WrongDirection());
    EXPECT_TRUE(page->WrongWayShown());
    // Lane 2 runs with the traffic, so the banner must go by itself once the car has changed over.
    car.SetCurrentLane(2);
    frames(3);
    EXPECT_FALSE(page->WrongWayShown());
}

}  // namespace
