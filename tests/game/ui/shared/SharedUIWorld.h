/*
 * Builds a small live scene for shared-UI tests in which the real data loader, profile, UI manager
 * and UI root run while their links to the rest of the game are answered by recording fakes. SetUp
 * installs the fakes and creates the scene objects, and the builder helpers then hang pages,
 * popups, texts and buttons below the "UI" object. What a widget does shows up in two places:
 * messages sent by name pass through Recorder into the global `heard` list, while link calls end
 * in the fakes' public fields. Tests also set those fields beforehand to steer the answers.
 * TearDown drops the link handles while the fakes are still alive.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "TempDir.h"
#include "core/StringUtils.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "data/EconomyRecords.h"
#include "data/PlayerPersistentData.h"
#include "data/ProgressionLink.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/PageTransitionsLink.h"
#include "game/ui/shared/PagesLink.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/SocialUILink.h"
#include "game/ui/shared/UILevelBar.h"
#include "game/ui/shared/UIRootLink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/LayerMask.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Font.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace shared_ui_test {

// Every message the widgets send to pages, popups and the sounds, noted as "Object.Message".
inline std::vector<std::string> heard;

// Stands in for many kinds of receiver at once; the owning object's name tells them apart. The
// back button message sent to an object called "ShopPage" is noted as
// "ShopPage.OnBackButtonAction", so two objects with the same name can't be distinguished.
class Recorder : public engine::Component {
public:
    // Ties the message names to the private handlers. A new message needs both a handler and an
    // entry here, or it leaves no trace in `heard`.
    static void describe(auto& c) {
        c.message("OnBackButtonAction", &Recorder::OnBackButtonAction);
        c.message("OnExitWheelPopup", &Recorder::OnExitWheelPopup);
        c.message("OnExitCurrencyPopup", &Recorder::OnExitCurrencyPopup);
        c.message("Initialize", &Recorder::Initialize);
        c.message("ResetEnvironment", &Recorder::ResetEnvironment);
        c.message("StartMissionPassedAnimation", &Recorder::StartMissionPassedAnimation);
        c.message("AnimationsEnded", &Recorder::AnimationsEnded);
        c.message("ResetRewardDiamond", &Recorder::ResetRewardDiamond);
        c.message("StartNewRecordAnimation", &Recorder::StartNewRecordAnimation);
        c.message("SetText", &Recorder::SetText);
        c.message("InitRankScroller", &Recorder::InitRankScroller);
        c.message("OnMoveSelectedCarLeft", &Recorder::OnMoveSelectedCarLeft);
        c.message("OnLeftArrowReleased", &Recorder::OnLeftArrowReleased);
        c.message("ResetAnimationsCounter", &Recorder::ResetAnimationsCounter);
        c.message("PlayGeneralInterfaceSound", &Recorder::PlayGeneralInterfaceSound);
        c.message("CounterCoin", &Recorder::CounterCoin);
        c.message("CounterStar", &Recorder::CounterStar);
    }
    // The arguments of Initialize in order of arrival. The entry in `heard` carries just the
    // message name, so the chosen tab has to be checked here.
    std::vector<ShopPopupTypes> tabs;

private:
    // The name is read when the message arrives, so renaming an object changes its later entries
    // and leaves the earlier ones as they were.
    void note(std::string_view message) { heard.push_back(gameObject().name() + "." + std::string(message)); }
    void OnBackButtonAction() { note("OnBackButtonAction"); }
    void OnExitWheelPopup() { note("OnExitWheelPopup"); }
    void OnExitCurrencyPopup() { note("OnExitCurrencyPopup"); }
    void Initialize(ShopPopupTypes tab) {
        tabs.push_back(tab);
        note("Initialize");
    }
    void ResetEnvironment() { note("ResetEnvironment"); }
    void StartMissionPassedAnimation() { note("StartMissionPassedAnimation"); }
    void AnimationsEnded() { note("AnimationsEnded"); }
    void ResetRewardDiamond() { note("ResetRewardDiamond"); }
    void StartNewRecordAnimation() { note("StartNewRecordAnimation"); }
    // The argument becomes part of the entry: the text "12" sent to an object "Label" is noted as
    // "Label.SetText(12)".
    void SetText(std::string text) { note("SetText(" + text + ")"); }
    // The flag is dropped, so a test can tell that the message came but not with which value.
    void InitRankScroller(bool) { note("InitRankScroller"); }
    void OnMoveSelectedCarLeft() { note("OnMoveSelectedCarLeft"); }
    void OnLeftArrowReleased() { note("OnLeftArrowReleased"); }
    void ResetAnimationsCounter() { note("ResetAnimationsCounter"); }
    // Noted under the short name "Click" whatever sound type was asked for; on the "Sounds" object
    // the entry reads "Sounds.Click".
    void PlayGeneralInterfaceSound(DurvantInterfaceSounds::InterfaceSoundsType) { note("Click"); }
    void CounterCoin() { note("CounterCoin"); }
    void CounterStar() { note("CounterStar"); }
};

// Compares whole entries, so the object name is needed: "Sounds.Click" can match, while "Click"
// alone gives 0.
inline int countHeard(std::string_view entry) {
    return static_cast<int>(std::count(heard.begin(), heard.end(), entry));
}

// The UI root's page names and requests; its animated experience reaches the level bar.
class FakeRoot : public UIRootLink {
public:
    std::string LastPageShown() const override { return lastPageShown; }
    void SetLastPageShown(std::string_view page) override { lastPageShown = page; }
    void SetLastPageVisited(std::string_view page) override { lastPageVisited = page; }
    std::string LastPageBeforePopup() const override { return lastPageBeforePopup; }
    void SetLastPageBeforePopup(std::string_view page) override { lastPageBeforePopup = page; }
    // Uses the game's own formatter with a comma, so expected texts in tests need the same
    // separators.
    std::string FormatTextNumber(int number) const override {
        return QRT::Core::StringUtils::FormatGroupSeparator(number, ",");
    }
    // The multiplier is applied to the gain before the bar sees it: a gain of 50 with a multiplier
    // of 2 arrives as 100. Until a test sets `levelBar`, the call does nothing.
    void UpdateExperienceBarAnimated(float delay, int gained, float speed) override {
        if (levelBar) levelBar->UpdateExperienceBarAnimated(delay, gained * multiplier, speed);
    }
    void UpdateAvatarPicture() override { ++avatarUpdates; }
    void SetupWheelButtonBounce(engine::GameObject&) override { ++bounceSetUps; }
    // Keeps the callback without running it, so the test decides when the login ends and with
    // which result. A second request replaces the first callback, and calling `loginCallback`
    // before a request throws, as the function is still empty.
    void ShowFBLoginSequence(std::function<void(bool)> callback) override { loginCallback = std::move(callback); }
    void HideLoadingPopup() override { ++loadingHidden; }
    void ShowDailyBonusPopup() override { ++dailyBonusAsked; }
    void OpenHelpPopup() override { ++helpOpened; }

    // The page before the popup starts out different from the other two, so a widget that reads
    // the wrong one of them shows a different name.
    std::string lastPageShown = "StartPage", lastPageVisited = "StartPage", lastPageBeforePopup = "GaragePage";
    // Not owned. A test points it at a bar in its scene and has to keep that bar alive while
    // experience updates can arrive.
    UILevelBar* levelBar = nullptr;
    int multiplier = 1;
    int avatarUpdates = 0, bounceSetUps = 0, loadingHidden = 0, dailyBonusAsked = 0, helpOpened = 0;
    std::function<void(bool)> loginCallback;
};

// The transition protocol as a list of calls; exit animations last while `animations` is above 0.
class FakeTransitions : public PageTransitionsLink {
public:
    // The arrow points from the page being left to the next one: moving from A to B is noted as
    // "exit A>B".
    void OnPageExiting(std::string_view current, std::string_view next) override {
        calls.push_back("exit " + std::string(current) + ">" + std::string(next));
    }
    // The new page comes first here, the reverse of OnPageExiting, so the same move reads "changed
    // B<A".
    void OnPageChanged(std::string_view next, std::string_view old) override {
        calls.push_back("changed " + std::string(next) + "<" + std::string(old));
    }
    bool ButtonsCantWork() const override { return buttonsCantWork; }
    bool IsInTransition() const override { return inTransition; }
    // Besides noting the call it pushes the popup on the real UI manager, so FrontPopup can be
    // checked afterwards. Without a manager the call is just noted. The two blocking flags are not
    // consulted here.
    void OpenPopup(std::string_view popup) override {
        calls.push_back("open " + std::string(popup));
        if (UIManager* ui = UIManager::Instance()) ui->PushPopup(popup, true);
    }
    int ActiveAnimationsCounter() const override { return animations; }

    std::vector<std::string> calls;
    bool buttonsCantWork = false, inTransition = false;
    int animations = 0;
};

// Answers come straight from independent fields. Setting `freezeSeconds` does not turn `freeze`
// on, so a test has to set both to describe an active freeze.
class FakeProgression : public ProgressionUILink {
public:
    int Fuel() const override { return fuel; }
    bool IsFuelFreezeActive() const override { return freeze; }
    double FuelFreezeSecondsLeft() const override { return freezeSeconds; }
    float RemainingFuelTimerNextSlot() const override { return nextUnitSeconds; }
    std::vector<DriverMission> ActiveMissions() const override { return missions; }
    std::optional<DriverMission> CurrentTierMission() const override { return current; }
    // Only the id is kept. The mission stays in `missions` and `current` until the test itself
    // changes them.
    void SetRewardTaken(const DriverMission& mission) override { rewarded.push_back(mission.id); }
    void EvaluateMissionPassed(const DriverMission& mission) override { evaluated.push_back(mission.id); }
    bool NewsBadgesActive() const override { return news; }
    // Changes a later answer as well: NewsBadgesActive returns false from here on until the test
    // sets `news` again.
    void ClearMissionNews() override { news = false; }
    void OnSwapAnimationFinished() override { ++swapsFinished; }

    int fuel = 0;
    bool freeze = false;
    double freezeSeconds = 0;
    float nextUnitSeconds = 0;
    std::vector<DriverMission> missions;
    std::optional<DriverMission> current;
    std::vector<std::string> rewarded, evaluated;
    bool news = false;
    int swapsFinished = 0;
};

class FakeSocial : public SocialUILink {
public:
    // Returns with the login still pending; the test ends it by calling `success` or `failure`.
    // The third callback is discarded.
    void Login(std::function<void()> onSuccess, std::function<void()> onFailure, std::function<void()>) override {
        success = std::move(onSuccess);
        failure = std::move(onFailure);
    }
    std::string Token() const override { return "token"; }
    // Keeps the token it was given, so a widget that passes on the result of Token() leaves the
    // entry "token".
    void LoginWithFacebook(const std::string& token) override { backEndLogins.push_back(token); }
    void StopAnyRequest() override { ++requestsStopped; }
    void ScaleAvatarSpriteRenderer(engine::render::SpriteRenderer&) override { ++avatarsScaled; }
    engine::render::Sprite GetPicture() const override { return {}; }
    int PendingNotifications() const override { return pending; }

    std::function<void()> success, failure;
    std::vector<std::string> backEndLogins;
    int requestsStopped = 0, avatarsScaled = 0, pending = 0;
};

class FakePages : public PagesLink {
public:
    int GarageCurrentSetIndex() const override { return garageSet; }
    bool RewardPageFirstStep() const override { return rewardFirstStep; }
    std::string IngameMissionProgressText() const override { return missionProgress; }
    bool WheelIsSpinning() const override { return spinning; }
    bool FriendsListStillLoading() const override { return friendsLoading; }
    void ClearNotEnoughCoinsFlag() override { ++notEnoughCoinsCleared; }
    // Names the placeholder rather than its position: 3 fireworks at an object "Spot" are noted as
    // "Spot x3".
    void StartFireworksEffect(int count, engine::Transform& placeholder) override {
        fireworks.push_back(placeholder.gameObject().name() + " x" + std::to_string(count));
    }

    int garageSet = 0;
    bool rewardFirstStep = false, spinning = false, friendsLoading = false;
    std::string missionProgress;
    int notEnoughCoinsCleared = 0;
    std::vector<std::string> fireworks;
};

class FakeAchievements : public ProgressionLink {
public:
    void OnSpecialVehicleBought(int) override {}
    void AddMissionSpecialVehicleConstrain(CarId) override {}
    void AddMissionTierConstrain(int) override {}
    // Keeps type and value together in order of arrival; the other calls of this fake leave no
    // record, and its prices are 0.
    void AchievementEvent(AchievementType type, float value) override { events.emplace_back(type, value); }
    int GetSpecialVehicleUpgradePrice(CarId, int) const override { return 0; }
    int GetDiamondsForLevelUp(int) const override { return 0; }
    std::vector<std::pair<AchievementType, float>> events;
};

// The manager takes this as a bit mask and Button puts its objects on the same layer. Both must
// use the one constant, or the test buttons fall outside the manager's mask.
constexpr int kUILayer = 5;

// The data loader with the shipped documents, the clocks, a loaded profile, the UI manager with the
// UI root object "UI" below it, the sounds object and every link installed with a fake.
class SharedUITest : public testing_support::EngineTest {
protected:
    // The shipped documents, or a test's edit of them.
    virtual std::string Configuration() const { return *engine::readTextAsset("config.xml"); }
    // Asked for again whenever a loader is built, whereas SetUp asks for Configuration once. Both
    // are called from SetUp rather than a constructor, so a derived fixture's override takes
    // effect.
    virtual std::string Localization() const { return *engine::readTextAsset("translations.xml"); }

    void SetUp() override {
        // The list is global and outlives the fixture, so entries of an earlier test would
        // otherwise be counted in this one.
        heard.clear();
        // Has to come before the profile loads, so that it works in this test's own directory.
        engine::setPersistentDataPath(data.path());
        engine::installSettings(nullptr);
        hooks.push_back(SocialUILink::Install(social));
        hooks.push_back(PagesLink::Install(pages));
        hooks.push_back(ProgressionLink::Install(achievements));

        ReplaceConfiguration(Configuration());
        profile.Load();

        time = &engine.createObject("Time").addComponent<TimeManager>();
        auto& managerObject = engine.createObject("UIManager");
        ui = &managerObject.addComponent<UIManager>();
        // Turns the layer number into a mask: layer 5 becomes the bit with value 32.
        ui->uiLayers = engine::layerBit(kUILayer);
        uiObject = &engine.createObject("UI", &managerObject.transform());
        uiRoot = &uiObject->addComponent<UIRoot>();
        shared = &uiObject->addComponent<UISharedData>();
        // Over the UI root's own links: the newest installation is the one the widgets see.
        hooks.push_back(UIRootLink::Install(root));
        hooks.push_back(PageTransitionsLink::Install(transitions));
        hooks.push_back(ProgressionUILink::Install(progression));

        auto& sounds = engine.createObject("Sounds");
        // Tagged as well as named, with a Recorder in place of the real sounds component, so
        // interface sounds become entries in `heard`.
        sounds.setTag("Sounds");
        sounds.addComponent<Recorder>();
        // Lets the new objects go through one frame before the test body starts.
        frames(1);
    }

    void TearDown() override {
        // Done here and not left to the destructors, so the links are gone before the rest of the
        // fixture is taken apart.
        hooks.clear();
        engine::installSettings(nullptr);
    }

    // A new data loader with this configuration in place of the one before.
    void ReplaceConfiguration(std::string configuration) {
        // Destroyed at once: a destruction put off to the end of the frame would leave two loaders
        // alive while the new one wakes.
        if (loader) engine.destroyImmediate(loader->gameObject());
        auto& loaderObject = engine.createObject("DataLoader");
        // Kept inactive while both documents are assigned, because the loader would otherwise wake
        // before it has them.
        loaderObject.setActive(false);
        loader = &loaderObject.addComponent<DurvantDataLoader>();
        loader->configuration = std::move(configuration);
        loader->localization = Localization();
        loaderObject.setActive(true);
        // A failure leaves only this function; the caller carries on, so the failure may be
        // followed by others.
        ASSERT_EQ(DurvantDataLoader::Instance(), loader);
    }
    engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
        // Without a parent the object goes below "UI", which is where pages and popups belong.
        return engine.createObject(name, &(parent ? *parent : *uiObject).transform());
    }
    UIPage& Page(const std::string& name) {
        auto& object = Object(name);
        // Sits on the same object as the page, so messages sent to the page are noted under the
        // page's name.
        object.addComponent<Recorder>();
        return object.addComponent<UIPage>();
    }
    UIPopup& Popup(const std::string& name) {
        auto& object = Object(name);
        object.addComponent<Recorder>();
        return object.addComponent<UIPopup>();
    }
    UITextField& Text(const std::string& name, engine::GameObject& parent) {
        auto& field = Object(name, &parent).addComponent<UITextField>();
        field.font = engine::render::defaultFont();
        return field;
    }
    UIButton& Button(const std::string& name, engine::GameObject& parent) {
        auto& object = Object(name, &parent);
        // Must match the manager's mask; the hit box gives the button an area for touches. Both
        // are in place before the button component is added.
        object.setLayer(kUILayer);
        object.addComponent<engine::HitBox2D>(engine::Vec2{0.2f, 0.2f});
        return object.addComponent<UIButton>();
    }
    // Hides the object while `build` adds its components, so they wake together when it is shown.
    template <class Build>
    engine::GameObject& Built(engine::GameObject& object, Build&& build) {
        // The object ends up active even if it was inactive before. An inactive parent would still
        // keep its components from waking.
        object.setActive(false);
        build(object);
        object.setActive(true);
        return object;
    }
    std::string FrontPopup() const {
        const UIPopup* front = ui->FrontPopup();
        // An empty name stands for no popup, so tests can compare the result without a null check.
        return front ? front->gameObject().name() : std::string();
    }
    // Empties the list while handing it over, so successive calls return just what came in
    // between. Recorder's `tabs` are left alone.
    std::vector<std::string> TakeHeard() { return std::exchange(heard, {}); }
    std::string Translated(std::string_view key) const { return loader->GetLocaleString(key); }

    // Declared before the profile and therefore destroyed after it.
    testing_support::TempDir data;
    PlayerPersistentData profile;
    FakeRoot root;
    FakeTransitions transitions;
    FakeProgression progression;
    FakeSocial social;
    FakePages pages;
    FakeAchievements achievements;
    // Declared after the fakes, so even without TearDown the handles would go before the objects
    // they refer to.
    std::vector<QRT::Core::HookHandle> hooks;
    // Points at the current loader and changes with ReplaceConfiguration, so a copy taken earlier
    // is left dangling.
    DurvantDataLoader* loader = nullptr;
    TimeManager* time = nullptr;
    UIManager* ui = nullptr;
    engine::GameObject* uiObject = nullptr;
    UIRoot* uiRoot = nullptr;
    UISharedData* shared = nullptr;
};

}  // namespace shared_ui_test
