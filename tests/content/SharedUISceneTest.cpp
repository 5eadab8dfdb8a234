/*
 * Boots the whole game and checks the UI shared between its pages against the real scene: which
 * elements stand under the UI root, what they show, and how they answer taps and the back key. The
 * fixture keeps the root found at start-up, and its helpers look objects up by path below it.
 * Tests change game state through the singletons, the run or messages sent by name, step some
 * frames so the UI can follow, then read texts, active flags, transforms and animations. Since
 * page changes and animations take time, a check made too few frames after its trigger would still
 * see the earlier state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "BootedRace.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/DurvantBackButtonManager.h"
#include "game/ui/shared/PageTransitionsLink.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/shared/UIArrowButtons.h"
#include "game/ui/shared/UIButtonsBar.h"
#include "game/ui/shared/UICurrencyBarItem.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "game/ui/shared/UIHomeButton.h"
#include "game/ui/shared/UIIngameRanks.h"
#include "game/ui/shared/UILevelBar.h"
#include "game/ui/shared/UIRootLink.h"
#include "game/ui/widgets/UIMark.h"
#include "game/ui/widgets/UIPageMarks.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFlyer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

namespace {

// The booted game's UI root and the pieces it places.
class SharedUISceneTest : public content_testing::BootedRace {
protected:
    // The base boots the game first, as the root exists only in a booted scene. A failed ASSERT
    // here makes GoogleTest skip the test body, so tests use root without a null check.
    void SetUp() override {
        BootedRace::SetUp();
        root = UIRoot::Instance();
        ASSERT_NE(root, nullptr);
    }

    static UIManager& UI() { return *UIManager::Instance(); }
    // Shown or hidden, below the UI root's object.
    engine::GameObject* Find(const std::string& path) const {
        // Paths start below the root, so they begin with "CurrencyBar" rather than
        // "UI/CurrencyBar". A path that leads nowhere gives null.
        engine::Transform* found = root->transform().find(path);
        return found ? &found->gameObject() : nullptr;
    }
    // True only if the object and all its parents are active. A missing object counts as not
    // shown, so EXPECT_FALSE(Shown(path)) also passes for a path that leads nowhere.
    bool Shown(const std::string& path) const { return Find(path) && Find(path)->activeInHierarchy(); }
    // The object must exist and carry a UITextField, as neither is checked here. Hidden fields are
    // read too, so a test that cares about visibility asks Shown first.
    const std::string& TextOf(const std::string& path) const { return Find(path)->getComponent<UITextField>()->text; }

    // A finger put down and lifted at a pixel of the 960 x 640 screen (y up from the bottom edge).
    void Tap(engine::Vec2 pixel) {
        // Press and release get a frame each, so the game sees the finger down before it is
        // lifted.
        engine.input().touchDown(0, pixel);
        frames(1);
        engine.input().touchUp(0, pixel);
        frames(1);
    }
    void PressEscape() {
        PressBackKey();
        frames(1);
    }

    UIRoot* root = nullptr;
};

// One row of the table of expected elements. The component type is hidden inside a function, which
// lets rows for different types share one vector.
struct Placed {
    std::string path;  // below the UI root's object "UI"
    std::function<bool(const engine::GameObject&)> has;
    std::string component;
};

// Builds a row for component T. The name is passed again as text because it is printed in the
// failure message; the check itself uses only T.
template <class T>
Placed At(std::string path, std::string component) {
    return {std::move(path), [](const engine::GameObject& object) { return object.getComponent<T>() != nullptr; },
            std::move(component)};
}

TEST_F(SharedUISceneTest, TheSharedElementsStandInTheBootedGameWiredToTheRoot) {
    const std::vector<Placed> table = {
        At<UIRoot>("", "UIRoot"),
        At<DurvantUITransitionManager>("", "DurvantUITransitionManager"),
        At<UISharedData>("", "UISharedData"),
        At<UIExpAnimation>("", "UIExpAnimation"),
        At<UICurrencyBarItem>("CurrencyBar", "UICurrencyBarItem"),
        At<UIButton>("CurrencyBar/CoinsItem/btPlus", "UIButton"),
        At<engine::render::SpriteRenderer>("CurrencyBar/CoinsItem/coin", "SpriteRenderer"),
        At<engine::render::SpriteRenderer>("CurrencyBar/DiamondsItem/GreenButtonSquare/Normal/diamond", "SpriteRenderer"),
        At<engine::render::SpriteRenderer>("CurrencyBar/FuelItem/FuelNormal/fuel", "SpriteRenderer"),
        At<UITextField>("CurrencyBar/FuelItem/FuelNormal/tfFuelTime", "UITextField"),
        At<UIHomeButton>("TopLeftObjects/btHome", "UIHomeButton"),
        At<UILevelBar>("TopLeftObjects/LevelBar", "UILevelBar"),
        At<UITextField>("TopLeftObjects/LevelBar/tfLevelValue", "UITextField"),
        At<UIButtonsBar>("ButtonsBar", "UIButtonsBar"),
        At<UIPageMarks>("PagesMarks", "UIPageMarks"),
        At<UIArrowButtons>("ArrowsButtons", "UIArrowButtons"),
        At<UIButton>("ArrowsButtons/ArrowLeftButton", "UIButton"),
        At<UIButton>("ArrowsButtons/ArrowRightButton", "UIButton"),
        At<UIIngamePage>("IngamePage", "UIIngamePage"),
        At<UIIngameRanks>("IngamePage/Ranks", "UIIngameRanks"),
    };
    for (const Placed& entry : table) {
        // An empty path stands for the root object itself. A missing object ends the test, since
        // the next line dereferences it, while a missing component is only noted and the remaining
        // rows are still checked.
        const engine::GameObject* object = entry.path.empty() ? &root->gameObject() : Find(entry.path);
        ASSERT_NE(object, nullptr) << entry.path;
        EXPECT_TRUE(entry.has(*object)) << entry.path << " has no " << entry.component;
    }
    ASSERT_NE(DurvantBackButtonManager::instance(), nullptr);
    EXPECT_TRUE(DurvantBackButtonManager::instance()->gameObject().activeInHierarchy());
    // The widgets reach the real root and transitions, not nothing.
    ASSERT_NE(UIRootLink::Installed(), nullptr);
    EXPECT_EQ(UIRootLink::Installed()->FormatTextNumber(12345), "12,345");
    // Written on the root and read back through the link, which shows that the link leads to this
    // same root.
    root->lastPageShown = "GaragePage";
    EXPECT_EQ(UIRootLink::Installed()->LastPageShown(), "GaragePage");
    ASSERT_NE(PageTransitionsLink::Installed(), nullptr);
    // The garage's camera draws the UI layers the buttons bar names.
    root->CreateUICamera();
    EXPECT_EQ(root->UICamera()->cullingMask, Find("ButtonsBar")->getComponent<UIButtonsBar>()->uiLayersGarage);
    // Two empty masks would also be equal, so the comparison above needs this one beside it.
    EXPECT_NE(root->UICamera()->cullingMask, 0u);
}

TEST_F(SharedUISceneTest, TheCurrencyBarShowsGroupedCoinsWithTheirIconAndLeavesTheRun) {
    PlayerPersistentData::Instance().SetCoins(1465);
    root->ShowCurrenciesItem(true);  // as the reward page and the start page show it
    EXPECT_EQ(TextOf("CurrencyBar/CoinsItem/ValueTextField"), "1,465");
    EXPECT_TRUE(Shown("CurrencyBar/CoinsItem/coin"));
    const engine::Transform& fuelBar = Find("CurrencyBar/FuelItem/FuelNormal/FuelBar")->transform();
    EXPECT_EQ(fuelBar.childCount(), DurvantDataLoader::Instance()->GetFuelVisibleInBar());
    for (const engine::Transform* unit : fuelBar.children()) EXPECT_TRUE(unit->gameObject().activeInHierarchy());
    // The top left objects and the reward bar are switched on before the run, so the checks below
    // see them being taken away and not merely absent from the start.
    ToBoosterShop();
    root->ShowTopLeftObjects(true, true);
    root->ShowRewardBar(true, true);
    RaceFromTheBoosterShop();
    for (const char* path : {"CurrencyBar", "TopLeftObjects/btHome", "TopLeftObjects/LevelBar", "ButtonsBar", "RewarBottomBar"})
        EXPECT_FALSE(Shown(path)) << path << " over the run";
}

// The fuel item counts down to the next unit and, in a freeze, the freeze's time left.
TEST_F(SharedUISceneTest, TheFuelItemShowsTheTimeToTheNextUnitAndTheFreezesTimeLeft) {
    // Seconds written "[h:]mm:ss".
    auto seconds = [](const std::string& text) {
        // Folds the fields from left to right in base 60: "1:02:03" gives 1, then 1 * 60 + 2 = 62,
        // then 62 * 60 + 3 = 3723. stoll stops at the colon, so the substring needn't be cut at
        // its end.
        long long total = 0;
        for (std::size_t at = 0; at < text.size(); at = text.find(':', at) + 1) {
            total = total * 60 + std::stoll(text.substr(at));
            // Needed to end the loop: after the last field find returns npos, and npos + 1 wraps
            // to 0, which would start again at the first field.
            if (text.find(':', at) == std::string::npos) break;
        }
        return total;
    };
    DurvantFuelManager& fuel = *DurvantFuelManager::Instance();
    // One unit below the maximum leaves a unit to wait for, so there is a countdown to read.
    fuel.SetFuel(fuel.MaxFuel() - 1);
    root->ShowCurrenciesItem(true);
    frames(1);
    const long long slot = std::chrono::duration_cast<std::chrono::seconds>(fuel.FillTime()).count();
    const long long toNextUnit = seconds(TextOf("CurrencyBar/FuelItem/FuelNormal/tfFuelTime"));
    EXPECT_LE(toNextUnit, slot);
    // The window of under five seconds allows for time passing before the text is read. With a
    // slot of 600 s, 596 to 600 would pass.
    EXPECT_GT(toNextUnit, slot - 5);

    fuel.StartFuelFreeze();
    root->ShowCurrenciesItem(true);
    frames(1);
    ASSERT_TRUE(Shown("CurrencyBar/FuelItem/FuelFreeze/tfFreezeTimer"));
    const long long freeze = std::chrono::duration_cast<std::chrono::seconds>(fuel.FreezeTime()).count();
    const long long freezeLeft = seconds(TextOf("CurrencyBar/FuelItem/FuelFreeze/tfFreezeTimer"));
    EXPECT_LE(freezeLeft, freeze);
    EXPECT_GT(freezeLeft, freeze - 5);
}

// The taps land at the height of the reward bar's buttons, so a bar left over from the shop that
// still took touches would swallow them and the car would stay in its lane.
TEST_F(SharedUISceneTest, TapsAtTheBottomOfTheScreenChangeLaneWhateverWasShownBefore) {
    ToBoosterShop();
    root->ShowRewardBar(true, true);  // its buttons sit about 48 px above the bottom edge
    RaceFromTheBoosterShop();
    const PlayerKinematics& car = *Gameplay().PlayerKinematics();
    const int lane = car.CurrentLane();
    Tap({240, 48});
    // Waits for the car to stand on the lane as well as for the new index, so the second tap
    // starts from a finished lane change. The starting lane must have another on its left.
    EXPECT_TRUE(StepUntil([&] { return car.CurrentLane() == lane - 1 && car.IsOnLane(); }, 120));
    Tap({720, 48});
    EXPECT_TRUE(StepUntil([&] { return car.CurrentLane() == lane && car.IsOnLane(); }, 120));
}

TEST_F(SharedUISceneTest, EscapePausesTheRunAsThePauseButtonDoes) {
    StartRace();
    PressEscape();
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Paused);
    EXPECT_TRUE(UI().IsPopupInStack("PausePopup"));
    EXPECT_TRUE(Shown("IngamePage/ButtonsBar/ResumeButton"));
    UIButton& resume = *Find("IngamePage/ButtonsBar/ResumeButton")->getComponent<UIButton>();
    // Fires the button's release event directly, with no touch, so this checks what resuming does
    // and not where the button lies.
    resume.onReleaseEvent.Invoke(&resume);
    frames(2);
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Racing);
    EXPECT_FALSE(UI().IsPopupInStack("PausePopup"));
}

TEST_F(SharedUISceneTest, TheRunsNumbersAreGrouped) {
    StartRace();
    UIIngamePage& page = *UIIngamePage::Instance();
    Gameplay().SetCoinsCollected(12345);
    frames(1);
    EXPECT_EQ(TextOf("IngamePage/Status/Coins"), "12,345");
    engine::send(page.gameObject(), "OnTimeSaved", 1500);
    frames(1);
    bool found = false;
    // Flyers are children of the page and are matched by the start of their name; inactive ones
    // are skipped, so only a flyer now in use can satisfy the check.
    for (const engine::Transform* child : page.transform().children())
        if (child->gameObject().name().starts_with("TimeSavedFlyer") && child->gameObject().activeSelf())
            found = found || child->find("Text")->gameObject().getComponent<UITextField>()->text == "Time saved: 1,500";
    EXPECT_TRUE(found);
}

// Each change of the run's coins swells the coin icon. A mission passed in the run shows its
// badge popping with sparks, then the mission panel slides out; the next run brings it back.
TEST_F(SharedUISceneTest, CoinsPulseTheIconAndAPassedMissionShowsItsBadgeAndThePanelLeaves) {
    StartRace();
    UIIngamePage& page = *UIIngamePage::Instance();
    engine::GameObject& icon = *Find("IngamePage/Status/CoinsIcon");
    const auto& pulse = *icon.getComponent<engine::render::Animation>();
    // Idle beforehand, so the animation seen playing below was started by the change of coins.
    EXPECT_FALSE(pulse.isPlaying());
    Gameplay().SetCoinsCollected(Gameplay().CoinsCollected() + 10);
    frames(6);
    EXPECT_TRUE(pulse.isPlaying());
    EXPECT_GT(icon.transform().localScale().x, 1.1f);
    frames(30);
    EXPECT_FLOAT_EQ(icon.transform().localScale().x, 1);

    engine::GameObject& panel = *Find("IngamePage/TopLeft/MissionStatus");
    // The badge lies below this panel and could not be active in the hierarchy while the panel is
    // hidden.
    panel.setActive(true);  // whatever mission the profile has
    const float home = panel.transform().localPosition().x;
    engine::send(page.gameObject(), "StartMissionPassedAnimation");
    frames(3);
    ASSERT_TRUE(Shown("IngamePage/TopLeft/MissionStatus/MissionPassed"));
    EXPECT_TRUE(Find("IngamePage/TopLeft/MissionStatus/MissionPassed")->getComponent<engine::render::Animation>()->isPlaying());
    const auto& sparks = *Find("IngamePage/TopLeft/MissionStatus/MissionPassed/Sparks")->getComponent<engine::render::ParticleSystem>();
    EXPECT_GT(sparks.particleCount(), 0);
    EXPECT_GT(sparks.sortingOrder, Find("IngamePage/TopLeft/MissionStatus/MissionPassed/bg")->getComponent<UINineSlice>()->sortingOrder)
        << "the sparks are drawn over the badge";
    frames(30);
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, home) << "the badge shows a while first";
    EXPECT_TRUE(StepUntil([&] { return panel.transform().localPosition().x < home - 0.9f; }, 120));
    // Lets the slide run on before the next run's entry, which must then put the panel back at
    // exactly its first position.
    frames(30);

    Gameplay().PlayerKinematics()->SetDistance(0);  // as a new run enters the page
    engine::send(page.gameObject(), "Signal_OnEnter");
    EXPECT_FLOAT_EQ(panel.transform().localPosition().x, home);
    EXPECT_FALSE(Shown("IngamePage/TopLeft/MissionStatus/MissionPassed"));
}

// The message flyer's fade reaches its text: near the end of its second it is nearly clear.
TEST_F(SharedUISceneTest, TheMessageFlyersTextFadesWithItsAnimation) {
    StartRace();
    UIFlyer* flyer = root->PlaySimpleFlyer("CHECKPOINT", {});
    ASSERT_NE(flyer, nullptr);
    const UITextField& text = *flyer->transform().find("Text")->gameObject().getComponent<UITextField>();
    frames(20);
    EXPECT_FLOAT_EQ(text.color.a, 1);
    frames(32);  // 0.87 s
    EXPECT_LT(text.color.a, 0.5f);
    // The colour must also reach the text mesh; a fade that stopped at the field's own colour
    // would fail here.
    EXPECT_FLOAT_EQ(text.TextMesh()->color().a, text.color.a);
}

// The garage's arrows show with its page and each tap moves the carousel's choice by one car.
TEST_F(SharedUISceneTest, TheGarageArrowsMoveTheChosenCarOneEachWay) {
    UI().GoToPage("GaragePage");
    ASSERT_TRUE(StepUntil([] { return UI().ActivePageName() == "GaragePage"; }, 200));
    frames(60);
    ASSERT_TRUE(Shown("ArrowsButtons/ArrowRightButton"));
    ASSERT_TRUE(Shown("ArrowsButtons/ArrowLeftButton"));
    const UIGaragePage* garage = engine::find<UIGaragePage>();
    ASSERT_NE(garage, nullptr);
    const int first = garage->SelectedPosition();
    // Offsets from the screen's centre (480, 320) in units of half its height, which gives pixel
    // (723.2, 313.6).
    Tap({480 + 0.76f * 320, 320 - 0.02f * 320});  // the right arrow, in pixels of the 960 x 640 screen
    // The choice wraps around: from position carsPerSet - 1 the right arrow leads to 0.
    EXPECT_EQ(garage->SelectedPosition(), (first + 1) % UIGaragePage::carsPerSet);
    // The left arrow, at pixel (524.8, 313.6), which is also right of the screen's centre.
    Tap({480 + 0.14f * 320, 320 - 0.02f * 320});
    EXPECT_EQ(garage->SelectedPosition(), first);
    UI().GoToPage("StartPage");
    ASSERT_TRUE(StepUntil([] { return UI().ActivePageName() == "StartPage"; }, 200));
    EXPECT_FALSE(Shown("ArrowsButtons"));
}

}  // namespace

namespace {

// The home button is the back key's receiver once the root registered it: from the garage it
// leads to the start page.
TEST_F(SharedUISceneTest, EscapeOnTheGarageTakesTheHomeButtonBackToTheStartPage) {
    UI().GoToPage("GaragePage");
    root->ShowTopLeftObjects(true, true);
    root->lastPageShown = "StartPage";
    frames(2);
    // Makes sure the garage is really the active page; otherwise the wait for the start page could
    // succeed without the key having done anything.
    ASSERT_EQ(UI().ActivePageName(), "GaragePage");
    PressEscape();
    EXPECT_TRUE(StepUntil([] { return UI().ActivePageName() == "StartPage"; }, 200));
}

}  // namespace
