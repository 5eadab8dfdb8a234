#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/PlayerPersistentData.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "data/identifiers/RunIdentifiers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/framework/UIPage.h"

class PlayerGameData;
class UIButton;
class UIScroller;

// The car garage (object "GaragePage"): the five cars of one location at a time on a carousel, the
// chosen car of every location kept in the profile, the car's stats with their upgrades, buying
// cars and parking lots, and the unlocks by level shown when the garage is entered.
//
// Locations are indexed by the garage's set index (0 Europe, 1 Asia, 2 NY, 3 USA). The car lists
// hold the run's car templates in carousel order (taken from the run controller when the scene
// gives none); the carousel shows each car's picture, found under its scroller by the car's id.
class UIGaragePage : public UIPage {
public:
    using Base = UIPage;

    static constexpr int maxCarSetsNumber = 4;
    static constexpr int carsPerSet = 5;
    static constexpr int infoBarNum = 4;
    static constexpr float WAIT_TIME = 0.35f;  // master seconds before the mission panel opens
    static constexpr float lockAnimationSeconds = 1.5f;
    static constexpr std::string_view statNames[infoBarNum] = {"acceleration", "maxSpeed", "resistance", "turboSpeed"};
    static constexpr std::string_view statLabels[infoBarNum] = {"acceleration", "max_speed", "resistance",
                                                                "turbo_speed"};
    static constexpr std::string_view titleKeys[maxCarSetsNumber] = {"europeanCarsTitle", "orientalCarsTitle",
                                                                     "americanCarsTitle", "muscleCarsTitle"};

    struct StatRange {  // a stat's upgrade levels on a car template
        int minimum = 0, maximum = 0;
    };

    static void describe(auto& c) {
        c.message("Signal_OnEnter", &UIGaragePage::Signal_OnEnter);
        c.message("Signal_OnFBLoginRelease", &UIGaragePage::Signal_OnFBLoginRelease);
        c.message("Signal_OnExit", &UIGaragePage::Signal_OnExit);
        c.message("Signal_OnCarSelectedChange", &UIGaragePage::Signal_OnCarSelectedChange);
        c.message("Signal_OnInvisibleButtonLeftRelease", &UIGaragePage::Signal_OnInvisibleButtonLeftRelease);
        c.message("Signal_OnInvisibleButtonRightRelease", &UIGaragePage::Signal_OnInvisibleButtonRightRelease);
        c.message("Signal_OnStatButtonPressed", &UIGaragePage::Signal_OnStatButtonPressed);
        c.message("Signal_OnBuyCarButtonPressed", &UIGaragePage::Signal_OnBuyCarButtonPressed);
        c.message("Signal_OnBuyAlternativeCarButtonPressed", &UIGaragePage::Signal_OnBuyAlternativeCarButtonPressed);
        c.message("Signal_OnBuyAllUpgradesReleased", &UIGaragePage::Signal_OnBuyAllUpgradesReleased);
        c.message("Signal_OnBuyParkingLotReleased", &UIGaragePage::Signal_OnBuyParkingLotReleased);
        c.message("Signal_OnBuyParkingLotForDiamondsReleased",
                  &UIGaragePage::Signal_OnBuyParkingLotForDiamondsReleased);
        c.message("Signal_OnTrucksPageRelease", &UIGaragePage::Signal_OnTrucksPageRelease);
        c.message("Signal_OnRentCarReleased", &UIGaragePage::Signal_OnRentCarReleased);
        c.message("Signal_OnCheatXPRelease", &UIGaragePage::Signal_OnCheatXPRelease);
        c.message("OnMoveSelectedCarLeft", &UIGaragePage::OnMoveSelectedCarLeft);
        c.message("OnMoveSelectedCarRight", &UIGaragePage::OnMoveSelectedCarRight);
        c.message("OnLeftArrowReleased", &UIGaragePage::OnLeftArrowReleased);
        c.message("OnRightArrowReleased", &UIGaragePage::OnRightArrowReleased);
        c.message("OnLocationReleased", &UIGaragePage::OnLocationReleased);
        c.message("OnRefreshRentedCars", &UIGaragePage::OnRefreshRentedCars);
        c.message("DeactivateWebArrows", &UIGaragePage::DeactivateWebArrows);
        c.message("ShowTierUnlockedPopup", &UIGaragePage::ShowTierUnlockedPopup);
        c.message("OnCloseConfirmPopup", &UIGaragePage::OnCloseConfirmPopup);
        c.routine("LockAnimation", &UIGaragePage::LockAnimation);
        // ---- Run start and restart
        c.message("Signal_OnPlayRelease", &UIGaragePage::Signal_OnPlayRelease);
        c.message("LevelLoaded", &UIGaragePage::LevelLoaded);
        c.routine("StartPlay", &UIGaragePage::StartPlay);
        c.routine("StartPlayImmediatly", &UIGaragePage::StartPlayImmediatly);
        // ---- End of run start and restart
    }

    // Scene data.
    std::vector<engine::Ref<engine::GameObject>> Cars_EU, Cars_JP, Cars_NY, Cars_USA;
    engine::Ref<engine::GameObject> Cars_EU_Scroller, Cars_JP_Scroller, Cars_NY_Scroller, Cars_USA_Scroller;
    engine::Ref<engine::GameObject> missionPanel;
    engine::Ref<engine::GameObject> buyCarText, unlockCarText;
    std::array<engine::Ref<engine::GameObject>, maxCarSetsNumber> comingSoonObjects;
    engine::Ref<engine::GameObject> LockAnimationBump, LockAnimationUnlock, StarObject, BarElementAnimPrefab;
    float minScale = 0.65f, maxScale = 1.05f;
    float scrollerOffset = 0.65f;  // viewport x of the centre slot

    // ---- Run start and restart (UIGaragePageRunStart.cpp)
    engine::Ref<engine::GameObject> selectedCar;        // the car object the run copies
    engine::Ref<engine::GameObject> baseParkingLotCar;  // the first car of the shown location
    // Play: a car the player owns and a fuel unit or a running fuel freeze start the run; the
    // location loads and the booster shop follows (the first play and the tutorial race at once).
    void Signal_OnPlayRelease(UIButton* button);
    // Restarts a run from the booster shop with the selected car (the first European car while
    // none was chosen). The pause popup is already gone.
    void RestartSession();
    // The page's flyers of the run start stop and forget whom they would call.
    void ResetStartSequence();
    // A car object as the live player car (on) or as a display model (off).
    static void ActivatePlayer(engine::GameObject& car, bool on);
    // The mission panel jumps to the end of its new-mission animation.
    void SkipMissionPanelAnimation();

    // Tutorial backup, taken by Play while the tutorial runs and given back by the next entry.
    int backupCurrentSetIndex = -1;
    int backupCategorySelectedCar = 0;
    engine::Vec3 backupSliderPosition{};
    engine::Ref<UIButton> lastButton;  // the Play press that offered the car for sale
    // ---- End of run start and restart

    static inline CarId lastWonCarId = CarId::None;  // a car the daily bonus or the wheel just granted

    int CurrentSetIndex() const { return currentSetIndex; }
    int SelectedPosition() const;  // the selected car's position in the shown location
    // The middle car of a location is the one sold below its level, from the locked panel.
    static constexpr int kSoldBelowItsLevel = 2;
    bool SellsBelowItsLevel() const { return SelectedPosition() == kSoldBelowItsLevel; }
    const std::vector<engine::Ref<engine::GameObject>>& CurrentCarsList() const;
    // The selected car's template; null before the first entry.
    engine::GameObject* SelectedCarObject() const;
    bool ShowParkingLotPopup() const { return showParkingLotUnlockedPopup; }
    void SetShowParkingLotPopup(bool show) { showParkingLotUnlockedPopup = show; }
    bool ShowUnlockedCarPopup() const { return showCarUnlockedPopup; }
    void SetShowUnlockedCarPopup(bool show) { showCarUnlockedPopup = show; }
    bool CanShowAdvicePopup() const { return canShowReachRankAdvise; }
    bool IsComingSoonActive(int index) const;
    bool IsPurchaseRunning() const { return animatedPurchase != CarId::None; }
    // The coins that raise every stat of the selected car to its maximum, step by step at the
    // economy's upgrade prices.
    int AllUpgradesCost() const { return allUpgradesCost; }

    // Refreshes the whole info panel (the page's central refresh).
    void FillCarInfo(bool carChanged);
    void ClearSteppers();
    void ActivatePanel(std::string_view panelName, bool active);
    void SelectCar(int index);
    void MoveCarLeft();
    void MoveCarRight();
    void SwapCarFromKeyboard(int index);
    void CheckForLastCarUnlockedTracking(const std::vector<engine::Ref<engine::GameObject>>* cars);
    // The picture of a car on its location's carousel.
    engine::GameObject* CarPicture(CarId id) const;

    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;

private:
    void ShowMissionPanelForTheSelectedCar();
    bool SelectedCarOwned() const;
    // ---- Run start and restart
    void LevelLoaded();
    engine::Routine StartPlay();
    void OfferFuel();
    engine::Routine StartPlayImmediatly();
    // The location of the run: the one shown, else that of the environment loaded.
    int RunSetIndex() const;
    void PlaceCarForTheRun();
    void StartRaceAtOnce();
    // ---- End of run start and restart

    void Signal_OnEnter();
    void Signal_OnExit();
    // The social network's login (the login popups hand it to the active page).
    void Signal_OnFBLoginRelease(UIButton* button);
    void Signal_OnCarSelectedChange(UIButton* button);
    void Signal_OnInvisibleButtonLeftRelease(UIButton* button);
    void Signal_OnInvisibleButtonRightRelease(UIButton* button);
    void Signal_OnStatButtonPressed(UIButton* button);
    void Signal_OnBuyCarButtonPressed(UIButton* button);
    void Signal_OnBuyAlternativeCarButtonPressed(UIButton* button);
    void Signal_OnBuyAllUpgradesReleased(UIButton* button);
    void Signal_OnBuyParkingLotReleased(UIButton* button);
    void Signal_OnBuyParkingLotForDiamondsReleased(UIButton* button);
    void Signal_OnTrucksPageRelease(UIButton* button);
    void Signal_OnRentCarReleased(UIButton*) {}
    void Signal_OnCheatXPRelease(UIButton* button);
    void OnMoveSelectedCarLeft();
    void OnMoveSelectedCarRight();
    void OnLeftArrowReleased();
    void OnRightArrowReleased();
    void OnLocationReleased(int location);
    void OnRefreshRentedCars();
    void DeactivateWebArrows();
    void OnCloseConfirmPopup();

    // Entering and the carousel.
    void InitializeOnFirstEntry();
    void RestoreTutorialBackup();
    void FindCarLists();
    void PlaceGarageCamera();
    void SetupParkingLot();
    void ShowCars();
    void ChangeLocation(int setIndex, bool fromLocationButton);
    void UpdateScroller();
    void UpdateCarScroller();
    float InfoPanelRightEdge() const;
    void UpdateVehiclesPositionScale();
    void UpdateMissionPanel();
    void ArmMissionPanel();
    void SaveGarageSelection();
    std::vector<engine::Ref<engine::GameObject>>& ListOfSet(int setIndex);
    engine::GameObject* ScrollerOfSet(int setIndex) const;
    UIScroller* CurrentScroller() const;
    int& SelectedPositionRef();

    // The info panel, upgrades and buying.
    void FillInfoBar(int bar, int value, StatRange range, bool carOwned, bool carLocked, bool forceEmpty, int price);
    void FillPurchasePanels(const PlayerPersistentData::PlayerData& record, bool owned, bool lockedNotOwned,
                            bool lockedByLevel);
    void FillCarTexts(const PlayerPersistentData::PlayerData& record);
    void UpdatePlayButtonArrows(bool owned, bool lockedByLevel);
    void PlayUpgradeEffect(int bar, int level);
    void BuyCarFor(CurrencyType currency, int price, UIButton* button);
    void CompletePurchase(CarId id);
    engine::Routine LockAnimation();
    void FinishAnimatedPurchase();
    void ShowDailyBonusDueAfterPause();
    int ComputeAllUpgradesCost(const PlayerPersistentData::PlayerData& record, const PlayerGameData& data) const;
    PlayerPersistentData::PlayerData* SelectedRecord() const;
    const PlayerGameData* SelectedTemplate() const;

    // Parking lots, unlocks by level and the advice.
    bool IsTierBlockedByXP(int index) const;
    bool CheckTierLockedByXP(int index) const;
    void FillLockedLotView();
    void FillLocationStrip();
    void BuyParkingLot(CurrencyType currency, int price);
    void UnlockTierByXP();
    void UnlockCarsByXP();
    void ShowTierUnlockedPopup();
    void ShowCarUnlockedPopup();
    void CheckForAdvicePopup();
    engine::GameObject* CurrentLocker() const;
    float TierValue(const std::vector<float>& values, int index) const;

    // Helpers over the page's own objects.
    engine::GameObject* Child(std::string_view path) const;
    void SetText(std::string_view path, const std::string& text) const;
    static void SetText(engine::GameObject* object, const std::string& text);
    static void Show(engine::GameObject* object, bool visible);
    void Show(std::string_view path, bool visible) const { Show(Child(path), visible); }
    static std::string Locale(std::string_view key);
    static std::string Number(int value);
    static float MasterTime();
    void RemoveEndedEffects();

    int currentSetIndex = -1;
    int* categorySelectedCar = nullptr;  // the profile's selections once entered
    std::array<int, PlayerPersistentData::garageCategories> ownSelections{};
    std::vector<std::string> garageTitles;
    int oldScrollIndex = 0;
    int nextSnapIndex = -999;
    float currentSnapX = -999;
    float invisibleButtonsTimer = -1;
    bool m_bOpenMission = false;
    float m_fWaitToOpenTimer = 0;
    float backupFOV = 70;
    bool cameraPlaced = false;

    std::vector<float> playerLevelToUnlockTiers;
    std::vector<float> tiersBuyFor;
    std::vector<bool> comingSoonActive;
    bool showParkingLotUnlockedPopup = false;
    bool showCarUnlockedPopup = false;
    bool canShowReachRankAdvise = false;
    int nextTiersIndex = 0;
    int garageEnteredTimes = 0;

    std::vector<engine::Ref<engine::GameObject>> m_kElementsEffects;  // upgrade effects on screen
    std::vector<float> effectsEndTime;                                // master time each effect goes
    CarId m_eOldCarID = CarId::None;
    int allUpgradesCost = 0;
    // A car purchase is paid and stored at the press; the padlock's animation that follows blocks
    // every other purchase until it has shown the car as bought, or the page is left.
    CarId animatedPurchase = CarId::None;
};
