/*
 * Runs the play time counter on a settings file and reads the total back through a second store on
 * that file, so the checks see what was really saved. launch() and quit() stand for runs of the
 * game, and simulated frames supply the time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "TempDir.h"
#include "data/DurvantPlayTimeCounter.h"
#include "platform/settings/CurrentSettings.h"

namespace {

class PlayTimeTest : public testing_support::EngineTest {
protected:
    PlayTimeTest() { engine::installSettings(std::make_unique<engine::SettingsStore>(dir / "settings.db")); }
    ~PlayTimeTest() override { engine::installSettings(nullptr); }

    DurvantPlayTimeCounter& launch() {
        counter = &engine.createObject("PlayTime").addComponent<DurvantPlayTimeCounter>();
        frames(1, 0.0);
        return *counter;
    }
    void quit() {
        engine.applicationQuit();
        engine.destroyImmediate(counter->gameObject());
    }
    // The file, as the next run of the game reads it.
    float storedTotal() const { return engine::SettingsStore(dir / "settings.db").getFloat("total_play_time", -1.f); }

    testing_support::TempDir dir;
    DurvantPlayTimeCounter* counter = nullptr;
};

TEST_F(PlayTimeTest, RunsAddUpAndTimeInTheBackgroundDoesNotCount) {
    launch();
    frames(60, 1.0);
    engine.applicationPause(true);
    EXPECT_NEAR(storedTotal(), 60.f, 0.01f);
    // An hour passes in one frame while the game is paused. The total at the end is 60 + 90 = 150,
    // so none of it counts.
    frames(1, 3600.0);
    engine.applicationPause(false);
    frames(90, 1.0);
    EXPECT_NEAR(counter->GetSessionTime(), 90.f, 0.01f);
    quit();
    EXPECT_NEAR(storedTotal(), 150.f, 0.01f);

    launch();
    frames(30, 1.0);
    EXPECT_NEAR(counter->GetPlayTime(), 180.f, 0.01f);
    // Reading 150 + 30 = 180 leaves the stored 150 alone until SetSaveOnRead is on.
    EXPECT_NEAR(storedTotal(), 150.f, 0.01f);
    counter->SetSaveOnRead(true);
    counter->GetPlayTime();
    EXPECT_NEAR(storedTotal(), 180.f, 0.01f);
}

TEST_F(PlayTimeTest, AnOverrideCountsOnFromNow) {
    launch();
    frames(10, 1.0);
    counter->OverridePlayTime(1000.f);
    frames(5, 1.0);
    quit();
    // 1000 + 5 = 1005: the 10 seconds before the override are dropped.
    EXPECT_NEAR(storedTotal(), 1005.f, 0.01f);
}

}  // namespace
