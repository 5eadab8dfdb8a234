/*
 * Starts a race in the booted game and checks the in-run page's behaviour against the live scene.
 * The fixture finds the page once the race runs; tests then act on it by calling its methods, by
 * sending messages by name to its game object, or by invoking its buttons' events. After stepping
 * some frames they read the result back, either from the page's own accessors or from scene parts
 * looked up by path below it. Several tests therefore depend on frame counts, since fades, bounces
 * and timed texts are sampled midway and again after their end.
 */
#include <gtest/gtest.h>

#include <string>

#include "BootedRace.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFlyer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

namespace {

// The missions manager as the mission panel reads it: one mission of the current tier.
class OneMission : public ProgressionUILink {
public:
    int Fuel() const override { return 0; }
    bool IsFuelFreezeActive() const override { return false; }
    double FuelFreezeSecondsLeft() const override { return 0; }
    float RemainingFuelTimerNextSlot() const override { return 0; }
    // Both getters hand out a copy of the same field, so a test that edits the mission is noticed
    // when the page asks again, not through a copy it already holds.
    std::vector<DriverMission> ActiveMissions() const override { return {mission}; }
    std::optional<DriverMission> CurrentTierMission() const override { return mission; }
    void SetRewardTaken(const DriverMission&) override {}
    void EvaluateMissionPassed(const DriverMission&) override {}
    bool NewsBadgesActive() const override { return false; }
    void ClearMissionNews() override {}
    void OnSwapAnimationFinished() override {}

    // Public so that a test can change the progress between frames while the page is reading it.
    DriverMission mission;
};

// The main scene booted headless and a race started from the start page, past the tutorial.
class IngameSceneTest : public content_testing::BootedRace {
protected:
    // The order matters: the base boots the game, the race starts, and then the page is fetched. A
    // failed assertion here keeps the test body from running, so tests may use the page without
    // checking it.
    void SetUp() override {
        BootedRace::SetUp();
        StartRace();
        page = UIIngamePage::Instance();
        ASSERT_NE(page, nullptr);
    }

    // Paths are relative to the page, as in "Turbo/TurboBar/bar", and a failed lookup is reported
    // with its path.
    engine::GameObject& PagePart(const std::string& path) const {
        engine::Transform* part = page->transform().find(path);
        EXPECT_NE(part, nullptr) << path;
        return part->gameObject();
    }
    // Asks for the state in the hierarchy, so a part that is itself switched on still counts as
    // hidden when a parent is off.
    bool Shown(const std::string& path) const { return PagePart(path).activeInHierarchy(); }

    UIIngamePage* page = nullptr;
};

TEST_F(IngameSceneTest, TheChaseCameraFollowsTheCarFromBehindAndAbove) {
    frames(120);
    const engine::Transform& car = Gameplay().PlayerKinematics()->transform();
    const engine::Transform& camera = engine.findWithTag("MainCamera")->transform();
    EXPECT_FLOAT_EQ(camera.position().x, 0);  // over the road's centre line
    EXPECT_GT(camera.position().y, car.position().y + 7);
    EXPECT_LT(camera.position().z, car.position().z - 6.7f);  // further back at speed
    // The rotated forward axis is the direction of view. Its z above 0.7 means the camera looks
    // along the road, and its y below -0.3 means it is tilted down by at least about 17 degrees.
    const engine::Vec3 look = camera.rotation() * engine::Vec3::forward();
    EXPECT_GT(look.z, 0.7f);
    EXPECT_LT(look.y, -0.3f);
}

TEST_F(IngameSceneTest, TheScreenShowsTheRunsTimeBarsAndBolts) {
    frames(30);
    // The expected text and scales come from the page's accessors, so these checks compare the
    // scene with the page's state rather than with fixed values.
    EXPECT_EQ(PagePart("Time/TextField").getComponent<UITextField>()->text, page->TimeText());
    EXPECT_FLOAT_EQ(PagePart("Time/Bar/bar_orange_bg").transform().localScale().x, page->TimeBarScale());
    EXPECT_FALSE(Shown("Time/Bar/bar_orange_bg/bar_red"));
    EXPECT_TRUE(Shown("TopLeft/ProgressBarHorizontal"));
    EXPECT_FLOAT_EQ(PagePart("TopLeft/ProgressBarHorizontal/bar_progress").transform().localScale().x, page->CpFill());
    for (const char* bolt : {"Turbo/BonusTurbo1", "Turbo/BonusTurbo2", "Turbo/BonusTurbo3"}) {
        EXPECT_TRUE(Shown(std::string(bolt) + "/Ghost"));
        EXPECT_FALSE(Shown(std::string(bolt) + "/Normal"));
    }
    EXPECT_FALSE(Shown("Turbo/TurboBar/bar"));
    EXPECT_TRUE(Shown("ButtonsBar/PauseButton"));
    EXPECT_FALSE(Shown("ButtonsBar/ResumeButton"));

    // The red bar was off a moment ago; setting the time left to 3.5 must bring it on within ten
    // frames, together with the page's warning flag.
    Gameplay().SetGameplayTime(3.5f);
    frames(10);
    EXPECT_TRUE(Shown("Time/Bar/bar_orange_bg/bar_red"));
    EXPECT_TRUE(page->TimeWarningShown());
}

TEST_F(IngameSceneTest, TheTurboBarEmptiesWithItsSparkAndGoesWhenTheTurboEnds) {
    page->OnTurboActive(true);
    page->OnTurboBarUpdate(0.5f);
    frames(2);
    const UINineSlice* fill = PagePart("Turbo/TurboBar/bar").getComponent<UINineSlice>();
    // The background's width stands for a full bar, which keeps the test independent of the
    // layout. At a fraction of 0.5 and a background 200 wide, the fill is 100 wide and the spark
    // sits at x 100.
    const float full = PagePart("Turbo/TurboBar/barBG").getComponent<UINineSlice>()->width;
    EXPECT_TRUE(Shown("Turbo/TurboBar/bar"));
    EXPECT_FLOAT_EQ(fill->width, full / 2);
    EXPECT_FLOAT_EQ(PagePart("Turbo/TurboBar/spark").transform().localPosition().x, full / 2);
    page->OnTurboBarUpdate(0.01f);  // shorter than its round ends: the fill goes, the spark stays
    frames(1);
    EXPECT_FALSE(Shown("Turbo/TurboBar/bar"));
    EXPECT_TRUE(Shown("Turbo/TurboBar/spark"));
    page->OnTurboEnd();
    frames(1);
    EXPECT_FALSE(Shown("Turbo/TurboBar/spark"));
}

TEST_F(IngameSceneTest, TheTouchZonesSteerTheCarALaneEachWay) {
    const PlayerKinematics& car = *Gameplay().PlayerKinematics();
    const int lane = car.CurrentLane();
    UIButton& left = *PagePart("LeftAllScreenButton").getComponent<UIButton>();
    left.onPressedEvent.Invoke(&left);
    left.onReleaseEvent.Invoke(&left);
    // Waits for the car to be settled on the lane as well as for the lane number, so the tap back
    // starts from rest: from lane 2, say, to 1 and then to 2 again.
    EXPECT_TRUE(StepUntil([&] { return car.CurrentLane() == lane - 1 && car.IsOnLane(); }, 120));
    UIButton& right = *PagePart("RightAllScreenButton").getComponent<UIButton>();
    right.onPressedEvent.Invoke(&right);
    right.onReleaseEvent.Invoke(&right);
    EXPECT_TRUE(StepUntil([&] { return car.CurrentLane() == lane && car.IsOnLane(); }, 120));
}

TEST_F(IngameSceneTest, TheBoostButtonUsesTheStartBoosterAndGoes) {
    Gameplay().SetStartWithTurbo(true);
    page->BoostBtn->setActive(true);  // as a run with a booster bought starts
    UIButton& boost = *PagePart("BoostBtn").getComponent<UIButton>();
    // No frame is stepped after the release, so the button must hide, the start booster be used up
    // and the turbo come on within the event itself.
    boost.onReleaseEvent.Invoke(&boost);
    EXPECT_FALSE(page->BoostButtonShown());
    EXPECT_FALSE(Gameplay().StartWithTurbo());
    EXPECT_TRUE(Gameplay().PlayerKinematics()->TurboOn());
}

TEST_F(IngameSceneTest, TheComboBarShowsTheMultiplierAndFadesAfterItsReset) {
    engine::send(page->gameObject(), "OnScoreMultiplierChange", 3);
    frames(1);
    EXPECT_TRUE(Shown("Status/ComboBar"));
    EXPECT_EQ(PagePart("Status/Multiplier").getComponent<UITextField>()->text, "COMBO 3");
    engine::send(page->gameObject(), "OnScoreMultiplierChange", 0);
    // Half the opacity after 15 frames fits an even fade over about 30. The next 20 frames bring
    // the total to 35, past its end, when both the bar and the text must be off.
    frames(15);
    EXPECT_NEAR(PagePart("Status/ComboBar/bar_gray_bg").getComponent<UINineSlice>()->color.a, 0.5f, 0.05f);
    frames(20);
    EXPECT_FALSE(Shown("Status/ComboBar"));
    EXPECT_FALSE(Shown("Status/Multiplier"));
}

// Copies of the page's flyer templates, live below the page.
int LiveCopies(const UIIngamePage& page, const std::string& name) {
    int count = 0;
    // Looks at direct children that are switched on, and matches the start of the name, so a copy
    // whose name carries a suffix is counted too.
    for (const engine::Transform* child : page.transform().children())
        count += child->gameObject().activeSelf() && child->gameObject().name().starts_with(name) ? 1 : 0;
    return count;
}

TEST_F(IngameSceneTest, AHelicoptersSecondWarningReplacesTheFirstAndTheTimeStoppedFlyerGoesWhenAsked) {
    engine::send(page->gameObject(), "OnLiveNews", 99999.0f);
    // The second warning arrives before a frame has passed, and still a single flyer may remain.
    engine::send(page->gameObject(), "OnLiveNews", 99999.0f);
    frames(1);
    EXPECT_EQ(LiveCopies(*page, "LiveNewsFlyer"), 1);
    engine::send(page->gameObject(), "DestroyLiveNewsFlyer");
    frames(1);
    EXPECT_EQ(LiveCopies(*page, "LiveNewsFlyer"), 0);

    engine::send(page->gameObject(), "OnLaunchTimeStoppedFlyer");
    frames(1);
    EXPECT_EQ(LiveCopies(*page, "TimeStoppedFlyer"), 1);
    engine::send(page->gameObject(), "OnDestroyTimeStoppedFlyer");
    frames(1);
    EXPECT_EQ(LiveCopies(*page, "TimeStoppedFlyer"), 0);
}

TEST_F(IngameSceneTest, TheTimeSavedAtACheckpointRisesAndGoes) {
    engine::send(page->gameObject(), "OnTimeSaved", 12);
    frames(1);
    // Must be an assertion: without a flyer to begin with, the wait for a count of zero below
    // would succeed at once and prove nothing.
    ASSERT_EQ(LiveCopies(*page, "TimeSavedFlyer"), 1);
    EXPECT_TRUE(StepUntil([&] { return LiveCopies(*page, "TimeSavedFlyer") == 0; }, 300));
}

TEST_F(IngameSceneTest, ThePauseButtonPausesBehindThePausePopupAndResumeRacesOn) {
    UIButton& pause = *PagePart("ButtonsBar/PauseButton").getComponent<UIButton>();
    pause.onReleaseEvent.Invoke(&pause);
    frames(2);
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Paused);
    EXPECT_TRUE(UIManager::Instance()->IsPopupInStack("PausePopup"));
    // Stops the test here if the buttons have not swapped, because the rest presses this one.
    ASSERT_TRUE(Shown("ButtonsBar/ResumeButton"));
    EXPECT_FALSE(Shown("ButtonsBar/PauseButton"));
    UIButton& resume = *PagePart("ButtonsBar/ResumeButton").getComponent<UIButton>();
    resume.onReleaseEvent.Invoke(&resume);
    frames(2);
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Racing);
    EXPECT_FALSE(UIManager::Instance()->IsPopupInStack("PausePopup"));
    EXPECT_TRUE(Shown("ButtonsBar/PauseButton"));
}

TEST_F(IngameSceneTest, TheMissionPanelShowsTheProgressAndBouncesOnlyCountedMissions) {
    OneMission missions;
    missions.mission.id = "m1";
    missions.mission.description = "drive";
    missions.mission.type = MissionType::DriveForMeters;
    missions.mission.checkCounter = 500;
    missions.mission.Counter = 123.9f;
    // Declared after the missions object, the handle is destroyed before it, so the object
    // outlives its installation.
    const QRT::Core::HookHandle hook = ProgressionUILink::Install(missions);
    engine::send(page->gameObject(), "UpdateMissionLateralPanel");
    frames(10);
    ASSERT_TRUE(page->MissionStatusShown());
    EXPECT_EQ(page->tfMissionTitle->text, "drive");
    // The fraction is cut off, not rounded: 123.9 shows as 123.
    EXPECT_EQ(page->tfMissionPartial->text, "123");
    EXPECT_EQ(page->tfMissionTotal->text, "/500");
    // No message is sent this time; the panel has to pick up the new count by itself while the
    // frames run.
    missions.mission.Counter = 200;
    frames(10);
    EXPECT_EQ(page->tfMissionPartial->text, "200");
    EXPECT_FALSE(page->MissionProgressBounces());  // distances grow steadily

    missions.mission.id = "m2";
    missions.mission.type = MissionType::CollectCoins;
    missions.mission.checkCounter = 50;
    missions.mission.Counter = 0;
    engine::send(page->gameObject(), "UpdateMissionLateralPanel");
    frames(10);
    missions.mission.Counter = 60;  // never past the goal
    // Eight frames after the count changes the bounce is still under way; 20 more and it must be
    // over, with the text back at scale 1.
    frames(8);
    EXPECT_EQ(page->tfMissionPartial->text, "50");
    EXPECT_TRUE(page->MissionProgressBounces());
    frames(20);
    EXPECT_FALSE(page->MissionProgressBounces());
    EXPECT_FLOAT_EQ(page->tfMissionPartial->transform().localScale().x, 1);

    // A finished mission hides the panel within the message, before another frame is stepped.
    missions.mission.Done = true;
    engine::send(page->gameObject(), "UpdateMissionLateralPanel");
    EXPECT_FALSE(page->MissionStatusShown());
}

// The shipped configuration keeps the advice for 4 s.
TEST_F(IngameSceneTest, TheFriendsAdviceShowsForItsTimeThenLeaves) {
    engine::send(page->gameObject(), "ShowFBAdvise", false);
    frames(1);
    ASSERT_TRUE(page->FBAdviseShown());
    EXPECT_EQ(PagePart("FbAdviseText").getComponent<UITextField>()->text, "Log in to race against your friends");
    EXPECT_EQ(PagePart("FbAdviseText/FbAdviseText2").getComponent<UITextField>()->text, "Log in to race against your friends");
    // At 60 frames a second, the 231 frames so far make 3.85 s, just short of the 4 s; the next 40
    // make 4.52 s, just past them.
    frames(230);
    EXPECT_TRUE(page->FBAdviseShown());
    frames(40);
    EXPECT_FALSE(page->FBAdviseShown());
}

// The flyer grows in from a fifth of its size; its text grows with it.
TEST_F(IngameSceneTest, TheRunsMessageFlyerTextGrowsWithTheFlyer) {
    UIFlyer* played = UIRoot::Instance()->PlaySimpleFlyer("CHECKPOINT", {});
    ASSERT_NE(played, nullptr);
    engine::GameObject& flyer = played->gameObject();
    frames(1);
    const UITextField& text = *flyer.transform().find("Text")->gameObject().getComponent<UITextField>();
    // Fifteen frames in, the flyer must be near full size. Comparing the scales there shows that
    // the text mesh followed the growth and did not keep the size it started with.
    frames(14);
    EXPECT_GT(flyer.transform().lossyScale().x, 0.9f);
    EXPECT_FLOAT_EQ(text.TextMesh()->transform().lossyScale().x, flyer.transform().lossyScale().x);
}

}  // namespace
