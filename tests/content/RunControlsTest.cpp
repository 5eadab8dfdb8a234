#include <gtest/gtest.h>

#include "BootedRun.h"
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

}  // namespace
