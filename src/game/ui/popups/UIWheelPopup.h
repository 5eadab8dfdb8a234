#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/MersenneRandomGenerator.h"
#include "data/EconomyRecords.h"
#include "data/identifiers/RunIdentifiers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class DurvantGameplay;
class FiniteStateMachine;
class UITextField;
class UIWheelArrow;
class UIWheelActiveElement;

// The prize wheel ("WheelPopup"): one spin owned turns the eight-slice wheel on its motor hinge,
// by the spin button or a clockwise swipe, and it brakes onto the slice drawn when the spin began.
// The drawn prize and the spent spin are stored before the wheel moves; collecting pays it, and
// a spin cut short by a killed process is paid at the next start (WheelSpinRecovery). The slices
// are drawn from the configured prize levels and kept until the next spin. Main thread only.
class UIWheelPopup : public UIPopup {
public:
    using Base = UIPopup;
    using WheelItem = ::WheelItem;

    enum class WheelStates : int { RotateDots = 0, Spinning = 1, EndSpin = 2, CollectReward = 3 };

    struct CarSprite {
        CarId type = CarId::None;
        engine::render::Sprite icon;
    };

    static constexpr int kSlices = 8;
    static constexpr int kDots = 24;
    static constexpr float kSliceDegrees = 45;
    static constexpr float kPointerRestDegrees = 22;
    static constexpr int kFireworks = 25;  // bursts when a prize is won

    static void describe(auto& c) {
        c.message("Signal_OnEnter", &UIWheelPopup::Signal_OnEnter);
        c.message("Signal_OnExit", &UIWheelPopup::Signal_OnExit);
        c.message("OnExitWheelPopup", &UIWheelPopup::OnExitWheelPopup);
        c.message("Signal_OnSpinWheelRelease", &UIWheelPopup::Signal_OnSpinWheelRelease);
        c.message("Signal_OnExtraSpinRelease", &UIWheelPopup::Signal_OnExtraSpinRelease);
        c.message("ShowNoMoreSpinPopup", &UIWheelPopup::ShowNoMoreSpinPopup);
        c.message("SetBackCurrencyPopupFlag", &UIWheelPopup::SetBackCurrencyPopupFlag);
        c.message("OnPopupClosed", &UIWheelPopup::OnPopupClosed);
        c.message("OnRotateDotsEnter", &UIWheelPopup::OnRotateDotsEnter);
        c.message("OnRotateDotsExec", &UIWheelPopup::OnRotateDotsExec);
        c.message("OnRotateDotsExit", &UIWheelPopup::OnRotateDotsExit);
        c.message("OnSpinEnter", &UIWheelPopup::OnSpinEnter);
        c.message("OnSpinExec", &UIWheelPopup::OnSpinExec);
        c.message("OnSpinExit", &UIWheelPopup::OnSpinExit);
        c.message("OnEndSpinEnter", &UIWheelPopup::OnEndSpinEnter);
        c.message("OnEndSpinExec", &UIWheelPopup::OnEndSpinExec);
        c.message("OnEndSpinExit", &UIWheelPopup::OnEndSpinExit);
        c.message("OnCollectRewardEnter", &UIWheelPopup::OnCollectRewardEnter);
        c.message("OnCollectRewardExec", &UIWheelPopup::OnCollectRewardExec);
        c.message("OnCollectRewardExit", &UIWheelPopup::OnCollectRewardExit);
    }

    // Scene data.
    engine::Ref<engine::GameObject> wheelGO;  // what the enter and exit animations move
    engine::Ref<UIWheelArrow> spinArrow;
    engine::Ref<UITextField> spinRemainingText;
    engine::Ref<UIButton> spinButton, extraSpinButton;
    std::array<engine::Ref<engine::GameObject>, kSlices> slices;
    std::array<engine::Ref<engine::GameObject>, kDots> dots;
    std::array<engine::Ref<engine::GameObject>, 2> physicsAnchorPoints;
    std::vector<CarSprite> carIcons;
    float blinkingFrequency = 0.2f;
    float minAngularVelocity = 400;
    std::array<int, 6> movingDotsIndexes{0, 4, 8, 12, 16, 20};
    float dotsFrequency = 0.1f;

    // The light show's switch: false while idle, true from the first spin on.
    static inline bool ACTIVATE_LIGHTS = false;

    bool IsSpinning() const;
    WheelStates State() const;
    const std::vector<WheelItem>& WheelItems() const { return wheelItems; }
    CarId NextCarToWin() const { return nextCarToWin; }
    float GoalSlice() const { return goalSlice; }
    int LastPrizeIndex() const { return lastPrizeIndex; }
    float PlannedTravel() const { return deltaRot; }
    float Travelled() const { return swipeRotation; }
    engine::Rigidbody2D* WheelBody() const { return wheelRb.get(); }
    engine::Rigidbody2D* PointerBody() const { return redArrow.get(); }

    // Prizes and odds.
    void InitializeWheel();
    void SetupAvailableWheelCars();
    void SaveWheelConfiguration();
    void RefreshWheelGraphic();
    // Draws the slice the spin will stop on; -1 while no wheel is drawn.
    int ComputeReward();
    // Pays a prize in memory (the caller stores the profile).
    void GetYourReward(const WheelItem& priceType);
    static void PlayPrizeSound(WheelItemType kind);
    void CheckForAvailableCars();

    // Mechanics.
    void Signal_OnEnter(UIPopup* popup);
    void Signal_OnExit(UIPopup* popup);
    void OnExitWheelPopup();
    void Signal_OnSpinWheelRelease(UIButton* button);
    void Signal_OnExtraSpinRelease(UIButton* button);
    void ShowNoMoreSpinPopup(bool forceShow);
    void SetBackCurrencyPopupFlag(bool value) { backFromCurrencyPopup = value; }
    void OnPopupClosed(UIButton* button);
    // A swipe's spin: the goal drawn and the start speed given.
    void StartSwipeSpin(float angularVelocity);
    void UpdateInterface();

    // Lights.
    void ResetSlices();
    void RandomSliceBlink();
    void OnRotateDotsEnter();
    void OnRotateDotsExec();
    void OnRotateDotsExit();
    void OnSpinEnter();
    void OnSpinExec();
    void OnSpinExit() {}
    void OnEndSpinEnter();
    void OnEndSpinExec();
    void OnEndSpinExit() {}
    void OnCollectRewardEnter();
    void OnCollectRewardExec() {}
    void OnCollectRewardExit();

    void awake() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;

    std::unique_ptr<QRT::Core::RandomGenerator> random = std::make_unique<QRT::Core::MersenneRandomGenerator>();
    // The spin's start speed when set; otherwise drawn between 300 and 500 degrees per second.
    std::optional<float> nextSpinSpeed;
    // The landing offset when set; otherwise drawn between -12 and 12 degrees.
    std::optional<float> nextLandingOffset;

private:
    static void ClearFireworks();

    // Prizes.
    void DrawLevel(std::vector<WheelItem>& working, int count, bool rich);
    bool RestoreWheel();
    bool IsExcluded(const WheelItem& prize) const;
    void ClearLayout();
    std::vector<int>& LevelList(WheelItem::Level level);
    bool ConfigurationIsSound() const;

    // Mechanics.
    void FindParts();
    void UpdateKinematic();
    void SetPhysics(bool dynamic);
    void SetMotor(float speed);
    float WheelAngle() const;
    void HandleSwipes();
    void UpdateDragArea();
    void GoTo(WheelStates state);
    void SetSpinButtons(bool enabled);
    void PointerSpring();

    // Lights.
    void DotChase();
    void ShowSlice(int slice, bool lit);

    // Prize state: the slices in slice order, and each level's slices by slice number.
    std::vector<WheelItem> wheelItems;
    std::vector<WheelItem> cheapPrices, mediumPrices, richPrices;
    std::vector<int> wheelCheapPrices, wheelMediumPrices, wheelRichPrices;
    float cheapPerc = 0, mediumPerc = 0, richPerc = 0;
    std::vector<CarId> carAvailableForReward;
    CarId nextCarToWin = CarId::None;
    int lastSliceIndex = -1;
    bool nearWinActive = false;
    int nearWinDirection = 1;
    float goalSlice = 0;
    bool wheelUsable = false;  // the configuration draws a wheel

    // Mechanics state.
    engine::Ref<DurvantGameplay> gameplayManager;
    engine::Ref<FiniteStateMachine> fsm;
    engine::Ref<engine::Rigidbody2D> wheelRb, redArrow;
    engine::Ref<engine::HingeJoint2D> wheelHinge, arrowHinge;
    float wheelSpeed = 0;
    bool isWheelRotating = false;
    bool spinFromSwipe = false;
    float swipeStartSpeed = 0;
    int extraSpinGained = 1, extraSpinCost = 0;
    float prevRotation = 0, swipeRotation = 0, deltaRot = 0, angDec = 0;
    float endSpinTimer = 0, blinkingTimer = 0;
    bool blinkState = false;
    engine::Ref<engine::GameObject> currentSlice;
    int lastPrizeIndex = -1;
    engine::Vec3 redArrowBakcupPos;
    bool noSpinPopupShowed = false;
    bool backFromCurrencyPopup = false;
    engine::Vec2 spinDragAreaMin, spinDragAreaSize, spinDragAreaCenterPos;
    int fingerOnSpinArea = -1;
    engine::Vec2 swipePrevPos;
    float swipeDist = 0;
    float followAngle = 0;
    bool spinDragAreaInitialized = false;

    // Lights state.
    float dotsFrequencyTimer = 0;
    double sliceBlinkTimer = -1;
    int currBlinkSlice = 0;
    bool alternate = false;
};
