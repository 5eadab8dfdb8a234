#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/EconomyRecords.h"
#include "game/ui/popups/UISaveMeItem.h"
#include "platform/engine/Ref.h"
#include "ui/framework/UIPopup.h"

class UIButton;

// The save-me popup (object "SaveMePopup"), pushed when the time of a run has run out. It offers
// one way to go on (a helping hand near a checkpoint, the third bolt when two are collected, else
// extra time) for coins on the first save-me of a run and diamonds after, or for a free video on
// the first one after Play; a countdown bar runs on the game clock meanwhile. Buying resumes the
// run through the run controller; skipping through the bar, or the bar running out, ends the run
// and goes to the reward page.
//
// The first enable builds one row (a UISaveMeItem) per offer type from `rowTemplate` below the
// popup's "content", named "HelpingHandRow", "ThirdBoltRow" and "TimeRow"; one row shows at a time.
class UISaveMePopup : public UIPopup {
public:
    using Base = UIPopup;
    using SaveMeButtonType = ::SaveMeButtonType;

    struct SaveMeButtonStruct {
        engine::Ref<engine::GameObject> button;
        SaveMeButtonType type = SaveMeButtonType::Time;
    };

    static void describe(auto& c) {
        c.message("Signal_OnShow", &UISaveMePopup::Signal_OnShow);
        c.message("Signal_OnGoToOffgame", &UISaveMePopup::Signal_OnGoToOffgame);
        c.message("OnBackButtonAction", &UISaveMePopup::OnBackButtonAction);
        c.message("OnSpacePressed", &UISaveMePopup::OnSpacePressed);
        c.message("ResetSaveMeTimer", &UISaveMePopup::ResetSaveMeTimer);
        c.message("OnLaunchBestMetersFlyer", &UISaveMePopup::OnLaunchBestMetersFlyer);
        c.message("OnLaunchYourMetersFlyer", &UISaveMePopup::OnLaunchYourMetersFlyer);
        c.message("Signal_OnHide", &UISaveMePopup::Signal_OnHide);
        c.reference(&UISaveMePopup::rowTemplate);
        c.reference(&UISaveMePopup::bestObj);
        c.reference(&UISaveMePopup::metersObj);
    }

    static constexpr float kSkipShare = 0.25f;  // one skip takes this share of the countdown

    engine::Ref<engine::GameObject> rowTemplate;
    // The best-distance and your-distance flyers' templates: a "TextLabel" text with an animation.
    engine::Ref<engine::GameObject> bestObj, metersObj;
    // Where the flyers start: the screen's left and right edges, below the offer's panel.
    engine::Vec3 bestFlyerStart{-1.5f, -0.75f, 0}, yourFlyerStart{1.5f, -0.6f, 0};
    int buttonsNumber = 3;
    std::vector<SaveMeButtonStruct> buttons;
    bool elementsHaveBeenAdded = false;
    std::array<int, 3> coinsValues{300, 500, 700};   // coin price by offer type
    std::array<int, 3> baseDiamondsValues{1, 1, 2};  // the configuration's second value, not a price
    std::array<int, 3> secondsValues{10, 5, 5};      // seconds granted by offer type
    std::vector<float> costs;                        // diamond prices of the later save-mes of a run
    int counter = 0;                                 // index into costs of the next diamond price
    float duration = 5;                              // seconds of the countdown
    engine::Vec3 restPosition{0, 0, -0.1f};          // the popup's place; x follows the car's side

    SaveMeButtonType ShownOffer() const { return offer_; }
    UISaveMeItem* CurrentItem() const { return currentItem_.get(); }
    UISaveMeItem* Row(SaveMeButtonType type) const;
    float TimeRemaining() const { return timer_; }
    int CurrentSaveMeCost() const;
    // "OnFinalCameraEvent" to the main camera, before a run resumes or when it ends here.
    static void SendFinalCameraEvent();

    // A press of the skip button: a quarter of the countdown, or the end of the run once less
    // than a quarter is left.
    void SkipPopup();
    void ResetSaveMeTimer() { timer_ = duration; }
    // The best distance of the location, and the run's, fly in (once while the popup shows).
    void OnLaunchBestMetersFlyer();
    void OnLaunchYourMetersFlyer();
    void DestroyAnimatedTexts();
    engine::GameObject* BestMetersFlyer() const { return bestMeters_.get(); }
    engine::GameObject* YourMetersFlyer() const { return yourMeters_.get(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void Signal_OnShow(UIPopup* popup);
    void Signal_OnHide(UIPopup*) { DestroyAnimatedTexts(); }
    engine::GameObject* LaunchFlyer(const engine::Ref<engine::GameObject>& flyerTemplate, engine::Vec3 at,
                                    std::string_view key, int meters);
    void Signal_OnGoToOffgame(UIButton* button);
    void OnBackButtonAction();
    void OnSpacePressed();

    void BuildRows();
    void ReadConfiguration();
    void PlaceAwayFromTheCar();
    SaveMeButtonType ChooseOffer() const;
    void ShowOffer();
    void SetBar(float share);
    void EndRun();

    SaveMeButtonType offer_ = SaveMeButtonType::Time;
    float timer_ = -1;
    bool finalCameraActive_ = false;
    engine::Ref<engine::GameObject> timeBar_;
    engine::Ref<UISaveMeItem> currentItem_;
    engine::Ref<engine::GameObject> bestMeters_, yourMeters_;
};
