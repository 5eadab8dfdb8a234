/*
 * Tests the clocks that a TimeManager updates once per frame, and how its master clock drives the
 * engine's time scale. The fixture builds a level with a listener under it and then a manager,
 * whose master source the tests pause, resume and scale directly or through application events.
 * Frames are stepped with chosen real durations, so the expected steps can be worked out by hand.
 * Pause and resume notices go through the level to the listener, which records them in a shared
 * list in the order they arrive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "BuildKind.h"
#include "LogCapture.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"

using QRT::Core::TimeSource;

namespace {

// Shared by the listener and the tests, so SetUp has to empty it before each test.
std::vector<std::string> notices;

// Sits under the level root; may pause the master again from inside the pause notice.
class PauseListener : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnPause", &PauseListener::OnPause);
        c.message("OnResume", &PauseListener::OnResume);
    }
    bool pauseAgain = false;
    // Starts as true, so a false seen by a test proves that the notice ran and read the master.
    bool pausedDuringNotice = true;

private:
    void OnPause() {
        notices.push_back("pause");
        TimeSource& master = *TimeManager::Instance()->MasterSource();
        pausedDuringNotice = master.IsPaused();
        if (pauseAgain) master.Pause();
    }
    void OnResume() { notices.push_back("resume"); }
};

class TimeSourceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        notices.clear();
        // The listener has to sit below the object with the LevelRoot, because that is how the
        // notices reach it.
        auto& level = engine.createObject("level");
        level.addComponent<LevelRoot>();
        listener = &engine.createObject("car", &level.transform()).addComponent<PauseListener>();
        manager = &engine.createObject("time").addComponent<TimeManager>();
        master = manager->MasterSource().get();
    }
    float scale() { return engine.time().timeScale; }

    TimeManager* manager = nullptr;
    TimeSource* master = nullptr;
    PauseListener* listener = nullptr;
};

constexpr float kCap = TimeSource::kMaxDeltaTime;

TEST_F(TimeSourceTest, StepsFollowRealTimeScaledByTheMultiplierAndCappedPerFrame) {
    frames(1, 0.05);
    EXPECT_FLOAT_EQ(master->DeltaTime(), 0.05f);
    master->SetTimeMultiplier(2);
    EXPECT_EQ(scale(), 2);
    frames(1, 0.05);
    EXPECT_FLOAT_EQ(master->DeltaTime(), 0.1f);
    // The cap applies to real time before the multiplier: two seconds are cut to kCap and then
    // doubled, so a scaled step can be larger than the cap.
    frames(1, 2.0);  // a long hitch counts as the cap only
    EXPECT_FLOAT_EQ(master->DeltaTime(), 2 * kCap);
    EXPECT_FLOAT_EQ(master->TotalTime(), 0.05f + 0.1f + 2 * kCap);
    EXPECT_TRUE(master->IsMaster());
}

TEST_F(TimeSourceTest, ASourceAddedLateStartsFromZeroSoItsFirstStepIsCapped) {
    // Three seconds pass before the source is added. Its first step would span them, so it is cut
    // to kCap and then halved; the next is 0.01 * 0.5 = 0.005.
    frames(30, 0.1);
    auto late = std::make_shared<TimeSource>();
    late->SetTimeMultiplier(0.5f);
    manager->AddSource(late);
    frames(1, 0.01);
    EXPECT_FLOAT_EQ(late->DeltaTime(), kCap * 0.5f);
    frames(1, 0.01);
    EXPECT_FLOAT_EQ(late->DeltaTime(), 0.005f);
    EXPECT_FALSE(late->IsMaster());
    EXPECT_EQ(scale(), 1);  // only the master drives the engine

    EXPECT_TRUE(manager->RemoveSource(*late));
    EXPECT_FALSE(manager->RemoveSource(*late));
    // A removed source gets no more updates, so this frame leaves its total unchanged.
    frames(1, 0.01);
    EXPECT_FLOAT_EQ(late->TotalTime(), kCap * 0.5f + 0.005f);
}

TEST_F(TimeSourceTest, TimeSpentPausedIsLeftOutAndTheStepAfterResumeCountsOnlyFromThere) {
    frames(1, 0.05);
    master->Pause();
    // Pausing clears the step at once, without waiting for the next frame.
    EXPECT_EQ(master->DeltaTime(), 0);
    frames(100, 0.1);  // ten seconds
    EXPECT_FLOAT_EQ(master->TotalTime(), 0.05f);
    master->Resume();
    // The step is measured from the resume, so the total is 0.05 + 0.02 and the ten paused seconds
    // are missing from it.
    frames(1, 0.02);
    EXPECT_FLOAT_EQ(master->DeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(master->TotalTime(), 0.07f);
}

// The pause count goes 1, 2, 1, 0. Only leaving zero and returning to it send a notice and change
// the time scale.
TEST_F(TimeSourceTest, NestedPausesNotifyTheLevelOnceEachWayAndRestoreTheTimeScaleAtTheLastResume) {
    master->SetTimeMultiplier(0.5f);
    master->Pause();  // a pausing popup
    EXPECT_EQ(scale(), 0);
    EXPECT_FALSE(listener->pausedDuringNotice);  // the count goes up after the notice
    master->Pause();  // the application goes to the background
    master->Resume();
    EXPECT_TRUE(master->IsPaused());
    EXPECT_EQ(scale(), 0);
    EXPECT_EQ(notices, (std::vector<std::string>{"pause"}));
    master->Resume();
    EXPECT_FALSE(master->IsPaused());
    EXPECT_EQ(scale(), 0.5f);
    EXPECT_EQ(notices, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(TimeSourceTest, APauseFromInsideThePauseNoticeOnlyCounts) {
    listener->pauseAgain = true;
    // The inner call comes while the source still reads as not paused, so the count alone could
    // not hold back a second notice. Both calls are counted, which is why two resumes are needed.
    master->Pause();
    EXPECT_EQ(notices, (std::vector<std::string>{"pause"}));
    master->Resume();
    EXPECT_TRUE(master->IsPaused());
    master->Resume();
    EXPECT_FALSE(master->IsPaused());
}

TEST_F(TimeSourceTest, TheMultiplierIsNeverNegativeAndWaitsForTheResumeWhilePaused) {
    master->SetTimeMultiplier(-2);
    EXPECT_EQ(master->TimeMultiplier(), 0);
    master->SetTimeMultiplier(0.25f);
    master->Pause();
    // While paused the multiplier reads as zero; the value to restore is held apart, and setting
    // 0.75 replaces the held 0.25.
    EXPECT_EQ(master->TimeMultiplier(), 0);
    master->SetTimeMultiplier(0.75f);  // e.g. slow motion cleared under a pausing popup
    EXPECT_EQ(scale(), 0);
    master->Resume();
    EXPECT_EQ(master->TimeMultiplier(), 0.75f);
    EXPECT_EQ(scale(), 0.75f);
}

TEST_F(TimeSourceTest, AnUnmatchedResumeIsReportedAndDoesNotSpoilLaterPauses) {
    testing_support::LogCapture log;
    master->Resume();
    // Whether the assertion is logged depends on the kind of build, so the expectation is a
    // constant and not plain true.
    EXPECT_EQ(log.contains(engine::LogLevel::Error, "assertion failed"), kAssertionsLog);
    EXPECT_TRUE(notices.empty());
    // If the stray resume had taken the count to -1, this pause would only bring it back to 0 and
    // the clock would run on.
    master->Pause();
    EXPECT_TRUE(master->IsPaused());
    EXPECT_EQ(scale(), 0);
}

TEST_F(TimeSourceTest, TheUiSourceKeepsRunningWhileTheMasterIsPaused) {
    auto ui = std::make_shared<TimeSource>();
    manager->AddSource(ui);
    frames(1, 0.05);
    master->Pause();
    frames(3, 0.05);
    // The added source counts all four frames, 4 * 0.05 = 0.2, while the master has only the one
    // before the pause.
    EXPECT_FLOAT_EQ(ui->TotalTime(), 0.2f);
    EXPECT_FLOAT_EQ(master->TotalTime(), 0.05f);
}

TEST_F(TimeSourceTest, ResetStartsTheClockAgainFromNow) {
    frames(5, 0.05);
    master->SetTimeMultiplier(3);
    master->Reset();
    EXPECT_EQ(master->TotalTime(), 0);
    EXPECT_EQ(master->TimeMultiplier(), 1);
    // A step of 0.05 shows both effects of the reset: time is measured from the reset, and the
    // multiplier is 1 again and not 3.
    frames(1, 0.05);
    EXPECT_FLOAT_EQ(master->DeltaTime(), 0.05f);
}

// Application pause and lost focus each hold one pause of their own, so the master runs again only
// after both have ended. Repeating the same state adds nothing, which keeps pauses and resumes
// matched.
TEST_F(TimeSourceTest, ApplicationPauseAndFocusPauseTheMasterOncePerChange) {
    engine.applicationPause(true);
    engine.applicationPause(true);  // repeated: nothing more
    EXPECT_TRUE(master->IsPaused());
    engine.applicationFocus(false);
    engine.applicationPause(false);
    EXPECT_TRUE(master->IsPaused());  // still out of focus
    engine.applicationFocus(true);
    engine.applicationFocus(true);
    EXPECT_FALSE(master->IsPaused());
    EXPECT_EQ(notices, (std::vector<std::string>{"pause", "resume"}));

    // With this switched off, losing focus no longer pauses the master.
    manager->managefocus = false;
    engine.applicationFocus(false);
    EXPECT_FALSE(master->IsPaused());
}

TEST_F(TimeSourceTest, WithoutALevelRootPausesStillStopTheEngine) {
    // The listener goes with the level, so no notice can arrive, but the time scale must still
    // follow the pause.
    engine.destroyImmediate(*engine.findObject("level"));
    master->Pause();
    EXPECT_EQ(scale(), 0);
    master->Resume();
    EXPECT_EQ(scale(), 1);
    EXPECT_TRUE(notices.empty());
}

TEST_F(TimeSourceTest, TheTimeManagerRegistersWhenItWakesAndUpdatesFirst) {
    EXPECT_EQ(TimeManager::Instance(), manager);
    EXPECT_EQ(engine::classInfo<TimeManager>().executionOrder(), TimeManager::kExecutionOrder);
    engine.destroyImmediate(manager->gameObject());
    EXPECT_EQ(TimeManager::Instance(), nullptr);
}

TEST_F(TimeSourceTest, ATimeManagerWokenInTheFrameTheOldOneIsDestroyedDrivesTheEngine) {
    engine.destroyImmediate(manager->gameObject());  // its memory stays until the frame ends
    auto& next = engine.createObject("time").addComponent<TimeManager>();
    // The scale only follows the master source, so 0.5 shows that the new manager's source has
    // taken that role from the destroyed one.
    next.MasterSource()->SetTimeMultiplier(0.5f);
    EXPECT_EQ(scale(), 0.5f);
}

}  // namespace
