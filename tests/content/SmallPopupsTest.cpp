#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EconomyPopupsWorld.h"
#include "game/ads/AdmobControl.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/popups/GamePlayManager.h"
#include "game/ui/popups/UILoadingPopup.h"
#include "game/ui/popups/UISkipMissionPopup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/services/NativeBridge.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/settings/SettingsStore.h"
#include "ui/framework/UITextField.h"

namespace {

using Tab = UICurrencyPopup::ShopPopupTypes;

class SmallPopups : public content_testing::EconomyPopups {
protected:
    void Open(std::string_view name) {
        DurvantUITransitionManager::Instance()->OpenPopup(name);
        ASSERT_EQ(FrontPopup(), name);
        ASSERT_TRUE(Settled());
    }
    // The device's back key on the front popup.
    void BackKey() {
        engine::send(UI().FrontPopup()->gameObject(), "OnBackButtonAction");
        frames(1);
    }
    bool Closed(std::string_view name) {
        return StepUntil([&] { return !UI().IsPopupInStack(name); }, 120);
    }
};

// The back key presses cancel when there is one, else OK; both close the notice.
TEST_F(SmallPopups, TheBackKeyOnANoticePressesCancelElseOk) {
    for (const char* name : {"SingleButtonPopup", "SinglePopup"}) {
        SCOPED_TRACE(name);
        Open(name);
        BackKey();
        EXPECT_TRUE(Closed(name));
        ASSERT_TRUE(Settled());
    }
}

// Exactly the price in diamonds buys the spins; too few leads to the diamonds tab of the shop.
TEST_F(SmallPopups, ExtraSpinsAreBoughtWithExactlyTheirPriceElseTheShopOpens) {
    const int spins = Profile().ExtraSpin();
    SetDiamonds(5);
    Open("NoMoreSpinsPopup");
    Press("UIManager/UI/NoMoreSpinsPopup/content/ExtraSpinButton");
    EXPECT_EQ(Profile().Diamonds(), 0);
    EXPECT_EQ(Profile().ExtraSpin(), spins + 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("diamonds", -1), 0);
    EXPECT_TRUE(Closed("NoMoreSpinsPopup"));
    ASSERT_TRUE(Settled());

    Open("NoMoreSpinsPopup");
    Press("UIManager/UI/NoMoreSpinsPopup/content/ExtraSpinButton");
    EXPECT_TRUE(StepUntil([] { return FrontPopup() == "CurrencyPopup"; }, 240));
    EXPECT_EQ(Popup<UICurrencyPopup>("CurrencyPopup").Tab(), Tab::Diamonds);
    EXPECT_EQ(Profile().ExtraSpin(), spins + 1);
}

// The icon turns by the game clock: 150 degrees a second, none while the clock is paused.
TEST_F(SmallPopups, TheLoadingIconTurnsWithTheGameClock) {
    UIRoot::Instance()->ShowLoadingPopup();
    auto& loading = Popup<UILoadingPopup>("LoadingPopup");
    frames(1);
    const float start = loading.Rotation();
    frames(60);
    EXPECT_NEAR(loading.Rotation() - start, 150, 3);
    Master().Pause();
    const float paused = loading.Rotation();
    frames(30);
    EXPECT_FLOAT_EQ(loading.Rotation(), paused);
    Master().Resume();
    UIRoot::Instance()->HideLoadingPopup();
    EXPECT_FALSE(UI().IsPopupInStack("LoadingPopup"));
}

// The gift is given once, also when the back key dismisses it; later the refill popup offers
// the video (nothing to show here: it stays open) or the fuel tab of the shop.
TEST_F(SmallPopups, TheFuelGiftIsGivenOnceAndTheRefillPopupLeadsToTheFuelTab) {
    ASSERT_TRUE(Profile().FirstTimeFuelFinished());
    const int fuel = Fuel().Fuel();
    Open("FuelGiftPopup");
    BackKey();
    BackKey();
    EXPECT_EQ(Fuel().Fuel(), fuel + 3);
    EXPECT_FALSE(Profile().FirstTimeFuelFinished());
    EXPECT_TRUE(Closed("FuelGiftPopup"));
    ASSERT_TRUE(Settled());

    Open("FuelRefillPopup");  // a watched free-fuel video gives a unit and closes the popup
    // The local ad service loads after a delay in real time, which a fast build's frames outrun.
    ASSERT_TRUE(StepUntil([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return AdmobControl::s_Instance()->IsReward();
    }, 600));
    const int fuelBefore = DurvantFuelManager::Instance()->Fuel();
    Press("UIManager/UI/FuelRefillPopup/content/VideoButton");
    EXPECT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 120));
    EXPECT_EQ(DurvantFuelManager::Instance()->Fuel(), fuelBefore + 1);
    ASSERT_TRUE(Settled());
    Open("FuelRefillPopup");
    Press("UIManager/UI/FuelRefillPopup/content/ShopButton");
    EXPECT_TRUE(StepUntil([] { return FrontPopup() == "CurrencyPopup"; }, 240));
    EXPECT_FALSE(UI().IsPopupInStack("FuelRefillPopup"));
    EXPECT_EQ(Popup<UICurrencyPopup>("CurrencyPopup").Tab(), Tab::Fuel);
}

// Step 1 suggests upgrading the car, not buying the skip, over a dimmed page.
TEST_F(SmallPopups, TheFirstSkipStepSuggestsUpgradingTheCar) {
    Open("SkipMissionPopup");
    auto& skip = Popup<UISkipMissionPopup>("SkipMissionPopup");
    engine::send(skip.gameObject(), "SetupPopup", UIRewardPage::SkipMissionOffer{1, -1});
    EXPECT_TRUE(skip.Step1Item->activeSelf());
    const auto text = [&](const char* path) {
        return skip.transform().find(path)->gameObject().getComponent<UITextField>()->text;
    };
    EXPECT_EQ(text("content/step1/OkButton/tfTextField"), "UPGRADE");
    EXPECT_NE(skip.description_step1->text.find("upgrade"), std::string::npos) << skip.description_step1->text;
    EXPECT_EQ(skip.description_step1->text.find("diamond"), std::string::npos) << skip.description_step1->text;
    const auto* dim = skip.transform().find("background/bg_black_gradient")->gameObject().getComponent<engine::render::Renderer>();
    ASSERT_NE(dim, nullptr) << "the page behind is dimmed";
    EXPECT_TRUE(dim->isActiveAndEnabled());
    // The panel hides what stands behind it, also the pictures of the result page's ladder: it is
    // drawn opaque (in front in depth) and they stand further back.
    const auto* panel = skip.transform().find("content/Panel")->gameObject().getComponent<engine::render::Renderer>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isTransparent());
    const engine::Transform* ladder = engine.findObject("UIManager/UI")->transform().find("RewardPage/CenterScreenAnchor/RankPanel");
    ASSERT_NE(ladder, nullptr);
    for (const auto* picture : ladder->gameObject().getComponentsInChildren<engine::render::SpriteRenderer>(true))
        EXPECT_GT(picture->transform().position().z, panel->transform().position().z) << picture->gameObject().name();
}

// Step 2 sells the location's mission for its price; the back key presses step 1's OK, which
// goes on from the result page.
TEST_F(SmallPopups, TheSkipOfferSellsTheMissionAndTheBackKeyGoesOn) {
    DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance();
    ASSERT_NE(missions, nullptr);
    auto* mission = missions->CurrentTierMission();
    ASSERT_NE(mission, nullptr);
    ASSERT_FALSE(mission->Done());
    Open("SkipMissionPopup");
    auto& skip = Popup<UISkipMissionPopup>("SkipMissionPopup");
    engine::send(skip.gameObject(), "SetupPopup", UIRewardPage::SkipMissionOffer{2, 7});
    EXPECT_FALSE(skip.Step1Item->activeSelf());
    EXPECT_TRUE(skip.Step2Item->activeSelf());
    EXPECT_EQ(skip.buttonText->text, "7");

    SetDiamonds(6);
    Press("UIManager/UI/SkipMissionPopup/content/step2/SkipButton");
    EXPECT_FALSE(mission->Done());
    EXPECT_EQ(Profile().Diamonds(), 6);
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "CurrencyPopup"; }, 240));
    ASSERT_TRUE(UI().PopPopup());
    ASSERT_EQ(FrontPopup(), "SkipMissionPopup");

    UIRewardPage::skipMissionCounter = 5;
    SetDiamonds(7);
    Press("UIManager/UI/SkipMissionPopup/content/step2/SkipButton");
    EXPECT_TRUE(mission->Done());
    EXPECT_EQ(Profile().Diamonds(), 0);
    EXPECT_EQ(UIRewardPage::skipMissionCounter, 0);
    EXPECT_TRUE(Closed("SkipMissionPopup"));
    ASSERT_TRUE(Settled());

    Open("SkipMissionPopup");
    engine::send(skip.gameObject(), "SetupPopup", UIRewardPage::SkipMissionOffer{2, 7});
    BackKey();  // step 1's button is there, though hidden
    EXPECT_TRUE(Closed("SkipMissionPopup"));
}

// Records the native calls, so that the store page can be seen to open.
class RecordingBridge : public engine::services::NativeBridge {
public:
    engine::services::NativeCallResult call(std::string_view className, std::string_view method,
                                            const std::vector<engine::services::NativeValue>& arguments) override {
        std::string line = std::string(className) + "." + std::string(method);
        if (!arguments.empty())
            if (const auto* text = std::get_if<std::string>(&arguments.front())) line += " " + *text;
        calls.push_back(line);
        return {};
    }
    void poll() override {}
    std::vector<std::string> calls;
};

// From the second start on, every third result page asks; cancel asks again, rate never.
TEST_F(SmallPopups, TheRatePromptAsksEveryThirdResultPageFromTheSecondStartUntilRated) {
    GamePlayManager* rate = engine.find<GamePlayManager>();
    ASSERT_NE(rate, nullptr);
    engine::GameObject& prompt = *rate->popupRate;
    engine::SettingsStore& settings = engine::settings();
    EXPECT_EQ(settings.getInt(GamePlayManager::kStartsKey, 0), 1);  // this start
    for (int page = 0; page < 6; ++page) rate->ShowRate();
    EXPECT_FALSE(prompt.activeSelf());

    settings.setInt(GamePlayManager::kStartsKey, 2);
    std::vector<bool> shown;
    for (int page = 0; page < 6; ++page) {
        rate->ShowRate();
        shown.push_back(prompt.activeSelf());
        if (prompt.activeSelf()) Press("UIManager/UI/RatePopup/content/CancelButton");
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));

    auto bridge = std::make_unique<RecordingBridge>();
    RecordingBridge& calls = *bridge;
    engine::services::installNativeBridge(std::move(bridge));
    for (int page = 0; page < 3; ++page) rate->ShowRate();
    ASSERT_TRUE(prompt.activeSelf());
    for (const auto& [path, key] : {std::pair{"content/popupTitle", "rate_title"}, {"content/popupTextField", "rate_text"},
                                    {"content/OkButton/TextField", "rate_button"},
                                    {"content/CancelButton/TextField", "later"}}) {
        EXPECT_NE(SharedUI::Translate(key), key);
        EXPECT_EQ(Text(prompt, path), SharedUI::Translate(key)) << path;
    }
    Press("UIManager/UI/RatePopup/content/OkButton");
    EXPECT_FALSE(prompt.activeSelf());
    EXPECT_EQ(settings.getInt(GamePlayManager::kRatedKey, 0), 1);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"com.tavrix.Utils.openURL market://details?id=com.durvant.racer"}));
    engine::services::installNativeBridge(nullptr);
    for (int page = 0; page < 6; ++page) rate->ShowRate();
    EXPECT_FALSE(prompt.activeSelf());
}

}  // namespace
