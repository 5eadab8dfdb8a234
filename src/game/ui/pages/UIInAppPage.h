#pragma once

#include <memory>
#include <vector>

#include "core/RandomGenerator.h"
#include "game/ui/pages/UIShopItem.h"
#include "game/ui/shared/UINewMissionsPanel.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/framework/UIPage.h"

class DurvantGameplay;
class UIButton;
class UITextField;

// The booster shop (object "InAppPage"), the last page before a run: its rows buy and equip the
// boosters of the next run, a rewarded video gives one free surprise pack a run (its prize picked
// by a blinking walk over the rows), and Play spends the fuel unit unless a fuel freeze runs and
// starts the race. The run waits in ReadyToRace meanwhile.
//
// Scene data: the rows of `pageElements` (those named with "ShopItem" hold SpecialCar, Turbo,
// Shield, DoubleCoins, DoubleExp and MoreCheckpointTime in that order) below "CenterAnchor/Buttons",
// the Play button "BottomRightAnchor/PlayButton" with "TextField", "Arrow_enable", "Arrow_disable".
class UIInAppPage : public UIPage {
public:
    using Base = UIPage;

    static constexpr float MAX_BLINK_TIMEOUT = 0.5f;
    static constexpr float kFirstBlinkTimeout = 0.1f;
    static constexpr float kBlinkGrowth = 1.1f;
    static constexpr float kShortestSpin = 1, kLongestSpin = 6;
    static constexpr int kRows = 6;

    static void describe(auto& c) {
        c.message("OnShopEnter", &UIInAppPage::OnShopEnter);
        c.message("OnShopExit", &UIInAppPage::OnShopExit);
        c.message("Signal_OnPlayPressed", &UIInAppPage::Signal_OnPlayPressed);
        c.message("OnSpacePressed", &UIInAppPage::OnSpacePressed);
        c.message("Signal_OnFreeBoosterPressed", &UIInAppPage::Signal_OnFreeBoosterPressed);
        c.message("Coin1", &UIInAppPage::Coin1);
        c.message("SpinForSurprisePack", &UIInAppPage::SpinForSurprisePack);
        c.message("UpdateAllButtons", &UIInAppPage::UpdateAllButtons);
        c.message("RefreshVideoButton", &UIInAppPage::UpdateAllButtons);
        c.routine("Play", &UIInAppPage::Play);
        c.reference(&UIInAppPage::PlayButton);
        c.reference(&UIInAppPage::freeBoosterText);
        c.reference(&UIInAppPage::getBoosterText);
        c.reference(&UIInAppPage::freeBoosterElement);
        c.reference(&UIInAppPage::missionPanel);
    }

    // Scene data.
    engine::Ref<UIButton> PlayButton;
    engine::Ref<UINewMissionsPanel> missionPanel;
    engine::Ref<UITextField> freeBoosterText, getBoosterText;
    std::vector<engine::Ref<engine::GameObject>> pageElements;
    engine::Ref<engine::GameObject> freeBoosterElement;  // holds the free pack's "BuyBoosterButton"

    void OnShopEnter(UIPage* page);
    void OnShopExit(UIPage* page);
    void Signal_OnPlayPressed(UIButton* button);
    void OnSpacePressed();
    void Signal_OnFreeBoosterPressed(UIButton* button);
    // The rewarded video of the free pack was watched: the surprise pack, free.
    void Coin1();
    void SpinForSurprisePack();
    void UpdateAllButtons();

    bool IsSpinning() const { return spinning; }
    bool OncePerRun() const { return oncePerRun; }
    bool PurchasedRandomPowerup() const { return purchasedRandomPowerup; }
    UIShopItem* LastItemSelected() const { return lastItemSelected.get(); }
    const std::vector<engine::Ref<UIShopItem>>& ShopItems() const { return shopItems; }
    UIButton* FreeBoosterButton() const { return freeBoosterButton.get(); }
    // The pick's chance (tests script it).
    void SetRandom(std::shared_ptr<QRT::Core::RandomGenerator> generator) { random = std::move(generator); }

    void onEnable() override;
    void update() override;

private:
    engine::Routine Play();
    bool FillRow(engine::GameObject& row, int index);
    void PickSpecialVehicle(engine::GameObject& row);
    void UpdateFreeButton(int equippedRows);
    void LockPage(bool locked);
    void ShowPlayArrows();
    void EndSpinForSurprisePack();
    void BlinkStep(float now);
    void Click() const;

    engine::Ref<UIButton> freeBoosterButton;
    engine::Ref<DurvantGameplay> gameplayManager;
    engine::Ref<engine::GameObject> interfaceSounds;
    engine::Ref<engine::GameObject> playArrowEnable, playArrowDisable;
    engine::Ref<UIButton> iButton;  // the button that asked for the free pack video
    std::vector<engine::Ref<UIShopItem>> shopItems;
    bool elementsHeveBeenAdded = false;
    bool purchasedRandomPowerup = false;
    bool oncePerRun = true;
    bool spinning = false;
    bool playing = false;
    float randomSpinTime = 0;
    float blinkTimeout = kFirstBlinkTimeout;
    float randomBlinkTimer = 0;
    int currentRandomIndex = 0;
    engine::Ref<UIShopItem> lastItemSelected;
    std::shared_ptr<QRT::Core::RandomGenerator> random;
};
