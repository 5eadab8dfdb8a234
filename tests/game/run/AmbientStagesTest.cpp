/*
 * Moves a car along a track by setting its distance and checks which ambient the controller picks
 * and when it announces a change. The fixture builds the pages, the car and a track object that
 * holds the controller beside a recorder of its ChangeAmbient messages. Stages() must come first
 * in a test, since it creates the track with its stage list and scripted random values. DriveTo()
 * then sets a distance and runs one frame for the controller to react.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "TestRandom.h"
#include "game/run/AmbientController.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

namespace {

using Ambient = NeverendingTrackModified::AmbientName;
using Stage = AmbientController::StageConfiguration;

class AmbientChanges : public engine::Component {
public:
    static void describe(auto& c) { c.message("ChangeAmbient", &AmbientChanges::ChangeAmbient); }
    std::vector<Ambient> received;

private:
    void ChangeAmbient(Ambient ambient) { received.push_back(ambient); }
};

class AmbientStagesTest : public testing_support::EngineTest {
protected:
    // Ends on IngamePage, because the stages move on only while that page is open.
    AmbientStagesTest() {
        ui = &engine.createObject("UI").addComponent<UIManager>();
        for (const char* name : {"IngamePage", "StartPage"}) {
            auto& page = engine.createObject(name);
            page.setActive(false);
            page.addComponent<UIPage>();
            page.setActive(true);
        }
        ui->GoToPage("IngamePage");
        auto& car = engine.createObject("Car");
        car.setTag("Player");
        kinematics = &car.addComponent<PlayerKinematics>();
    }

    // Stage A: 800 to 1200 m without switching; stage B: 1500 m, switching every 300 m.
    AmbientController& Stages() {
        frames(1);  // the car starts (and zeroes its distance) before the drive
        auto& track = engine.createObject("Track");
        // Held inactive until the stage list and the random source are set, so that the first
        // stage's length is drawn from them on activation.
        track.setActive(false);
        changes = &track.addComponent<AmbientChanges>();
        auto& stages = track.addComponent<AmbientController>();
        stages.ambientConfigurationList = {
            Stage{{Ambient::EU_CITY}, 800, 1200, -1, -1},
            Stage{{Ambient::BEACH, Ambient::EU_UPTOWN}, 1500, 1500, 300, 300},
        };
        auto random = std::make_unique<TestRandom>();
        // 800 + 0.5 * (1200 - 800) = 1000.
        random->values = {0.5f};  // stage A lasts 1000 m
        random->ranges = {1};     // stage B starts on its second ambient
        // The controller takes ownership below; this plain pointer lets a test change the values
        // for later draws.
        this->random = random.get();
        stages.SetRandom(std::move(random));
        track.setActive(true);
        return stages;
    }
    void DriveTo(float distance) {
        kinematics->SetDistance(distance);
        frames(1);
    }

    UIManager* ui = nullptr;
    PlayerKinematics* kinematics = nullptr;
    AmbientChanges* changes = nullptr;
    TestRandom* random = nullptr;
};

TEST_F(AmbientStagesTest, StagesFollowEachOtherByDistanceAndSwitchInsideTheirStage) {
    AmbientController& stages = Stages();
    EXPECT_EQ(stages.CurrentAmbient(), Ambient::EU_CITY);
    EXPECT_FLOAT_EQ(stages.CurrentAmbientLength(), 1000);
    DriveTo(999);
    EXPECT_TRUE(changes->received.empty());

    DriveTo(1001);  // stage B: its switch distance becomes -1 + 300, already behind the car
    ASSERT_EQ(changes->received, (std::vector<Ambient>{Ambient::EU_UPTOWN}));
    EXPECT_EQ(stages.CurrentConfigurationIndex(), 1);
    EXPECT_FLOAT_EQ(stages.NextSingleAmbientLength(), 299);
    // The end of stage B counted from the start of the run, not its own length: 1000 + 1500.
    EXPECT_FLOAT_EQ(stages.CurrentAmbientLength(), 2500);

    frames(5);  // one switch a frame until the switch distance is ahead: 599, 899, 1199
    EXPECT_EQ(changes->received.size(), 4u);
    EXPECT_FLOAT_EQ(stages.NextSingleAmbientLength(), 1199);
    // Just past 1199, so one more switch moves the mark to 1499, and 1400 brings none.
    DriveTo(1200);
    EXPECT_EQ(changes->received.size(), 5u);
    DriveTo(1400);
    EXPECT_EQ(changes->received.size(), 5u);

    DriveTo(2501);  // back to stage A, which has no switches
    EXPECT_EQ(stages.CurrentConfigurationIndex(), 0);
    EXPECT_EQ(changes->received.back(), Ambient::EU_CITY);
    EXPECT_FLOAT_EQ(stages.NextSingleAmbientLength(), -1);
}

TEST_F(AmbientStagesTest, NothingChangesOutsideTheInRunPage) {
    AmbientController& stages = Stages();
    ui->GoToPage("StartPage");
    // Far beyond the end of stage A at 1000 m, so only the page holds the change back.
    DriveTo(5000);
    frames(3);
    EXPECT_TRUE(changes->received.empty());
    EXPECT_EQ(stages.CurrentConfigurationIndex(), 0);
}

TEST_F(AmbientStagesTest, EveryRunStartsInTheFirstStage) {
    AmbientController& stages = Stages();
    DriveTo(1001);
    ASSERT_EQ(stages.CurrentConfigurationIndex(), 1);
    // The new draw gives 800 + 0 * 400 = 800; keeping the first draw would show 1000.
    random->values = {0.0f};
    engine::send(stages.gameObject(), "OnGameover");
    EXPECT_EQ(stages.CurrentConfigurationIndex(), 0);
    EXPECT_EQ(stages.CurrentAmbient(), Ambient::EU_CITY);
    EXPECT_FLOAT_EQ(stages.CurrentAmbientLength(), 800);
    EXPECT_FLOAT_EQ(stages.NextSingleAmbientLength(), -1);
}

}  // namespace
