/*
 * Plays runs in the world that RunTest builds and checks how the run controller moves between its
 * states. One long test drives from the ready flyer to the save-me offer, and a table lists which
 * broadcasts each state change sends. Shorter tests cover what carries over between runs, pausing,
 * the tutorial and the friends' markers. They drive the controller by state changes and messages,
 * step frames until something happens or a limit is reached, then read the page, sounds, car and
 * message log.
 */
#include <gtest/gtest.h>

#include "RunWorld.h"
#include "game/online/QxSocialApiManager.h"
#include "game/run/InterpolatedTimeEffects.h"
#include "game/traffic/DurvantFBFriendsSpawner.h"

namespace {

using run_testing::RunTest;

// Runs with short checkpoint times, so that the clock runs out within a few hundred frames instead
// of a long drive.
class HeadlessRun : public RunTest {
protected:
    // SetUp asks for the edits, not a constructor, so this override is already in force when the
    // configuration is built.
    run_testing::ConfigEdits Edits() const override {
        // The test relies on the first two times: the clock starts at 12, and passing the first
        // gate refills it from the 8.
        return {{"checkpoints", R"(distance="1000" time_list="12,8,6" init_time="5" decrease_time="1" min_time="2")"}};
    }
};

// From the booster shop's Play through ready, go and the countdown, past one gate, to the time-out,
// the car braking to a stop on a straight road and the save-me offer.
TEST_F(HeadlessRun, DrivesFromReadyToRaceThroughTheCountdownToTheSaveMeOffer) {
    StartRun();
    EXPECT_EQ(gameplay->GameState(), GameplayStates::Racing);
    EXPECT_EQ(FlyerText(), Text("item_ready"));
    // The ordinary traffic batch. A run that opens with the tutorial asks for 8 cars from -150
    // instead.
    EXPECT_EQ(spawner->PendingTraffic().quantity, 4);
    EXPECT_EQ(spawner->PendingTraffic().distanceBetween, 28);
    EXPECT_FALSE(page->BoostButtonShown());  // no booster equipped
    EXPECT_TRUE(page->ProgressBarVisible());

    ASSERT_TRUE(FramesUntil([&] { return FlyerText() == Text("go"); }, 60));
    // The go flyer alone doesn't start the race: the countdown begins some frames later, within
    // the limit of the next wait.
    EXPECT_FALSE(gameplay->Gameplaystarted());
    ASSERT_TRUE(FramesUntil([&] { return gameplay->Gameplaystarted(); }, 60));
    EXPECT_FLOAT_EQ(gameplay->GameplayTime(), 12);
    EXPECT_FLOAT_EQ(gameplay->InitGameplayTime(), 12);
    EXPECT_EQ(gameplay->CheckpointCounter(), 1);
    EXPECT_EQ(CarLog().tutorialEnds, 1);
    EXPECT_TRUE(SpeechIs(DurvantSounds::Speech::Initial));

    // 84 frames pass and the clock must not have lost anything yet.
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(gameplay->GameplayTime(), 12);  // the start freeze
    // The limit of 15 seconds is only a guard against hanging, as the gate has to be reached while
    // the 12 seconds still last.
    ASSERT_TRUE(FramesUntil([&] { return gameplay->CheckpointCounter() == 2; }, 60 * 15));
    // The trigger reacts as soon as the boxes touch, when the middle of the car may still be a
    // little short of the gate. The 3 units allow for the length of the car and the gate.
    EXPECT_GT(Car().transform().position().z, kGateZ - 3);
    // Read in the very frame in which the counter changed, before the countdown takes anything off
    // the new time.
    const float refilled = gameplay->GameplayTime();
    EXPECT_EQ(refilled, gameplay->GameplayTimeForCheckpoint());
    EXPECT_EQ(static_cast<int>(refilled), refilled);  // whole seconds
    EXPECT_GE(refilled, 8 + 1);
    EXPECT_EQ(shared->MaxCheckpointDistance(), 2000);
    EXPECT_EQ(FlyerText(), Text("checkpoint") + " 1 " + Text("reached"));

    ASSERT_TRUE(FramesUntil([&] { return log->count("OnTimeEnded") == 1; }, 60 * 25));
    EXPECT_FLOAT_EQ(gameplay->GameplayTime(), 0);
    EXPECT_FALSE(gameplay->Gameplaystarted());
    EXPECT_TRUE(interfaceSounds->EndingTimeSource()->isPlaying());
    EXPECT_TRUE(Car().PlayerIsStopping());
    // The car starts at z 20 and the gate stands at 120, so by then it has covered at least 100
    // units, which must show as more than about 66.
    const int shownDistance = shared->InterfaceDistance();
    EXPECT_GT(shownDistance, static_cast<int>((kGateZ - 20) * 0.66f));

    // Time running out doesn't end the run at once: the car brakes first and counts as dead only
    // when it has stopped. Both messages must have come just once by then.
    ASSERT_TRUE(FramesUntil([&] { return Car().PlayerIsDead(); }, 60 * 10));
    EXPECT_EQ(log->count("PlayerIsDead"), 1);
    EXPECT_EQ(log->count("OnTimeEnded"), 1);
    EXPECT_EQ(FlyerText(), Text("timeout"));
    EXPECT_TRUE(SpeechIs(DurvantSounds::Speech::TimeEnd));
    EXPECT_EQ(gameplay->CurrentRunScore(), static_cast<int>(Car().Distance()));
    EXPECT_GE(shared->InterfaceDistance(), shownDistance);  // counted on while braking
    // The offer must not appear together with the time-out flyer. It needs the seconds that
    // follow.
    EXPECT_FALSE(ui->IsPopupInStack("SaveMePopup"));
    Seconds(3);
    EXPECT_TRUE(camera->InFinalCamera());  // the save-me sequence followed the time-out flyer
    EXPECT_EQ(ui->FrontPopup(), ui->GetPopup("SaveMePopup"));
}

// ---- States

struct StateChange {
    GameplayStates from;
    GameplayStates to;
    // Equals the requested state unless the change is refused, in which case it is the state the
    // run was in before.
    GameplayStates after;
    std::vector<std::string> broadcasts;  // of OnGameover, OnStartGame, RestartEnemiesManager, ShiftPlayerForward
};

// RunTest already is a gtest fixture, so only the parameter interface is added to it.
class StateChanges : public RunTest, public testing::WithParamInterface<StateChange> {};

TEST_P(StateChanges, BroadcastWhatTheNewStateNeeds) {
    const StateChange& change = GetParam();
    // The world comes out of SetUp in Offgame, so rows that start there need no change first.
    if (change.from != GameplayStates::Offgame) gameplay->ChangeState(change.from);
    ASSERT_EQ(gameplay->GameState(), change.from);
    // Reaching the starting state may have sent broadcasts of its own, which must not count
    // towards the change under test.
    log->order.clear();
    gameplay->ChangeState(change.to);
    EXPECT_EQ(gameplay->GameState(), change.after);
    std::vector<std::string> seen;
    for (const std::string& name : log->order)
        if (name == "OnGameover" || name == "OnStartGame" || name == "RestartEnemiesManager" ||
            name == "ShiftPlayerForward")
            seen.push_back(name);
    // Compares the order as well as the names. OnGameover, for example, has to come before
    // OnStartGame when a run starts.
    EXPECT_EQ(seen, change.broadcasts);
}

using S = GameplayStates;
// The rows show that the state being left matters as much as the new one. Racing restarts the
// enemies from ReadyToRace but not from Paused, and GameOver sends OnGameover from Racing but not
// from ReadyToRace. Staying in the same state sends nothing, and the value 9 is refused, so the
// run stays Paused.
INSTANTIATE_TEST_SUITE_P(
    Table, StateChanges,
    testing::Values(StateChange{S::Offgame, S::Start, S::Start, {"OnGameover", "OnStartGame", "ShiftPlayerForward"}},
                    StateChange{S::ReadyToRace, S::Racing, S::Racing, {"RestartEnemiesManager"}},
                    StateChange{S::Paused, S::Racing, S::Racing, {}},
                    StateChange{S::Offgame, S::Racing, S::Racing, {}},
                    StateChange{S::Racing, S::GameOver, S::GameOver, {"OnGameover"}},
                    StateChange{S::ReadyToRace, S::GameOver, S::GameOver, {}},
                    StateChange{S::Racing, S::Offgame, S::Offgame, {"OnGameover"}},
                    StateChange{S::Racing, S::Racing, S::Racing, {}},
                    StateChange{S::Paused, S::Paused, S::Paused, {}},
                    StateChange{S::Paused, static_cast<S>(9), S::Paused, {}}),
    [](const testing::TestParamInfo<StateChange>& info) {
        // Test names must be unique and made of letters, digits and underscores, so the states
        // appear as numbers. Two rows with the same pair of states would clash.
        return "From" + std::to_string(static_cast<int>(info.param.from)) + "To" +
               std::to_string(static_cast<int>(info.param.to));
    });

TEST_F(RunTest, TheControllerBringsTheSlowMotionEffects) {
    EXPECT_EQ(InterpolatedTimeEffects::Instance(), gameplay->gameObject().getComponent<InterpolatedTimeEffects>());
    // Needed beside the comparison above, which would also hold if both sides were null.
    EXPECT_NE(InterpolatedTimeEffects::Instance(), nullptr);
}

TEST_F(RunTest, StartAndOffgameShowAndHideTheCar) {
    gameplay->ChangeState(GameplayStates::Start);
    EXPECT_TRUE(Car().gameObject().activeSelf());
    EXPECT_EQ(Car().transform().position().z, 20);  // shifted forward
    gameplay->ChangeState(GameplayStates::Offgame);
    EXPECT_FALSE(Car().gameObject().activeSelf());
}

// A booster equipped in one run does not show the boost button in the next one.
TEST_F(RunTest, TheNextRunStartsWithoutTheLastRunsBooster) {
    StartRace();
    engine::send(gameplay->gameObject(), "OnEquipBooster", BoosterType::DoubleCoins);
    EXPECT_TRUE(gameplay->boosterEquipped);
    gameplay->ChangeState(GameplayStates::Offgame);
    StartRun();
    EXPECT_FALSE(page->BoostButtonShown());
    // Goes through the steps by hand because the flag has to be set after Start and before
    // ReadyToRace, a point that StartRun gives no access to.
    gameplay->ChangeState(GameplayStates::Start);
    gameplay->boosterEquipped = true;  // the booster shop shows a bought booster
    gameplay->ChangeState(GameplayStates::ReadyToRace);
    gameplay->ChangeState(GameplayStates::Racing);
    gameplay->StartReadyGoSequence();
    EXPECT_TRUE(page->BoostButtonShown());
}

TEST_F(RunTest, RacingResetsTheComboAndTheTurboTraffic) {
    // Both values are moved away from their defaults first, so the checks can tell a reset from
    // values that never changed.
    shared->IncreaseScoreMultiplier();
    spawner->SetTurboTrafficMultiplier(0.002f);
    gameplay->ChangeState(GameplayStates::Racing);
    EXPECT_EQ(shared->ScoreDistanceMultiplier(), 0);
    EXPECT_EQ(spawner->TurboTrafficMultiplier(), 1);
}

TEST_F(RunTest, LeavingPauseRestoresTheBlinkVolumeWhileTheClockIsStillPaused) {
    gameplay->ChangeState(GameplayStates::Racing);
    gameplay->ChangeState(GameplayStates::Paused);
    auto& blink = *gameplay->getComponent<engine::audio::AudioSource>();
    EXPECT_EQ(blink.volume(), 0);
    // The clock stops before the state changes, so the volume has to come back without waiting for
    // game time to pass.
    TimeManager::Instance()->MasterSource()->Pause();
    gameplay->ChangeState(GameplayStates::Racing);
    EXPECT_EQ(blink.volume(), 1);
    TimeManager::Instance()->MasterSource()->Resume();
}

// With the tutorial active, the same start shows the arrows and no flyer, and three seconds later
// the race still hasn't begun.
TEST_F(RunTest, TheTutorialStartsInPlaceOfTheReadySequence) {
    tutorial->SetTutorialActive(true);
    StartRun();
    EXPECT_TRUE(FlyerText().empty());
    EXPECT_EQ(spawner->PendingTraffic().startDistance, -150);
    EXPECT_EQ(spawner->PendingTraffic().quantity, 8);
    EXPECT_TRUE(page->LeftArrowShown());
    EXPECT_TRUE(page->RightArrowShown());
    Seconds(3);
    EXPECT_FALSE(gameplay->Gameplaystarted());
}

TEST_F(RunTest, ARaceAfterTheTutorialKeepsItsTurbo) {
    StartRace();
    Collect(DurvantObjectsPool::ObjectType::BonusTurbo);
    Collect(DurvantObjectsPool::ObjectType::BonusTurbo);
    // RaceStarted normally clears the turbo counter. The flag makes it keep the two turbos
    // collected so far, and with the flag off the same message brings them to 0.
    tutorial->SetWasTutorialActive(true);
    engine::send(gameplay->gameObject(), "RaceStarted");
    EXPECT_EQ(gameplay->TurboCounter(), 2);
    tutorial->SetWasTutorialActive(false);
    engine::send(gameplay->gameObject(), "RaceStarted");
    EXPECT_EQ(gameplay->TurboCounter(), 0);
}

TEST_F(RunTest, ApplicationPauseAsksForTheDailyBonusCheck) {
    engine.applicationPause(true);
    EXPECT_TRUE(gameplay->checkForDailyBonusAfterPause);
    engine.applicationPause(false);
}

}  // namespace

namespace {

// The run controller's object carries the friends' markers; the leaderboard rows come from the
// social manager.
class FriendMarkersInARun : public run_testing::RunTest {
protected:
    // The social manager is there before the run's world is built, while the markers have to wait
    // until after it, because they go on the controller's object.
    void SetUp() override {
        social = &engine.createObject("Social").addComponent<QxSocialApiManager>();
        RunTest::SetUp();
        auto& marker = engine.createObject("FriendMarker");
        // The template stays inactive, so an active marker can only be a copy made by the spawner.
        marker.setActive(false);
        friends = &gameplay->gameObject().addComponent<DurvantFBFriendsSpawner>();
        friends->friendMarkerRef = &marker;
    }
    // Fills in just the id, score and rank and leaves the other fields at their defaults.
    static QxSocialApiUtils::ScoreData Row(const char* id, std::int64_t score, std::int64_t rank) {
        QxSocialApiUtils::ScoreData row;
        row.Id = id;
        row.Score = score;
        row.Rank = rank;
        return row;
    }
    QxSocialApiManager* social = nullptr;
    DurvantFBFriendsSpawner* friends = nullptr;
};

TEST_F(FriendMarkersInARun, TheRunStartsThemFromTheLeaderboardAndLeavingTheInRunPageClearsThem) {
    // Given in leaderboard order, best first. The spawner works from the lowest score up, so
    // "near" with 100 comes first and "far" with 50000 is still waiting at index 1 when the first
    // marker appears.
    social->SetLastRequestedScores({Row("far", 50000, 1), Row("near", 100, 2)});
    StartRace();
    ASSERT_TRUE(FramesUntil([&] { return friends->UsedMarkers().size() == 1; }, 60));
    EXPECT_EQ(friends->ReverseOrderedScores().front().Id, "near");
    EXPECT_EQ(friends->NextFriendDistanceIdx(), 1);
    // A Ref turns false once its object is destroyed, so the check after the page change can ask
    // it directly. A plain pointer would dangle there.
    engine::Ref<engine::GameObject> marker = friends->UsedMarkers().front();
    ASSERT_TRUE(marker && marker->activeSelf());

    ui->GoToPage("GaragePage");
    frames(1);
    EXPECT_FALSE(marker);
    EXPECT_TRUE(friends->UsedMarkers().empty());

    // The next run starts over from the rows.
    gameplay->ChangeState(GameplayStates::Offgame);
    StartRace();
    ASSERT_TRUE(FramesUntil([&] { return friends->UsedMarkers().size() == 1; }, 60));
}

}  // namespace
