#pragma once

#include <array>
#include <vector>

#include "data/UnlockingManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/framework/UIPage.h"

class UIBuyPopup;
class UIButton;
class UIScroller;
class UITextField;
namespace engine::render {
class Camera;
}

// The special vehicles page ("TrucksPage"): the five special vehicles as display trucks on a
// snapping scroller in front of the main camera, bought at their main or alternative price and
// their duration upgraded to level 10. Ownership and levels live in UnlockingManager. A purchase
// is tested and charged at once and stored with the goods in one write; while one runs (the
// lock panel's 1.5 s unlock animation) the buy buttons do nothing.
class UITrucksPage : public UIPage {
public:
    using Base = UIPage;
    using SpecialCarData = UnlockingManager::SpecialCarData;

    static constexpr float kSnapSpacing = 5.5f;
    static constexpr float kUnlockAnimationSeconds = 1.5f;
    static constexpr float kTapCoolDown = 0.3f;
    static constexpr float kBarEffectSeconds = 1;
    static constexpr float kTapMaxSpeed = 2.5f;
    static constexpr int kMaxDurationLevel = 10;
    static constexpr int kNoDrag = -999;
    static constexpr std::string_view kAdviceKey = "cst_advise";

    static void describe(auto& c) {
        c.message("Signal_OnEnter", &UITrucksPage::Signal_OnEnter);
        c.message("Signal_OnExit", &UITrucksPage::Signal_OnExit);
        c.message("Signal_OnPlayRelease", &UITrucksPage::Signal_OnPlayRelease);
        c.message("Signal_OnInvisibleButtonLeftRelease", &UITrucksPage::Signal_OnInvisibleButtonLeftRelease);
        c.message("Signal_OnInvisibleButtonRightRelease", &UITrucksPage::Signal_OnInvisibleButtonRightRelease);
        c.message("Signal_OnCarSelectedChange", &UITrucksPage::Signal_OnCarSelectedChange);
        c.message("SwapCarFromKeyboard", &UITrucksPage::SwapCarFromKeyboard);
        c.message("OnRefreshRentedCars", &UITrucksPage::OnRefreshRentedCars);
        c.message("DeactivateWebArrows", &UITrucksPage::DeactivateWebArrows);
    }

    // Scene data.
    std::vector<engine::Ref<engine::GameObject>> specialCarList;  // display templates, by vehicle index
    engine::Ref<engine::GameObject> firemenLightsRef, firemenLightsRefGrey;
    engine::Ref<engine::GameObject> lockItem, buyButtons, buyAlternative, buyNormal;
    engine::Ref<UITextField> OrTextBuyButtons, OrText;
    engine::Ref<engine::GameObject> BuyPanelLocked, LockAnimationBump, LockAnimationUnlock;
    engine::Ref<engine::GameObject> barEffectTemplate;
    engine::Ref<engine::GameObject> InfoItem;  // the buy panel's duration item
    float minScale = 0.65f, maxScale = 0.9f;

    int CurrentSpecialCarSelected() const { return currentSpecialCarSelected; }
    bool LockAnimPlaying() const { return animatedPurchase >= 0; }
    const std::vector<engine::Ref<engine::GameObject>>& ScrollerCarsList() const { return scrollerCarsList; }
    const std::vector<engine::Ref<engine::GameObject>>& ElementsEffects() const { return m_kElementsEffects; }
    UIScroller* VehiclesScroller() const { return vehiclesScroller.get(); }

    void Signal_OnEnter();
    void Signal_OnExit();
    void Signal_OnPlayRelease(UIButton* button);
    void Signal_OnInvisibleButtonLeftRelease(UIButton* button);
    void Signal_OnInvisibleButtonRightRelease(UIButton* button);
    void Signal_OnCarSelectedChange(UIButton* button);
    void SwapCarFromKeyboard(int index);
    void OnRefreshRentedCars();
    void DeactivateWebArrows();

    // The buy panel's buttons, with its vehicle index and display instance.
    void OnBuyPressed(int index, engine::GameObject* instance);
    void OnBuyAlternativePressed(int index, engine::GameObject* instance);
    void OnMoreDurationPressed(int index);
    void SetupLockedPanel(const SpecialCarData& record);
    void ClearSteppers();
    void FillCarInfo();
    void SelectCar(int index);

    void awake() override;
    void update() override;

private:
    struct Charge {
        CurrencyType currency;
        int cost;
    };
    void InitScroller();
    void DestroyScroller();
    void ActivatePlayer(engine::GameObject& instance, bool activate, int index, bool locked);
    void SetupPanel();
    void UpdateCarScroller();
    void UpdateVehiclesPositionScale();
    void MoveSelection(int step);
    bool Buy(int index, Charge charge);
    void CompletePurchase(int index, engine::GameObject* instance, bool showPopup);
    static constexpr const char* kBuyTruckTask = "BuyTruckTask";
    engine::Routine BuyTruckTask();
    void FinishAnimatedPurchase();
    engine::Routine DestroyEffect(engine::Ref<engine::GameObject> group);
    void PlayBarElementEffectTrucks(engine::Vec3 position);
    void CheckForSpecialTruckAdvise();
    void PlaceCamera();
    void RestoreCamera();
    static void ShowWarning(CurrencyType currency);

    engine::Ref<engine::GameObject> sounds;
    engine::Ref<engine::GameObject> cameraManager;
    engine::Ref<UITextField> tfGarageGenericDescr;
    engine::Ref<UIBuyPopup> panel;
    engine::Ref<UIScroller> vehiclesScroller;
    std::vector<engine::Ref<engine::GameObject>> currentCarsList;
    std::vector<engine::Ref<engine::GameObject>> scrollerCarsList;
    std::vector<engine::Vec3> vehiclesPositions;
    std::vector<engine::Ref<engine::GameObject>> m_kElementsEffects;
    int currentSpecialCarSelected = 0;
    int oldScrollIndex = 0;
    int nextSnapIndex = kNoDrag;
    float currentSnapX = kNoDrag;
    float invisibleButtonsTimer = -1;
    float backupFOV = 60;
    int m_eOldCarID = -1;
    // The vehicle bought from the lock panel whose unlock animation plays, and its display truck.
    int animatedPurchase = -1;
    engine::Ref<engine::GameObject> animatedInstance;
};
