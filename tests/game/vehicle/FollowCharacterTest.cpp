/*
 * Checks the camera that follows the player's car: its position and field of view, the eased turbo
 * and final views, shaking, the delayed exit after a crash, and its use as one state of a state
 * machine. The fixture builds a clock, a car tagged as player and a main camera. Tests move the
 * car or send the camera messages, run frames, and compare its offsets or position with expected
 * numbers. Goal offsets change with the message itself, while the current offsets need frames to
 * get there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "core/FiniteStateMachine.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/vehicle/InterpolateState.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A camera state that holds the camera high above the start, looking down the road.
struct OverheadView : engine::Component {
    // The state machine in the last test calls this by its message name, so the name here and in
    // the state table must match.
    static void describe(auto& c) { c.message("OnOverheadExec", &OverheadView::OnOverheadExec); }
    void OnOverheadExec(float) {
        transform().setPosition({0, 30, 0});
        transform().setRotation(engine::Quat::identity());
    }
};

// Counts the message, so a test can tell one delivery from a repeated one.
struct OffgameListener : engine::Component {
    static void describe(auto& c) { c.message("GoToOffgame", &OffgameListener::GoToOffgame); }
    void GoToOffgame() { ++count; }
    int count = 0;
};

class FollowCharacterTest : public testing_support::EngineTest {
protected:
    // The car has its tag before the camera exists, and one frame runs at the end so that each
    // test begins with a camera that has already been updated.
    FollowCharacterTest() {
        time = &engine.createObject("Time").addComponent<TimeManager>();
        car = &engine.createObject("Car");
        car->setTag("Player");
        auto& cameraObject = engine.createObject("Camera");
        cameraObject.setTag("MainCamera");
        camera = &cameraObject.addComponent<FollowCharacter>();
        frames(1);
    }

    // These overloads hide engine::send inside the tests, which is why the calls in them name the
    // engine's function in full.
    void send(std::string_view message) { engine::send(camera->gameObject(), message); }
    template <class Arg>
    void send(std::string_view message, Arg arg) {
        engine::send(camera->gameObject(), message, arg);
    }
    // Rounds instead of cutting off, because a quotient such as 0.3 / kFrame may fall just below
    // 18 and would lose a frame.
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame)), kFrame); }
    // Event views are off until this is called. With these settings the tests expect an easing to
    // be running still after 0.9 s and to be over after 1.1 s.
    void allViewsOn() {
        camera->SetViews({true, 1, 1}, {true, 1, 1}, {true, 1, 1});
    }

    TimeManager* time = nullptr;
    engine::GameObject* car = nullptr;
    FollowCharacter* camera = nullptr;
};

// Only the car's z reaches the camera: at z 100 it stands 6.7 behind, at 93.3, and aims 5.3 ahead,
// at 105.3. The car's x of 6.475 and its y of 0.5 leave no trace in either point.
TEST_F(FollowCharacterTest, FollowsTheCarsDistanceButNotItsLane) {
    car->transform().setPosition({6.475f, 0.5f, 100});
    frames(1);
    ExpectNear(camera->transform().position(), engine::Vec3{0, 8.5f, 100 - 6.7f});
    ExpectNear(camera->AimPoint(), engine::Vec3{0, 1.45f, 105.3f});
    EXPECT_EQ(camera->ChangeCamera(), "camera 3 on");
    EXPECT_FLOAT_EQ(camera->CurrentFov(), 55);
}

// The camera stays over the centre line, so its field widens with a narrow window: the corners of
// the longest, widest car and of the fire truck, the longest special vehicle (its bed's rear corner
// turned outward as in a crash), stay on the screen in both outer lanes standing still, where the
// camera trails least.
TEST_F(FollowCharacterTest, ACarInAnOuterLaneStaysWhollyInTheView) {
    auto& view = camera->gameObject().addComponent<engine::render::Camera>();
    camera->ChangeCamera();
    // The last two windows are wider than 2:1 and are checked across only; the other four must
    // hold the vehicle in height as well.
    const struct {
        float aspect;
        bool whole;  // else across only: a window wider than 2:1 keeps a vertical field near 55 degrees
    } windows[] = {{1.5f, true}, {1.0f, true}, {0.75f, true}, {0.6f, true}, {1200.f / 520, false}, {2.5f, false}};
    const struct {
        const char* name;
        float halfWidth, height, rear, front, yawDegrees;
    } vehicles[] = {{"car", 1.03f, 1.3f, -2.8f, 2.8f, 0}, {"fire truck", 1.15f, 2.16f, -3.5f, 3.5f, 0},
                    {"fire truck's bed turned", 1.15f, 1.6f, -3.5f, 3.5f, 15}};
    for (const auto& window : windows)
        for (const auto& vehicle : vehicles)
            for (float lane : {-6.475f, 6.475f}) {
                view.setAspect(window.aspect);
                car->transform().setPosition({lane, 0, 200});
                // One frame lets the camera take up the new aspect and the car's new place before
                // points are projected.
                frames(1);
                // Turned with its rear toward the nearer road edge.
                const float yaw = vehicle.yawDegrees * 3.14159265f / 180 * (lane > 0 ? -1 : 1);
                for (float dx : {-vehicle.halfWidth, vehicle.halfWidth})
                    for (float y : {0.0f, vehicle.height})
                        for (float dz : {vehicle.rear, vehicle.front}) {
                            // Turns each corner about the car's centre. In the lane at 6.475 the
                            // yaw is -15 degrees, so the rear corner at dx 1.15, dz -3.5 lands at
                            // x = 6.475 + 1.11 + 0.91, about 8.49, further out than the 7.63 of a
                            // straight car.
                            const float x = lane + dx * std::cos(yaw) + dz * std::sin(yaw);
                            const float z = 200 - dx * std::sin(yaw) + dz * std::cos(yaw);
                            const engine::Vec3 p = view.worldToViewportPoint({x, y, z});
                            const std::string where = std::string(vehicle.name) + " aspect " +
                                                      std::to_string(window.aspect) + " lane x " + std::to_string(lane) +
                                                      " corner " + std::to_string(dx) + "," + std::to_string(y) + "," +
                                                      std::to_string(dz);
                            // Viewport coordinates run from 0 to 1 across the screen, so a corner
                            // outside that range is out of sight.
                            EXPECT_GT(p.x, 0) << where;
                            EXPECT_LT(p.x, 1) << where;
                            if (!window.whole) continue;
                            EXPECT_GT(p.y, 0) << where;
                            EXPECT_LT(p.y, 1) << where;
                        }
            }
}

// At speed the view keeps its usual width; as the car slows and the camera closes in, it widens.
TEST_F(FollowCharacterTest, TheFieldWidensOnlyAsTheCarSlowsDown) {
    // The argument rises towards 0 as the car slows down. Up to -1.3 the field stays at its
    // minimum; the widening begins somewhere between there and -0.5.
    EXPECT_FLOAT_EQ(FollowCharacter::MinHorizontalFovFor(-2), FollowCharacter::kMinHorizontalFov);  // 40 m/s
    EXPECT_FLOAT_EQ(FollowCharacter::MinHorizontalFovFor(-1.3f), FollowCharacter::kMinHorizontalFov);
    const float slow = FollowCharacter::MinHorizontalFovFor(-0.5f), stop = FollowCharacter::MinHorizontalFovFor(0);
    EXPECT_GT(slow, FollowCharacter::kMinHorizontalFov);
    EXPECT_GT(stop, slow);
    EXPECT_NEAR(stop, 104.9f, 0.1f);
}

// SetViews is not called here, so the three events meet views that are still off and must start no
// easing and move no goal.
TEST_F(FollowCharacterTest, EventViewsThatAreOffChangeNothing) {
    send("OnSlideshowEvent");
    send("OnTurboCameraEvent", true);
    send("OnFinalCameraEvent");
    EXPECT_FALSE(camera->Interpolating());
    EXPECT_TRUE(camera->DefaultPosition());
    ExpectNear(camera->GoalSourceOffset(), camera->DefaultSourceOffset());
}

TEST_F(FollowCharacterTest, TurboViewEasesInAndBack) {
    allViewsOn();
    send("OnTurboCameraEvent", true);
    EXPECT_TRUE(camera->Interpolating());
    seconds(0.5f);
    const engine::Vec3 halfway = camera->SourceOffset();
    // Still on the way: the offset has left the default z of -6.7 behind without passing -4.
    EXPECT_LT(halfway.z, -4.0f);
    EXPECT_GT(halfway.z, -6.7f);
    seconds(0.6f);
    EXPECT_FALSE(camera->Interpolating());
    ExpectNear(camera->SourceOffset(), FollowCharacter::turboSourceOffset);
    ExpectNear(camera->TargetOffset(), FollowCharacter::turboTargetOffset);
    send("OnTurboCameraEvent", false);
    seconds(1.1f);
    ExpectNear(camera->SourceOffset(), camera->DefaultSourceOffset());
}

TEST_F(FollowCharacterTest, RequestHalfwayStartsFromTheIntermediateView) {
    allViewsOn();
    send("OnTurboCameraEvent", true);
    seconds(0.5f);
    const engine::Vec3 halfway = camera->SourceOffset();
    send("OnTurboCameraEvent", false);
    frames(1, kFrame);
    // The first step back barely moves from where the camera was.
    EXPECT_NEAR(camera->SourceOffset().z, halfway.z, 0.05f);
    // With the frame above this makes just over 0.9 s since the turn back. Had the way back lasted
    // only as long as the half second already eased, it would be over by now.
    seconds(0.9f);
    EXPECT_TRUE(camera->Interpolating());  // the full duration runs again
    seconds(0.2f);
    ExpectNear(camera->SourceOffset(), camera->DefaultSourceOffset());
}

TEST_F(FollowCharacterTest, FinalViewGoesToTheCentreSideAndTogglesBack) {
    allViewsOn();
    car->transform().setPosition({-3.2375f, 0, 50});
    send("OnFinalCameraEvent");
    EXPECT_FALSE(camera->DefaultPosition());
    ExpectNear(camera->GoalSourceOffset(), engine::Vec3{-3.2375f + 6.5f, 5, -5.5f});
    ExpectNear(camera->GoalTargetOffset(), engine::Vec3{-3.2375f + 4.5f, 1.7f, 0});
    send("OnFinalCameraEvent");
    EXPECT_TRUE(camera->DefaultPosition());
    ExpectNear(camera->GoalSourceOffset(), camera->DefaultSourceOffset());

    car->transform().setPosition({3.2375f, 0, 50});
    send("OnFinalCameraEvent");
    ExpectNear(camera->GoalSourceOffset(), engine::Vec3{3.2375f - 6.5f, 5, -5.5f});
}

TEST_F(FollowCharacterTest, WhilePausedTheEasingStandsStill) {
    allViewsOn();
    send("OnTurboCameraEvent", true);
    seconds(0.3f);
    time->MasterSource()->Pause();
    const engine::Vec3 before = camera->SourceOffset();
    // Two seconds of frames are longer than the whole easing, so one that ignored the pause would
    // have finished here.
    seconds(2);
    EXPECT_TRUE(camera->Interpolating());
    ExpectNear(camera->SourceOffset(), before);
    time->MasterSource()->Resume();
    // Together with the 0.3 s before the pause this is more than the easing needs.
    seconds(1);
    ExpectNear(camera->SourceOffset(), FollowCharacter::turboSourceOffset);
}

// The arguments of ShakeData are duration, strength and smoothing time. Strength alone decides
// which shake wins: 0.3 for 5 s does not replace 0.8 for 1 s, but another 0.8 does.
TEST_F(FollowCharacterTest, ShakeStrengthAndReplacement) {
    send("StartShakeCamera", FollowCharacter::ShakeData(1, 0.8f, 0));
    frames(1, kFrame);
    EXPECT_FLOAT_EQ(camera->NoiseStrength(), 0.8f);  // smoothTime 0: at once
    send("StartShakeCamera", FollowCharacter::ShakeData(5, 0.3f, 0));
    EXPECT_FLOAT_EQ(camera->Shake().noise, 0.8f);  // weaker: ignored
    send("StartShakeCamera", FollowCharacter::ShakeData(2, 0.8f, 0));
    EXPECT_FLOAT_EQ(camera->Shake().duration, 2);  // equal: replaces and restarts
    send("OnReset");
    EXPECT_FALSE(camera->IsShaking());
    // The reset ends the shake at once; the offset is checked after the next frame.
    frames(1, kFrame);
    ExpectNear(camera->ShakeOffset(), engine::Vec3{});
}

TEST_F(FollowCharacterTest, SmoothShakeRisesThenDecaysToNothing) {
    send("StartShakeCamera", FollowCharacter::ShakeData(1, 0.4f, 0.5f));
    frames(1, kFrame);
    const float first = camera->NoiseStrength();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.1f);
    // Half a second is the smoothing time, so the strength has risen by now but must not exceed
    // the 0.4 asked for. The offset's length is held to the same bound.
    seconds(0.5f);
    EXPECT_GT(camera->NoiseStrength(), first);
    EXPECT_LE(camera->NoiseStrength(), 0.4f);
    EXPECT_LE(camera->ShakeOffset().length(), 0.4f + 1e-4f);
    // Brings the total to about 1.1 s, past the shake's duration of 1 s.
    seconds(0.6f);
    EXPECT_FALSE(camera->IsShaking());
    EXPECT_FLOAT_EQ(camera->NoiseStrength(), 0);
    ExpectNear(camera->ShakeOffset(), engine::Vec3{});
}

// The message arrives at the object that carries the LevelRoot, between 3.5 and 3.7 s after the
// camera turned to the dead view. The last 3 s show that it is not sent again.
TEST_F(FollowCharacterTest, DeadCameraSendsGoToOffgameOnceAfterItsDelay) {
    auto& level = engine.createObject("Level");
    level.addComponent<LevelRoot>();
    auto& listener = level.addComponent<OffgameListener>();
    send("OnFollowCharaEnter", 0.0f);
    seconds(1);
    send("OnDeadCamera");
    ExpectNear(camera->GoalTargetOffset(), FollowCharacter::deadTargetOffset);
    seconds(3.5f);
    EXPECT_EQ(listener.count, 0);
    seconds(0.2f);
    EXPECT_EQ(listener.count, 1);
    seconds(3);
    EXPECT_EQ(listener.count, 1);
}

// States: 0 follows the car, 1 blends into it from the overhead view 2.
TEST_F(FollowCharacterTest, InterpolateStateBlendsFromTheOverheadViewIntoTheFollowView) {
    // From here on the state machine alone moves the camera; following each frame as well would
    // overwrite the overhead view and the blend.
    camera->followEachFrame = false;
    engine::GameObject& object = camera->gameObject();
    // Kept inactive while its components are added, so that the state machine has its table and
    // its start state before it first runs.
    object.setActive(false);
    object.addComponent<OverheadView>();
    auto& blend = object.addComponent<InterpolateState>();
    blend.SetNextStateId(0);
    blend.SetInterpolateInTime(1);
    auto& fsm = object.addComponent<FiniteStateMachine>();
    fsm.updateFunction = FiniteStateMachine::UpdateFunction::LateUpdate;
    // Each state has an id and the names of its enter, exec and exit messages. Components on the
    // same object answer them, so changing the state changes which one places the camera.
    fsm.states = {{0, "OnFollowCharaEnter", "OnFollowCharaExec", "OnFollowCharaExit"},
                  {1, "OnInterpolateStateEnter", "OnInterpolateStateExec", "OnInterpolateStateExit"},
                  {2, "", "OnOverheadExec", ""}};
    fsm.startState = 2;
    object.setActive(true);
    car->transform().setPosition({0, 0, 100});
    frames(2, kFrame);
    ExpectNear(object.transform().position(), engine::Vec3{0, 30, 0});

    fsm.SetState(1);
    seconds(0.5f);
    EXPECT_NEAR(blend.LerpTime(), 0.5f, 0.03f);
    const engine::Vec3 follow{0, 8.5f, 100 - 6.7f};
    const engine::Vec3 halfway = object.transform().position();
    // Halfway between the views y is (30 + 8.5) / 2 = 19.25 and z is 93.3 / 2 = 46.65. The
    // tolerances allow for a frame or so more or less of blending.
    EXPECT_NEAR(halfway.y, (30 + follow.y) / 2, 0.5f);
    EXPECT_NEAR(halfway.z, follow.z / 2, 1.5f);
    seconds(0.6f);
    // Nobody sets this state here: the blend moves on to its next state by itself when its 1 s is
    // over.
    EXPECT_EQ(fsm.State(), 0);
    // The follow state gets one frame of its own to place the camera.
    frames(1, kFrame);
    ExpectNear(object.transform().position(), follow);
    const engine::Vec3 look = object.transform().rotation() * engine::Vec3::forward();
    EXPECT_GT(look.z, 0.5f);  // down the road, from behind the car
    EXPECT_LT(look.y, 0);
}

}  // namespace
