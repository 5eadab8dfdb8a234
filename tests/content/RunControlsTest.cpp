#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BootedRun.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/SpawnableObjectClass.h"
#include "game/traffic/TruckBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderSystem.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/render/MeshRenderer.h"
#include "ui/framework/UINineSlice.h"

namespace {

using RunControls = booted_run::BootedRun;

// The pause button dims the run under "PAUSED"; the popup's resume button or the back key take
// the run up again with the pause icon back in its corner.
TEST_F(RunControls, ThePauseShowsItsSignAndEitherWayOfResumingRacesOn) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "resume button");
        Press("UIManager/UI/IngamePage/ButtonsBar/PauseButton");
        frames(2);
        ASSERT_EQ(FrontPopup(), "PausePopup");
        EXPECT_EQ(Gameplay().GameState(), GameplayStates::Paused);
        EXPECT_TRUE(Shown("PausePopup/background/bg_black_gradient"));
        EXPECT_EQ(TextAt("PausePopup/content/tfTitle"), "PAUSED");
        EXPECT_TRUE(Shown("PausePopup/content/ResumeButton/normal"));
        const float pausedAt = Gameplay().PlayerKinematics()->Distance();
        frames(30);
        EXPECT_FLOAT_EQ(Gameplay().PlayerKinematics()->Distance(), pausedAt);  // the world stands still

        if (backKey) Tap(engine::Key::Escape);
        else Press("UIManager/UI/PausePopup/content/ResumeButton");
        frames(2);
        EXPECT_EQ(FrontPopup(), "");
        EXPECT_EQ(Gameplay().GameState(), GameplayStates::Racing);
        EXPECT_TRUE(Shown("IngamePage/ButtonsBar/PauseButton"));
        EXPECT_FALSE(Shown("IngamePage/ButtonsBar/ResumeButton"));
        frames(30);
        EXPECT_GT(Gameplay().PlayerKinematics()->Distance(), pausedAt);
    }
}

// Up or Space works the boost button while it shows, as a click does, and nothing else.
TEST_F(RunControls, UpOrSpacePressesTheBoostButtonWhileItShows) {
    UIIngamePage& page = *UIIngamePage::Instance();
    for (const engine::Key key : {engine::Key::Up, engine::Key::Space}) {
        page.BoostBtn->setActive(false);
        Gameplay().SetStartWithTurbo(true);
        Tap(key);
        EXPECT_TRUE(Gameplay().StartWithTurbo()) << "no button, no boost";

        page.BoostBtn->setActive(true);
        Tap(key);
        EXPECT_FALSE(Gameplay().StartWithTurbo());
        EXPECT_TRUE(Gameplay().IsTurboActive());
        EXPECT_FALSE(page.BoostButtonShown());
        engine::send(Gameplay().gameObject(), "OnTurboEnd");
    }
}

// A button that loses its face under the pointer or while pressed reads as gone.
TEST_F(RunControls, TheMenuButtonsKeepAFaceWhenPointedAtAndWhilePressed) {
    for (const char* path : {"StartPage/CenterAnchor/TierScroller/offsetNode/Tier0/PlayButton",
                             "RewarBottomBar/BottomRightAnchor/PlayButton", "SaveMePopup/SaveMeRowTemplate/BuyButton",
                             "SaveMePopup/SaveMeRowTemplate/VideoButton", "SaveMePopup/SaveMeRowTemplate/BackButton",
                             "PausePopup/content/ResumeButton"}) {
        SCOPED_TRACE(path);
        engine::Transform* found = UIRoot::Instance()->transform().find(path);
        ASSERT_NE(found, nullptr);
        UIButton& button = *found->gameObject().getComponent<UIButton>();
        for (const auto state : {UIButton::StateType::MouseOver, UIButton::StateType::Pressed}) {
            button.SetState(state);
            const engine::GameObject* face = (state == UIButton::StateType::Pressed ? button.onPressed : button.onHover).get();
            ASSERT_NE(face, nullptr);
            EXPECT_TRUE(face->activeSelf());
            EXPECT_TRUE(face->getComponent<engine::render::MeshRenderer>() || face->getComponent<UINineSlice>());
        }
        button.SetState(UIButton::StateType::Normal);
    }
}

// On the real road a tap at the bottom of the screen changes the bigfoot's lane as it does the
// road car's; the car yaws towards the new lane and the bigfoot's raised body rolls with the yaw,
// then comes level on the lane.
TEST_F(RunControls, TheBigfootsBodyRollsWhileATapChangesItsLane) {
    Gameplay().PlayerKinematics()->SetTransformInto(TrasformType::Bigfoot);
    engine::send(Gameplay().gameObject(), "OnChangeCarEvent", Gameplay().PlayerKinematics()->transform().position());
    ASSERT_TRUE(StepUntil([this] { return Gameplay().PlayerKinematics()->carId == CarId::Bigfoot; }, 60));
    frames(30);
    const PlayerKinematics& car = *Gameplay().PlayerKinematics();
    const engine::Transform* body = car.transform().find("PlayerCar/BigfootBody");
    ASSERT_NE(body, nullptr);
    struct Side {
        engine::Vec2 pixel;  // in the lane zones along the bottom edge of the 960 x 640 screen
        int step;
    };
    for (const Side& side : {Side{{720, 48}, 1}, Side{{240, 48}, -1}}) {
        SCOPED_TRACE(side.step);
        const int target = car.CurrentLane() + side.step;
        engine.input().touchDown(0, side.pixel);
        frames(1);
        engine.input().touchUp(0, side.pixel);
        const float startX = car.transform().position().x;
        float widest = 0;
        for (int frame = 0; frame < 60; ++frame) {  // one second: over to the next lane
            frames(1);
            widest = std::max(widest, std::abs(body->localRotation().z));
        }
        EXPECT_EQ(car.CurrentLane(), target);
        EXPECT_TRUE(car.IsOnLane());
        EXPECT_GT(std::abs(car.transform().position().x - startX), 2.0f);
        EXPECT_GT(widest, 0.01f);
        frames(60);
        EXPECT_LT(std::abs(body->localRotation().z), 0.005f);
    }
}

// The car's parts the chase camera draws, by name: enabled on active objects, in its view.
std::vector<std::string> DrawnParts(const PlayerKinematics& car) {
    const engine::render::Frustum view(engine::render::Camera::main()->viewProjection());
    std::vector<std::string> drawn;
    for (const auto* renderer : car.gameObject().getComponentsInChildren<engine::render::MeshRenderer>(true))
        if (renderer->isActiveAndEnabled() && view.intersects(renderer->frameBounds()))
            drawn.push_back(renderer->gameObject().name());
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

// A bigfoot taken off a transform truck's ramp gives the road car back whole when its time is up,
// drawn as before, not its shadow alone.
TEST_F(RunControls, TheRoadCarComesBackWholeAfterTheBigfootOffATruck) {
    engine::render::RenderSystem drawing;
    engine.addSystem(drawing);
    engine.setRenderInterpolation(true);
    frames(2);
    const std::vector<std::string> before = DrawnParts(*Gameplay().PlayerKinematics());
    ASSERT_GT(before.size(), 2u);
    using Kind = DurvantObjectsPool::ObjectType;
    OpponentKinematics* truck = engine.find<DurvantSpawnManager>()->SpawnObject(
        SpawnableObjectClass(Kind::TruckTransform, 1, 0, 0, 0, 0), 1, 0, Gameplay().PlayerKinematics()->CurrentLane(),
        {0, 0, -150});
    ASSERT_NE(truck, nullptr);
    truck->getComponent<TruckBehaviour>()->SetCarOverTruckType(TrasformType::Bigfoot);
    ASSERT_TRUE(StepUntil([this] { return Gameplay().CurrentSpecialCar() == CarId::Bigfoot; }, 60 * 20));
    ASSERT_TRUE(StepUntil([this] { return !Gameplay().IsSpecialCarActive(); }, 60 * 20));
    frames(30);
    EXPECT_EQ(DrawnParts(*Gameplay().PlayerKinematics()), before);
    engine.removeSystem(drawing);
}

}  // namespace
