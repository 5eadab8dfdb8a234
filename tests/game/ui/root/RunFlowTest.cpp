/*
 * Plays runs through the UI root and checks the ready and go flyers, checkpoints, the time-out
 * with its save-me offer, quitting and restarting. Recorders on the run controller, the camera and
 * the car prototype log the messages that arrive, and the tests compare those logs with flyer
 * texts, popups and game state. Each test starts a run or a race first and then waits by frames or
 * seconds, so the results hang on timing as well as on order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../run/RunWorld.h"

namespace {

using run_testing::RunTest;

// Notes the run messages the UI root sends to the object it is on, in order.
class RunMessages : public engine::Component {
public:
    // A message is logged only if it is bound here, so a new one needs both a line here and a
    // handler that adds to the list.
    static void describe(auto& c) {
        c.message("RaceStarted", &RunMessages::RaceStarted);
        c.message("OnUpdateGameplayTime", &RunMessages::OnUpdateGameplayTime);
        c.message("OnChangeVehicleSpawnData", &RunMessages::OnChangeVehicleSpawnData);
        c.message("OnCheckpointEnter", &RunMessages::OnCheckpointEnter);
        c.message("OnFinalCameraEvent", &RunMessages::OnFinalCameraEvent);
    }
    std::vector<std::string> got;
    // Matches whole entries: the time update is stored with its argument, so counting the bare
    // "OnUpdateGameplayTime" gives 0.
    int Count(const std::string& name) const { return static_cast<int>(std::count(got.begin(), got.end(), name)); }

private:
    void RaceStarted() { got.push_back("RaceStarted"); }
    // The argument becomes part of the entry, so comparing the list checks the value sent too.
    void OnUpdateGameplayTime(bool justStarted) { got.push_back(justStarted ? "OnUpdateGameplayTime(true)" : "OnUpdateGameplayTime(false)"); }
    void OnChangeVehicleSpawnData() { got.push_back("OnChangeVehicleSpawnData"); }
    void OnCheckpointEnter() { got.push_back("OnCheckpointEnter"); }
    void OnFinalCameraEvent() { got.push_back("OnFinalCameraEvent"); }
};

class UIRootRun : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        defaultCar->addComponent<RunMessages>();  // every car made from it hears too
        controller = &gameplay->gameObject().addComponent<RunMessages>();
        cameraLog = &camera->gameObject().addComponent<RunMessages>();
    }
    // Looked up on the current car at each call and dereferenced unchecked: it relies on the car
    // having been made from defaultCar after SetUp gave that its recorder.
    RunMessages& CarHeard() const { return *Car().getComponent<RunMessages>(); }
    // A null list counts as no flyer on screen, the same as an empty one.
    bool FlyerOnScreen() const {
        const auto* playing = ui->GetActiveFlyers(UIRoot::kSimpleFlyer);
        return playing && playing->Count() > 0;
    }
    // The time-out flyer on screen and gone: the 1.2 s to the save-me offer start now.
    void TimeOutFlyerEnds() {
        uiRoot->LaunchTimeOutFlyer();
        EXPECT_EQ(FlyerText(), Text("timeout"));
        // A failed ASSERT leaves only this helper; the calling test still goes on.
        ASSERT_TRUE(FramesUntil([&] { return !FlyerOnScreen(); }, 120));
    }
    bool SaveMeShown() const { return ui->IsPopupInStack("SaveMePopup"); }

    RunMessages* controller = nullptr;
    RunMessages* cameraLog = nullptr;
};

// ---- Ready, go and the race start

TEST_F(UIRootRun, TheGoFlyerFollowsTheReadyFlyerAndItsEndStartsTheRace) {
    StartRun();
    EXPECT_EQ(FlyerText(), Text("item_ready"));
    ASSERT_TRUE(FramesUntil([&] { return FlyerText() == Text("go"); }, 60));
    EXPECT_EQ(ui->GetActiveFlyers(UIRoot::kSimpleFlyer)->Count(), 1);  // the ready flyer went back to its pool
    // While the go flyer shows, the race has not started: the message waits for the flyer's end,
    // not its launch.
    EXPECT_EQ(controller->Count("RaceStarted"), 0);
    ASSERT_TRUE(FramesUntil([&] { return !FlyerOnScreen(); }, 60));
    EXPECT_EQ(controller->got, std::vector<std::string>{"RaceStarted"});
    EXPECT_EQ(CarHeard().Count("RaceStarted"), 1);
    EXPECT_TRUE(gameplay->Gameplaystarted());
    EXPECT_TRUE(SpeechIs(DurvantSounds::Speech::Initial));
    Seconds(2);
    EXPECT_EQ(controller->Count("RaceStarted"), 1);  // each flyer's end reached the UI root once
}

// The flyers of the run show at the in-run page's offset while it is the active page.
TEST_F(UIRootRun, RunFlyersShowAtTheInRunPagesOffset) {
    // Set before the start, because the ready flyer is already placed when StartRun returns.
    page->gOffset = {0.25f, 0.5f, 0};
    StartRun();
    const UIFlyer* flyer = ui->GetActiveFlyers(UIRoot::kSimpleFlyer)->Tail();
    EXPECT_NEAR(flyer->transform().localPosition().x, 0.25f, 1e-5f);
    EXPECT_NEAR(flyer->transform().localPosition().y, 0.5f, 1e-5f);
    ui->GoToPage("GaragePage");
    // The page keeps its offset of 0.25 and 0.5, yet the position is zero once another page is
    // active.
    EXPECT_EQ(uiRoot->FlyerPosition(), (engine::Vec3{0, 0, 0}));
}

// ---- Checkpoints

struct Gate {
    bool turbo;
    // The expected mission log in order; turbo adds its entry after the plain one.
    std::vector<MissionType> missions;
};

class Checkpoints : public UIRootRun, public testing::WithParamInterface<Gate> {};

TEST_P(Checkpoints, RefillTheTimeTellTheSpawnerAndTheCarAndCountForTheMissions) {
    StartRace();
    if (GetParam().turbo) gameplay->ActivateTurbo();
    ASSERT_EQ(Car().TurboOn(), GetParam().turbo);
    // Drops what the race start logged, so the comparisons below see this checkpoint alone.
    controller->got.clear();
    log->missions.clear();
    const int distance = shared->MaxCheckpointDistance();
    uiRoot->OnCheckpointEnter();
    // The order counts here: the spawner hears of the checkpoint before the time update goes out.
    EXPECT_EQ(controller->got, (std::vector<std::string>{"OnChangeVehicleSpawnData", "OnUpdateGameplayTime(false)"}));
    EXPECT_EQ(CarHeard().Count("OnCheckpointEnter"), 1);
    EXPECT_EQ(log->missions, GetParam().missions);
    EXPECT_EQ(shared->MaxCheckpointDistance(), distance + shared->BaseCheckPointDistance());
    EXPECT_EQ(FlyerText(), Text("checkpoint") + " 1 " + Text("reached"));  // the start was the first refill
    EXPECT_EQ(gameplay->CheckpointCounter(), 2);
    ASSERT_TRUE(FramesUntil([&] { return FlyerText().starts_with(Text("time_extended")); }, 60));
    const float given = gameplay->GameplayTimeForCheckpoint();
    // The flyer prints whole seconds, so the cast in the next check must lose nothing.
    ASSERT_EQ(given, static_cast<float>(static_cast<int>(given)));
    EXPECT_EQ(FlyerText(), Text("time_extended") + " " + std::to_string(static_cast<int>(given)));
}

INSTANTIATE_TEST_SUITE_P(Table, Checkpoints,
                         testing::Values(Gate{false, {MissionType::CheckpointPassed}},
                                         Gate{true, {MissionType::CheckpointPassed, MissionType::CheckpointPassedInTurbo}}),
                         [](const auto& info) { return info.param.turbo ? "InTurbo" : "Plain"; });

// ---- The time-out and the save-me offer

TEST_F(UIRootRun, TheSaveMeOfferComesOnePointTwoSecondsAfterTheTimeOutFlyer) {
    StartRace();
    TimeOutFlyerEnds();
    // Together with the later 0.15 s this brackets the delay: nothing at 1.1 s, the offer by 1.25
    // s.
    Seconds(1.1f);
    EXPECT_FALSE(SaveMeShown());
    EXPECT_EQ(cameraLog->Count("OnFinalCameraEvent"), 0);
    Seconds(0.15f);
    EXPECT_TRUE(SaveMeShown());
    EXPECT_EQ(ui->FrontPopup(), ui->GetPopup("SaveMePopup"));
    EXPECT_EQ(cameraLog->Count("OnFinalCameraEvent"), 1);
}

TEST_F(UIRootRun, APauseWithinTheDelayPutsTheOfferOffByAsLong) {
    StartRace();
    TimeOutFlyerEnds();
    Seconds(0.6f);
    auto& master = *TimeManager::Instance()->MasterSource();
    master.Pause();
    // The paused 2 s do not count: 0.6 s before and 0.5 s after make 1.1 s, still short of 1.2 s,
    // and the last 0.15 s brings 1.25 s.
    Seconds(2);
    EXPECT_FALSE(SaveMeShown());
    master.Resume();
    Seconds(0.5f);
    EXPECT_FALSE(SaveMeShown());
    Seconds(0.15f);
    EXPECT_TRUE(SaveMeShown());
}

TEST_F(UIRootRun, QuittingWithinTheDelayLeavesForTheGarageWithoutAnOffer) {
    StartRace();
    TimeOutFlyerEnds();
    Seconds(0.5f);
    uiRoot->QuitFromGame();
    EXPECT_EQ(gameplay->GameState(), GameplayStates::Offgame);
    EXPECT_EQ(ui->ActivePageName(), "GaragePage");
    // Well past the 1.2 s, so an offer still pending after the quit would have shown by now.
    Seconds(2);
    EXPECT_FALSE(SaveMeShown());
    EXPECT_EQ(cameraLog->Count("OnFinalCameraEvent"), 0);
}

TEST_F(UIRootRun, RestartingWithinTheDelayGivesNoOffer) {
    StartRace();
    TimeOutFlyerEnds();
    Seconds(0.5f);
    uiRoot->RestartFromGame();
    // 2.5 s after the flyer's end in all, so a delay that outlived the restart would have run out.
    Seconds(2);
    EXPECT_FALSE(SaveMeShown());
}

TEST_F(UIRootRun, QuittingSilencesTheFlyersOnScreen) {
    StartRun();
    ASSERT_TRUE(FlyerOnScreen());
    // Called while the ready flyer is still up, so its end, which would lead to the go flyer and
    // the race start, must not be reported.
    uiRoot->QuitFromGame();
    EXPECT_FALSE(FlyerOnScreen());
    Seconds(2);
    EXPECT_EQ(controller->Count("RaceStarted"), 0);  // the stopped ready flyer told nobody
}

}  // namespace
