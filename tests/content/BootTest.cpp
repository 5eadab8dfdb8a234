#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/QxSocialApiManager.h"
#include "platform/services/SocialNetwork.h"
#include "TempDir.h"
#include "content/boot/BootAdsReceivers.h"
#include "content/boot/BootScenes.h"
#include "data/DurvantSessionsManager.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantLevelLoader.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/NeverendingPlayer.h"
#include "game/vehicle/PlayerGameData.h"
#include "game/vehicle/PlayerKinematics.h"
#include "game/startup/UIPreloader.h"
#include "game/ui/pages/UIStartPage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Animation.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"

namespace {

// Beside the run controller: notes the loading bar and the page each "LoadNewLevel" finds.
class LoadNewLevelProbe : public engine::Component {
public:
    static void describe(auto& c) { c.message("LoadNewLevel", &LoadNewLevelProbe::LoadNewLevel); }
    int received = 0;
    float progressBefore = -1;

private:
    void LoadNewLevel(bool) {
        ++received;
        if (auto* preloader = engine::find<UIPreloader>()) progressBefore = preloader->Progress();
    }
};

// The program's start: the boot scene, stepped at 1/60 s.
class BootTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::setPersistentDataPath(data.path());
        engine::installSettings(nullptr);
        RegisterBootScenes();
        // Right after a scene is built, before anything in it starts.
        listener_ = engine.addSceneLoadedListener([this](engine::Scene& scene) {
            if (scene.name() != kMainScene) return;
            probe = &engine.findWithTag("GameplayManagers")->addComponent<LoadNewLevelProbe>();
            if (holdSession) DurvantSessionsManager::Instance()->onSessionBegin.RemoveAllTargets();
        });
        ASSERT_TRUE(engine.loadSceneNow(kBootScene));
        preloader = engine.find<UIPreloader>();
        ASSERT_NE(preloader, nullptr);
    }
    void TearDown() override {
        engine.removeSceneLoadedListener(listener_);
        engine::installSettings(nullptr);
    }

    static std::string ActivePage() {
        UIManager* ui = UIManager::Instance();
        return ui ? ui->ActivePageName() : std::string();
    }
    template <class Condition>
    bool StepUntil(Condition condition, int limit = 300) {
        for (int i = 0; i < limit && !condition(); ++i) frames(1);
        return condition();
    }
    bool Boot() { return StepUntil([] { return ActivePage() == "StartPage"; }); }

    // Europe's Play on the start page, pressed and released once the first level is in; a new
    // profile's first run begins on the in-run page.
    void PressPlay() {
        frames(2);
        engine::GameObject* play = engine.findObject(UIStartPage::CardPlayPath(0));
        ASSERT_NE(play, nullptr);
        auto* button = play->getComponent<UIButton>();
        button->onReleaseEvent.Invoke(button);
        StepUntil([] { return ActivePage() == "IngamePage"; }, 600);
    }
    DurvantGameplay& Gameplay() const { return *engine.findWithTag("GameplayManagers")->getComponent<DurvantGameplay>(); }

    testing_support::TempDir data;
    engine::PhysicsWorld physics{engine};
    UIPreloader* preloader = nullptr;
    LoadNewLevelProbe* probe = nullptr;
    bool holdSession = false;
    int listener_ = 0;
};

TEST_F(BootTest, BootsThroughTheScenesToTheStartPage) {
    testing_support::LogCapture log;
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(preloader->Finished());
    EXPECT_TRUE(log.contains("***** SCENE LOADED!!!! "));
    // The loading screen started the online logins: a guest login, which no back end answers
    // yet, and the social network's initialisation.
    EXPECT_TRUE(log.contains("the guest login gets no answer"));
    EXPECT_FALSE(QxSocialApiManager::Instance()->IsLoggedIn());
    EXPECT_TRUE(engine::services::socialNetwork().isInitialized() || DurvantFacebookManager::Instance()->IsInitInProgress());
    EXPECT_NE(engine.findScene("scene"), nullptr);
    EXPECT_NE(engine.findScene("scene_eu"), nullptr);
    EXPECT_EQ(engine.findScene("boot"), nullptr);
    EXPECT_EQ(engine.findWithTag("GameplayManagers")->getComponent<DurvantLevelLoader>()->EnvPostfixLoaded(), "eu");
    EXPECT_EQ(probe->received, 1);
    EXPECT_FALSE(preloader->loader->gameObject().activeSelf());  // the loading screen steps aside
    // The managers hang under the level root, so its broadcasts reach them.
    EXPECT_NE(engine.findObject("Level/ManagersRoot/DurvantSessionsManager"), nullptr);
    // The advertising managers had the configuration's values from its first read.
    const auto* ads = engine.find<BootAdsReceivers>();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->Interstitials().ParamsParsingIsFinished());
    EXPECT_EQ(ads->CoinsService().FreeCoinsReward(), 100);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(BootTest, TheLoadingBarIsHalfWhenTheMainSceneIsInAndFullOnceTheLevelIsHandedOver) {
    std::vector<float> beforeMainScene;
    while (!engine.findScene("scene") && beforeMainScene.size() < 100) {
        beforeMainScene.push_back(preloader->Progress());
        frames(1);
    }
    ASSERT_NE(engine.findScene("scene"), nullptr);
    for (float progress : beforeMainScene) EXPECT_LT(progress, 0.5f);
    EXPECT_GT(beforeMainScene.back(), 0.f);  // it moved with the load
    EXPECT_FLOAT_EQ(preloader->Progress(), 0.5f);

    ASSERT_TRUE(StepUntil([&] { return probe && probe->received > 0; }));
    EXPECT_GE(probe->progressBefore, 0.5f);
    EXPECT_LT(probe->progressBefore, 1.f);
    EXPECT_FLOAT_EQ(preloader->Progress(), 1.f);
}

TEST_F(BootTest, ASessionBegunBeforeTheEnvironmentOpensTheStartPageInTheStepOfTheHandOver) {
    ASSERT_TRUE(StepUntil([&] { return engine.findScene("scene") != nullptr; }));
    ASSERT_TRUE(DurvantSessionsManager::Instance()->SessionHasBegun());
    EXPECT_EQ(engine.findScene("scene_eu"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return probe && probe->received > 0; }));
    EXPECT_EQ(ActivePage(), "StartPage");
}

TEST_F(BootTest, TheStartPageWaitsForTheSession) {
    holdSession = true;
    ASSERT_TRUE(StepUntil([&] { return probe && probe->received > 0; }));
    frames(30);
    EXPECT_EQ(ActivePage(), "");
    EXPECT_FALSE(preloader->Finished());
    engine::send(preloader->gameObject(), "PreloaderSessionBegin");
    frames(1);
    EXPECT_EQ(ActivePage(), "StartPage");
}

TEST_F(BootTest, ANewPlayersPlayStartsTheTutorialInEurope) {
    ASSERT_TRUE(Boot());
    PressPlay();
    EXPECT_EQ(ActivePage(), "IngamePage");
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Racing);
    auto* tutorial = DurvantTutorialManager::Instance();
    ASSERT_TRUE(tutorial->TutorialActive());
    EXPECT_EQ(tutorial->CurrentTutorial(), DurvantTutorialManager::TutorialType::FreeDrive);
    for (auto tap : {DurvantTutorialManager::TutorialActions::TapLeft, DurvantTutorialManager::TutorialActions::TapRight})
        for (int i = 0; i < 4; ++i) tutorial->OnInputProcessed(tap);
    EXPECT_EQ(UIManager::Instance()->FrontPopup()->gameObject().name(), "TutorialPopup");
    EXPECT_FALSE(Gameplay().Gameplaystarted());
}

TEST_F(BootTest, PlayAfterTheTutorialStartsARace) {
    EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
    ASSERT_TRUE(Boot());
    PressPlay();
    EXPECT_EQ(ActivePage(), "IngamePage");
    EXPECT_TRUE(StepUntil([&] { return Gameplay().Gameplaystarted(); }, 400));
}

// The race's car is the content's default car on Europe's road: its track follower gives it the
// road piece under it and it drives at its speed target.
TEST_F(BootTest, TheRacesCarDrivesEuropesRoad) {
    EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
    ASSERT_TRUE(Boot());
    PressPlay();
    ASSERT_TRUE(StepUntil([&] { return Gameplay().Gameplaystarted(); }, 400));
    frames(120);
    const PlayerKinematics* car = Gameplay().PlayerKinematics();
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->getComponent<PlayerGameData>(), nullptr);
    EXPECT_NE(car->getComponent<NeverendingPlayer>()->lastToken, nullptr);
    // Europe's first car takes over the speed of the start page's car it replaced: it reaches its
    // own target from below, and above it coasts (up to 10 m/s above) until it slows.
    const float target = car->CurrentSpeed() * PlayerKinematics::ToMetersPerSecs;
    EXPECT_TRUE(StepUntil([car, target] { return car->Speed() > target - 0.5f; }, 600));
    EXPECT_LT(car->Speed(), target + 10.5f);
    EXPECT_GT(car->Distance(), 10);
}

// A special vehicle taken on the road drives on along the road: the track follows its follower.
TEST_F(BootTest, ASpecialVehicleDrivesOnAlongTheRoad) {
    EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
    ASSERT_TRUE(Boot());
    PressPlay();
    ASSERT_TRUE(StepUntil([&] { return Gameplay().Gameplaystarted(); }, 400));
    frames(60);
    PlayerKinematics* car = Gameplay().PlayerKinematics();
    car->SetTransformInto(TrasformType::Bigfoot);
    engine::send(Gameplay().gameObject(), "OnChangeCarEvent", car->transform().position());
    frames(120);
    const PlayerKinematics* bigfoot = Gameplay().PlayerKinematics();
    ASSERT_EQ(bigfoot->carId, CarId::Bigfoot);
    EXPECT_NE(bigfoot->getComponent<NeverendingPlayer>()->lastToken, nullptr);
    EXPECT_NEAR(bigfoot->Speed(), bigfoot->CurrentSpeed() * PlayerKinematics::ToMetersPerSecs, 0.5f);
}

// Application pause and resume, by page and popup.
class BootPauseTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        ASSERT_TRUE(Boot());
        // The social network's start-up shows its loading popup on the start page for a moment.
        ASSERT_TRUE(StepUntil([] { return !UIManager::Instance()->IsPopupInStack("LoadingPopup"); }, 600));
    }
    UIManager& UI() const { return *UIManager::Instance(); }
    PlayerPersistentData& Profile() const { return PlayerPersistentData::Instance(); }
    std::string FrontPopup() const { return UI().FrontPopup() ? UI().FrontPopup()->gameObject().name() : ""; }
};

TEST_F(BootPauseTest, PausingInARunPausesItBehindThePausePopupOnce) {
    PressPlay();
    ASSERT_EQ(ActivePage(), "IngamePage");
    engine.applicationPause(true);
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Paused);
    EXPECT_EQ(FrontPopup(), "PausePopup");
    EXPECT_EQ(UI().PopupsInStack(), 1);
    engine.applicationPause(false);
    // Again while the pause popup shows: only the profile is saved.
    Gameplay().ChangeState(GameplayStates::Racing);
    engine.applicationPause(true);
    EXPECT_EQ(Gameplay().GameState(), GameplayStates::Racing);
    EXPECT_EQ(UI().PopupsInStack(), 1);
}

TEST_F(BootPauseTest, PausingOutsideARunOnlySavesTheProfile) {
    const GameplayStates before = Gameplay().GameState();
    Profile().SetCoins(1234);
    engine.applicationPause(true);
    EXPECT_EQ(Gameplay().GameState(), before);
    EXPECT_EQ(UI().PopupsInStack(), 0);
    Profile().SetCoins(5);
    engine.applicationPause(false);  // the resume reloads what the pause saved
    EXPECT_FLOAT_EQ(Profile().Coins(), 1234);
}

TEST_F(BootPauseTest, PausingInARunWithAnotherPopupInFrontOnlySavesTheProfile) {
    PressPlay();
    auto& other = engine::createObject("OtherPopup", &engine.findObject("UI")->transform());
    other.addComponent<UIPopup>().pausesGame = false;
    UI().PushPopup("OtherPopup", false);
    const GameplayStates before = Gameplay().GameState();
    Profile().SetCoins(77);
    engine.applicationPause(true);
    EXPECT_EQ(Gameplay().GameState(), before);
    EXPECT_EQ(FrontPopup(), "OtherPopup");
    Profile().SetCoins(1);
    engine.applicationPause(false);
    EXPECT_FLOAT_EQ(Profile().Coins(), 77);
}

}  // namespace
