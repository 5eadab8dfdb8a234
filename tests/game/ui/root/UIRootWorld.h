/*
 * Builds a complete UI scene for the UI root tests and records the animation requests that reach
 * chosen objects. SetUp creates the objects in dependency order: storage path, texts, profile,
 * clocks, UI manager, then the root, and finally attaches the logs by path. All logs write to one
 * shared list, which tests empty with TakeHeard or by clearing it. The helpers turn paths, popups
 * and times into plain values that a test can compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempDir.h"
#include "content/ui/UIRootObjects.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/LayerMask.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace ui_root_testing {

using Type = UIEnterExitAnimations::AnimationType;

// The enum value is the index, so the names must stay in the enum's order and a new type needs its
// name here.
inline std::string TypeName(Type type) {
    static const std::array<const char*, 14> names = {
        "EnterNavBar", "ExitNavBar",   "FadeIn",      "FadeOut",           "EnterPage",        "ExitPage",
        "EnterPopup",  "ExitPopup",    "FadeInPopup", "FadeOutPopup",      "EnterRewardNavBar", "ExitRewardNavBar",
        "NextPageStepEnter", "NextPageStepExit"};
    return names[static_cast<std::size_t>(type)];
}

// One list for all logs; it outlives a test, which is why SetUp clears it.
inline std::vector<std::string> heard;

// Notes every animation request that reaches its object, as "label:Type" or "label:reset Type".
class AnimationLog : public engine::Component {
public:
    // Binds the two message names to the handlers, so the log hears the same messages as any other
    // component on its object.
    static void describe(auto& c) {
        c.message("StartEnterExitAnimation", &AnimationLog::Start);
        c.message("ResetEnterExitAnimation", &AnimationLog::Reset);
    }
    std::string label;

private:
    void Start(Type type) { heard.push_back(label + ":" + TypeName(type)); }
    void Reset(Type type) { heard.push_back(label + ":reset " + TypeName(type)); }
};

// The UI as the main scene builds it: data loader, clocks, the UI manager and the UI root's
// objects, with logs on a top-bar item ("top"), a bottom-bar item ("bottom"), the home button
// ("home"), a start page part ("start"), every page (its name) and every popup's content (the
// popup's name).
class UIRootTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        heard.clear();
        // Must come before the profile is loaded: the directory belongs to this test, so nothing
        // saved by another one is read.
        engine::setPersistentDataPath(data.path());
        engine::installSettings(nullptr);
        // The counter is static, so animations left running by an earlier test would otherwise
        // still be counted.
        UIEnterExitAnimations::ResetAnimationsCounter();
        auto& loaderObject = engine.createObject("DataLoader");
        // Kept inactive until both texts are set, so the loader finds them when it starts. The
        // manager below gets its layers in the same way.
        loaderObject.setActive(false);
        loader = &loaderObject.addComponent<DurvantDataLoader>();
        loader->configuration = *engine::readTextAsset("config.xml");
        loader->localization = *engine::readTextAsset("translations.xml");
        loaderObject.setActive(true);
        PlayerPersistentData::Instance().Load();  // the profile of this test's fresh store
        time = &engine.createObject("Time").addComponent<TimeManager>();
        auto& managerObject = engine.createObject("UIManager");
        managerObject.setActive(false);
        ui = &managerObject.addComponent<UIManager>();
        ui->uiLayers = engine::layerBit(kUIRootLayer);
        managerObject.setActive(true);
        root = &BuildUIRoot(*ui);
        transitions = DurvantUITransitionManager::Instance();
        Watch("CurrencyBar/CoinsItem", "top");
        Watch("ButtonsBar/btRankings", "bottom");
        Watch("TopLeftObjects/btHome", "home");
        Watch("StartPage/AnchorTop", "start");
        for (const char* page : {"StartPage", "GaragePage", "TrucksPage", "RewardPage", "InAppPage", "RankingsPage",
                                 "IngamePage"})
            Watch(page, page);
        for (const char* popup : {"OptionsPopup", "WheelPopup", "CurrencyPopup", "FBFriendsPopup", "SaveMePopup",
                                  "PausePopup", "SingleButtonPopup", "HelpPopup", "DailyBonusPopup"})
            Watch(std::string(popup) + "/content", popup);
        // Lets the new components start before the test body runs.
        frames(1);
    }

    void TearDown() override { engine::installSettings(nullptr); }

    engine::GameObject* Find(std::string_view path) const {
        engine::Transform* found = root->transform().find(path);
        return found ? &found->gameObject() : nullptr;
    }
    void Watch(std::string_view path, std::string label) {
        engine::GameObject* object = Find(path);
        // A fatal failure leaves only this function; the rest of SetUp goes on, but gtest then
        // skips the test body.
        ASSERT_NE(object, nullptr) << path;
        object->addComponent<AnimationLog>().label = std::move(label);
    }
    // Reads the object's own flag, so one under a hidden parent still counts as shown. A path that
    // isn't found counts as hidden.
    bool Shown(std::string_view path) const {
        const engine::GameObject* object = Find(path);
        return object && object->activeSelf();
    }
    std::string FrontPopupName() const {
        const UIPopup* front = ui->FrontPopup();
        return front ? front->gameObject().name() : std::string();
    }
    std::string FrontPopupText(std::string_view path) const {
        const UIPopup* front = ui->FrontPopup();
        engine::Transform* found = front ? front->transform().find(path) : nullptr;
        const auto* field = found ? found->gameObject().getComponent<UITextField>() : nullptr;
        // The marker keeps a missing popup or field apart from a field whose text is empty.
        return field ? field->text : std::string("<none>");
    }
    // Empties the log and returns it sorted, so tests compare what was heard and how often, but
    // not in which order.
    std::vector<std::string> TakeHeard() {
        std::vector<std::string> result = heard;
        heard.clear();
        std::sort(result.begin(), result.end());
        return result;
    }
    bool MasterPaused() const { return time->MasterSource()->IsPaused(); }
    static int Counter() { return UIEnterExitAnimations::ActiveAnimationsCounter(); }
    // Counts 60 frames to the second and rounds to the nearest: 0.6 s gives 36 frames even if the
    // product falls just below 36.
    void Seconds(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
    std::string Text(std::string_view key) const { return loader->GetLocaleString(key); }

    testing_support::TempDir data;
    DurvantDataLoader* loader = nullptr;
    TimeManager* time = nullptr;
    UIManager* ui = nullptr;
    UIRoot* root = nullptr;
    DurvantUITransitionManager* transitions = nullptr;
};

}  // namespace ui_root_testing
