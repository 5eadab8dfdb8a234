/*
 * Boots the game with a local store in place and gives the economy tests short ways to drive and
 * read the currency shop. SetUp installs the store before booting; a test then calls OpenShop,
 * which fills the shop pointer that Buy and the tests' own checks go through. TearDown undoes the
 * store setup before the base fixture's.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "BootedGame.h"
#include "core/TimeManager.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/popups/UICurrencyShopItem.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/services/LocalStore.h"
#include "platform/services/ServicePolling.h"
#include "ui/framework/UITextField.h"

namespace content_testing {

using Tab = UICurrencyPopup::ShopPopupTypes;
using State = UIButton::StateType;

// The booted game on its start page, with a store that answers at once.
class EconomyPopups : public content_testing::BootedGame {
protected:
    void SetUp() override {
        InstallTheStore();
        Boot();
    }
    void InstallTheStore() {
        auto local = std::make_unique<engine::services::LocalStore>(0);
        // The raw pointer is taken before the move hands ownership to installStore, so tests can
        // still replay purchases through it.
        store = local.get();
        engine::services::installStore(std::move(local));
        engine.addSystem(polling);
    }
    void TearDown() override {
        // The polling system is a member of this fixture, so the engine has to let go of it before
        // the fixture dies.
        engine.removeSystem(polling);
        engine::services::installStore(nullptr);
        BootedGame::TearDown();
    }

    static UIManager& UI() { return *UIManager::Instance(); }
    static PlayerPersistentData& Profile() { return PlayerPersistentData::Instance(); }
    static DurvantFuelManager& Fuel() { return *DurvantFuelManager::Instance(); }
    static QRT::Core::TimeSource& Master() { return *TimeManager::Instance()->MasterSource(); }
    template <class T>
    static T& Popup(std::string_view name) {
        UIPopup* popup = UI().GetPopup(name);
        EXPECT_NE(popup, nullptr) << name;
        return *popup->gameObject().getComponent<T>();
    }
    static std::string Text(const engine::GameObject& from, std::string_view path) {
        const auto* field = SharedUI::ChildComponent<UITextField>(from, path);
        // A missing field yields its path as text, so a failed comparison names what was not
        // found.
        return field ? field->text : "<missing " + std::string(path) + ">";
    }
    static bool Shown(const engine::GameObject& from, std::string_view path) {
        const engine::GameObject* child = SharedUI::Child(from, path);
        // False for a missing child, and also for an active one under a hidden parent.
        return child && child->activeInHierarchy();
    }
    bool Settled() {
        return StepUntil([] { return UIEnterExitAnimations::ActiveAnimationsCounter() <= 0; }, 240);
    }
    void OpenShop(Tab tab) {
        UIRoot::Instance()->OpenCurrencyPopup(tab);
        // A failed assertion leaves only this function, with shop unchanged; callers can check
        // HasFatalFailure.
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "CurrencyPopup"; }, 240));
        ASSERT_TRUE(Settled());
        shop = &Popup<UICurrencyPopup>("CurrencyPopup");
    }
    // A tap on a row's purchase button.
    void Buy(int row) {
        UIButton* button = shop->Row(row)->PurchaseButton();
        ASSERT_NE(button, nullptr);
        // Fires the release event directly, skipping the hit test a screen tap goes through.
        button->onReleaseEvent.Invoke(button);
        frames(1);
    }
    void SetDiamonds(int diamonds) { Profile().SetDiamonds(diamonds); }

    engine::services::ServicePolling polling;  // the store answers as in the game
    engine::services::LocalStore* store = nullptr;
    // Null until OpenShop succeeds.
    UICurrencyPopup* shop = nullptr;
};

}  // namespace content_testing

