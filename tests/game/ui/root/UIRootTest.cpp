/*
 * Drives the UI root that the fixture builds and checks number grouping, the shared bars and
 * buttons, the backgrounds, the garage camera and the page changes that leave a run or the reward
 * page. Tests act on root or the UI manager, by direct call or engine message, and read the
 * outcome from scene objects by path, from the popup stack or from the active page name. Steps
 * that take time advance by the frames a test runs, so a check between two waits pins the state at
 * that moment. The profile is a singleton, so tests set the values they depend on before showing
 * anything.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UIRootWorld.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/ui/pages/UIRewardPage.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "ui/framework/BounceBehaviour.h"
#include "ui/framework/UIButton.h"

namespace {

using ui_root_testing::UIRootTest;

// ---- Numbers

struct Grouping {
    int number;
    // The separator is put on the root before formatting; shown is the exact text expected, sign
    // included.
    std::string separator, shown;
};

// Each row runs as its own test with a newly built root, so a separator set by one row can't reach
// the next.
class NumberFormat : public UIRootTest, public testing::WithParamInterface<Grouping> {};

TEST_P(NumberFormat, GroupsThousandsWithTheSeparator) {
    // Replaces the separator taken from the language, so the rows don't depend on the
    // translations.
    root->separator = GetParam().separator;
    EXPECT_EQ(root->FormatTextNumber(GetParam().number), GetParam().shown);
}

// The rows sit on the edges of grouping: 999 gets no separator and 1234567 gets two, while -123456
// has six digits and must not gain a separator right after its sign. gtest takes no minus signs or
// commas in a parameter name, so the rows are named by index, Row0 to Row5.
INSTANTIATE_TEST_SUITE_P(Table, NumberFormat,
                         testing::Values(Grouping{0, ",", "0"}, Grouping{999, ",", "999"},
                                         Grouping{1234567, ",", "1,234,567"}, Grouping{-1234, ",", "-1,234"},
                                         Grouping{-123456, ".", "-123.456"}, Grouping{12345, ".", "12.345"}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(UIRootTest, TheSeparatorFollowsTheLanguageOnceStarted) {
    EXPECT_EQ(root->separator, Text("num_separator"));
    engine::GameObject& object = engine.createObject("Other");
    // Made inactive before the component is added, so this root has not started and still holds
    // its initial comma.
    object.setActive(false);
    auto& fresh = object.addComponent<UIRoot>();
    EXPECT_EQ(fresh.separator, ",");  // before it starts
}

TEST_F(UIRootTest, TheCurrencyBarShowsTruncatedCoinsAndIsRefreshedWhileHidden) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // The fraction tells truncating from rounding: 12345.9 must show as 12.345, where rounding
    // would give 12.346.
    profile.SetCoins(12345.9f);
    profile.SetDiamonds(1500);
    root->separator = ".";
    // Hiding the bar must still write both texts, so they are checked after this call and not
    // after a later show.
    root->ShowCurrenciesItem(false);
    EXPECT_FALSE(Shown("CurrencyBar"));
    auto text = [&](std::string_view path) { return Find(path)->getComponent<UITextField>()->text; };
    EXPECT_EQ(text("CurrencyBar/CoinsItem/ValueTextField"), "12.345");
    EXPECT_EQ(text("CurrencyBar/DiamondsItem/ValueTextField"), "1.500");
}

// ---- Shared elements

TEST_F(UIRootTest, TheCommonElementsShowAndHideAsAskedAndStartHidden) {
    // Runs before any show call, so it pins the state the root has right after the fixture's first
    // frame.
    for (const char* path : {"CurrencyBar", "TopLeftObjects/btHome", "TopLeftObjects/LevelBar", "ButtonsBar",
                             "ArrowsButtons", "PagesMarks", "OffgameBG/BgCentral/bg"})
        EXPECT_FALSE(Shown(path)) << path;
    // The single false is the second argument and btHome is the one element expected hidden, which
    // ties that position to the home button.
    root->ShowCommonPageElements(true, false, true, true, true);
    EXPECT_TRUE(Shown("CurrencyBar"));
    EXPECT_FALSE(Shown("TopLeftObjects/btHome"));
    EXPECT_TRUE(Shown("TopLeftObjects/LevelBar"));
    EXPECT_TRUE(Shown("ButtonsBar"));
    EXPECT_TRUE(Shown("ArrowsButtons"));
    // Hiding is checked after showing; otherwise the hidden start state alone would satisfy these
    // checks.
    root->ShowCommonPageElements(false, false, false, false, false);
    for (const char* path : {"CurrencyBar", "TopLeftObjects/btHome", "TopLeftObjects/LevelBar", "ButtonsBar",
                             "ArrowsButtons"})
        EXPECT_FALSE(Shown(path)) << path;
    root->ShowPageBorders(true);
    EXPECT_TRUE(Shown("OffgameBG/BGup"));
    EXPECT_TRUE(Shown("OffgameBG/BgDown"));
    root->ShowHudPage(false);
    EXPECT_FALSE(Shown("IngamePage"));
}

TEST_F(UIRootTest, AHiddenHomeButtonDoesNotMove) {
    root->ShowTopLeftObjects(false, true);
    // The log is shared with the fixture's setup, so it is emptied to leave only what
    // MoveHomeButton causes.
    ui_root_testing::heard.clear();
    root->MoveHomeButton(UIEnterExitAnimations::AnimationType::ExitNavBar);
    EXPECT_TRUE(TakeHeard().empty());
    root->ShowTopLeftObjects(true, true);
    root->MoveHomeButton(UIEnterExitAnimations::AnimationType::ExitNavBar);
    // The whole log is compared, so a second request, or one to another watched object, fails as
    // well.
    EXPECT_EQ(TakeHeard(), std::vector<std::string>{"home:ExitNavBar"});
}

TEST_F(UIRootTest, TheRewardBarDrawsItsTipsFromTheTwelveKeys) {
    std::set<std::string> tips;
    for (int key = 1; key <= 12; ++key) tips.insert(Text("tips_tip" + std::to_string(key)));
    std::set<std::string> seen;
    // If the draw is even, the chance that 300 calls miss one of the twelve tips is below one in
    // ten billion, so a failure points to the draw and not to luck.
    for (int i = 0; i < 300; ++i) {
        root->ShowRewardBar(true, false);
        const std::string tip = Find("RewarBottomBar/BottomCenterAnchor/BestLabelTextField")->getComponent<UITextField>()->text;
        EXPECT_TRUE(tips.contains(tip)) << tip;
        seen.insert(tip);
    }
    // Also needs the twelve translations to differ, because equal texts would merge in the set.
    EXPECT_EQ(seen.size(), 12u);
    // The tip is written although its label stays hidden with these arguments, so the loop reads
    // the text component and not the visibility.
    EXPECT_FALSE(Shown("RewarBottomBar/BottomCenterAnchor/BestLabelTextField"));
    EXPECT_EQ(Find("RewarBottomBar/BottomRightAnchor/PlayButton/TextField")->getComponent<UITextField>()->text,
              Text("btPlay"));
}

TEST_F(UIRootTest, TheSpinBadgeCountsTheExtraSpinsAndTheWheelButtonBouncesWhenAllowed) {
    PlayerPersistentData::Instance().SetExtraSpin(3);
    root->SetCanSpinWheelButtonBounce(true);
    root->ShowRewardBar(true, true);
    EXPECT_TRUE(Shown("RewarBottomBar/BottomLeftAnchor/SpinWheelButton/Remaining"));
    EXPECT_EQ(Find("RewarBottomBar/BottomLeftAnchor/SpinWheelButton/Remaining/tfRemaining")->getComponent<UITextField>()->text,
              "3");
    engine::GameObject& wheel = *Find("RewarBottomBar/BottomLeftAnchor/SpinWheelButton");
    // Counts all bounce components, because getComponent would not reveal a second one piling up
    // on the button.
    EXPECT_EQ(wheel.getComponents<BounceBehaviour>().size(), 1u);
    root->ShowRewardBar(true, true);
    EXPECT_EQ(wheel.getComponents<BounceBehaviour>().size(), 1u);  // replaced, not added
    // With no spins left the badge disappears instead of showing 0, and withdrawing the permission
    // must remove the bounce added earlier.
    PlayerPersistentData::Instance().SetExtraSpin(0);
    root->SetCanSpinWheelButtonBounce(false);
    root->ShowRewardBar(true, true);
    EXPECT_FALSE(Shown("RewarBottomBar/BottomLeftAnchor/SpinWheelButton/Remaining"));
    EXPECT_EQ(wheel.getComponent<BounceBehaviour>(), nullptr);
}

TEST_F(UIRootTest, ThePlusButtonsAreDisabledAndGreyedTogether) {
    root->ShowCurrenciesItem(true);
    root->DisablePlusButtons();
    for (UIButton* button : {root->FuelPlusButton(), root->DiamondsPlusButton(), root->CoinPlusButton()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->State(), UIButton::StateType::Disabled);
        // The look is a separate step from the state: the plus icon is a child object whose alpha
        // drops to one half.
        EXPECT_FLOAT_EQ(button->transform().find("icon_more")->gameObject().getComponent<engine::render::SpriteRenderer>()->color().a,
                        0.5f);
    }
    root->EnablePlusButtons();
    EXPECT_EQ(root->CoinPlusButton()->State(), UIButton::StateType::Normal);
    EXPECT_EQ(root->HomeButton(), Find("TopLeftObjects/btHome")->getComponent<UIButton>());
}

// ---- Background and camera

TEST_F(UIRootTest, EachLocationTakesItsBackgroundAndTheBordersSitOnTheCentre) {
    // Builds a blank square sprite with four bytes a pixel and 100 pixels to a unit, so 40 pixels
    // make 0.4 units.
    auto sprite = [](int pixels) {
        engine::codec::Image image{pixels, pixels, engine::codec::Bytes(static_cast<std::size_t>(pixels * pixels * 4))};
        return engine::render::Sprite::of(std::make_shared<engine::render::Texture>(std::move(image)), 100);
    };
    // The centre sprites are 10, 20, 30 and 40 pixels wide, so the width alone tells which index
    // was chosen.
    for (std::size_t i = 0; i < 4; ++i) {
        root->backgroundCenterSprites[i] = sprite(10 + static_cast<int>(i) * 10);
        root->backgroundUpSprites[i] = sprite(5);
        root->backgroundDownSprites[i] = sprite(5);
    }
    auto* center = Find("OffgameBG/BgCentral/bg/Center")->getComponent<engine::render::SpriteRenderer>();
    auto& top = Find("OffgameBG/BgCentral/bg/Up")->transform();
    auto& bottom = Find("OffgameBG/BgCentral/bg/Down")->transform();
    root->SetupBackground(Environments::USA);
    EXPECT_EQ(center->sprite.rect.width, 40);  // the fourth sprite
    // The borders sit at half the centre's height: 40 pixels are 0.4 units, so the edges are at
    // 0.2 and -0.2. Here the upper one is also lowered by 0.0035, which the 30-pixel case below,
    // at a plain 0.15, is not.
    EXPECT_NEAR(top.localPosition().y, 0.2f - 0.0035f, 1e-5f);
    EXPECT_NEAR(bottom.localPosition().y, -0.2f, 1e-5f);
    EXPECT_NEAR(Find("OffgameBG/BgCentral/bg")->transform().localEulerAngles().z, 7, 1e-3f);
    root->SetupBackground(Environments::Asia);
    EXPECT_EQ(center->sprite.rect.width, 30);  // the third
    EXPECT_NEAR(top.localPosition().y, 0.15f, 1e-5f);
    root->SetupBackground(Environments::None);
    EXPECT_EQ(center->sprite.rect.width, 30);  // unchanged, the borders placed again
    EXPECT_NEAR(top.localPosition().y, 0.15f, 1e-5f);
}

TEST_F(UIRootTest, TheGarageCameraIsMadeOnceAndResizedAfterwards) {
    root->CreateUICamera();
    engine::render::Camera* camera = root->UICamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().name(), "uiCameraGarage");
    EXPECT_EQ(camera->projection, engine::render::Projection::Orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1);
    // A changed base height must reach the existing camera: its size goes from 1 to 2 while the
    // pointer stays the same.
    ui->baseScreenHeight = 1280;
    root->CreateUICamera();
    EXPECT_EQ(root->UICamera(), camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2);
    EXPECT_EQ(engine.findAll<engine::render::Camera>().size(), 2u);  // with the UI manager's
}

// ---- Restart without fuel

struct NoFuel {
    bool fuelFinishedBefore;
    // Serves as the expected front popup and as the name of the test case, so it must be unique
    // and hold only letters and digits.
    std::string popup;
};

class RestartWithoutFuel : public UIRootTest, public testing::WithParamInterface<NoFuel> {};

// The run is left for the garage, and fuel is offered: the gift the first time it ran out.
TEST_P(RestartWithoutFuel, LeavesForTheGarageAndOffersFuel) {
    // Stored before the manager is created so that it comes up empty; the assert stops the test if
    // any fuel is left.
    EncryptedPlayerPrefs::SetInt(DurvantFuelManager::kFuelKey, 0);
    auto& fuel = engine.createObject("Fuel").addComponent<DurvantFuelManager>();
    ASSERT_EQ(fuel.Fuel(), 0);
    if (GetParam().fuelFinishedBefore) PlayerPersistentData::Instance().SaveFirstTimeFuelFinished();
    ui->GoToPage("IngamePage");
    ui->PushPopup("PausePopup", true);
    root->RestartFromGame();
    // Looks through the whole stack, since a pause popup left beneath the fuel popup would not
    // show in the front popup's name.
    EXPECT_FALSE(ui->IsPopupInStack("PausePopup"));
    EXPECT_FALSE(MasterPaused());
    // No frame runs after the restart, so the page change and the popup must both be done within
    // the call.
    EXPECT_EQ(ui->ActivePageName(), "GaragePage");
    EXPECT_EQ(FrontPopupName(), GetParam().popup);
}

INSTANTIATE_TEST_SUITE_P(Table, RestartWithoutFuel,
                         testing::Values(NoFuel{false, "FuelGiftPopup"}, NoFuel{true, "FuelRefillPopup"}),
                         [](const auto& info) { return info.param.popup; });

// ---- Leaving the reward page

TEST_F(UIRootTest, ContinuingFromTheRewardPageGoesToTheGarageAfterTheExitAndHalfASecond) {
    // A static flag, set here so that its clearing by the advance can be seen.
    UIRewardPage::alreadyEntered = true;
    ui->GoToPage("RewardPage");
    // Sent as a message, so the handler's registration is covered too; the next test calls the
    // method directly.
    engine::send(root->gameObject(), "OnMissionPageAdvance");
    EXPECT_FALSE(UIRewardPage::alreadyEntered);
    EXPECT_TRUE(transitions->IsInTransition());
    // The change is due at about 0.8 s, so the page is still the old one at 0.6 s and the new one
    // at 1.0 s.
    Seconds(0.6f);  // the page's 0.3 s slide, then 0.5 s
    EXPECT_EQ(ui->ActivePageName(), "RewardPage");
    Seconds(0.4f);
    EXPECT_EQ(ui->ActivePageName(), "GaragePage");
    EXPECT_FALSE(transitions->IsInTransition());
}

// With the level-up popup open the page changes when it closes, once; a later one changes nothing.
TEST_F(UIRootTest, ContinuingUnderTheLevelUpPopupWaitsForItToClose) {
    ui->GoToPage("RewardPage");
    ui->PushPopup("RankFeedbackPopup", true);
    root->OnMissionPageAdvance();
    EXPECT_TRUE(root->advanceToNextPage);
    // Two seconds is well past the usual 0.8 s, so staying on the reward page means waiting for
    // the popup, not a slow exit.
    Seconds(2);
    EXPECT_EQ(ui->ActivePageName(), "RewardPage");
    ui->PopPopup();
    // The pending request is used up as the popup closes, before the page has changed; this is
    // what keeps the later close on the start page from advancing again.
    EXPECT_FALSE(root->advanceToNextPage);
    Seconds(2);
    EXPECT_EQ(ui->ActivePageName(), "GaragePage");
    ui->GoToPage("StartPage");
    ui->PushPopup("RankFeedbackPopup", true);
    ui->PopPopup();
    Seconds(2);
    EXPECT_EQ(ui->ActivePageName(), "StartPage");
}

TEST_F(UIRootTest, TheMissionsPageIsSkippedBackToTheRewardPageWithoutTheHalfSecond) {
    ui->GoToPage("GaragePage");
    root->startRoutine("SkipMissionsPage");
    // A single frame is far less than the half second of the normal way, so any such wait would
    // fail here.
    frames(1);
    EXPECT_EQ(ui->ActivePageName(), "RewardPage");
}

TEST_F(UIRootTest, NoVehicleUnlockedByLevelOnlyMarksTheNoneKey) {
    // A precondition: the calls below describe the None case only while the profile has no vehicle
    // newly unlocked.
    ASSERT_EQ(root->SpecialVehicleJustUnlockedByXPPopup(), TrasformType::None);
    EXPECT_FALSE(root->CheckForSpecialVehicleUnlockedPopup());
    root->ShowSpecialVehicleUnlockedPopup();
    // The default is 0, so reading 1 proves the key was written even though no popup was pushed.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("kbsunlck_bsid_None", 0), 1);
    EXPECT_EQ(ui->PopupsInStack(), 0);
}

}  // namespace
