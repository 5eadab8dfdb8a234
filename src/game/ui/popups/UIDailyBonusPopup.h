#pragma once

#include <array>
#include <optional>
#include <vector>

#include "data/EconomyRecords.h"
#include "data/identifiers/RunIdentifiers.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "ui/framework/UIPopup.h"

class UIButton;
class UIDailyBonusDay;
class UITextField;
namespace engine::render {
class SpriteRenderer;
}

// The daily bonus calendar ("DailyBonusPopup"): five day cells, the days already collected, today
// and the days to come. Opening it for a counted day pays that day's reward at once (a mystery
// day first draws its prize and fades it in); collecting plays fireworks and closes the calendar
// 2 s later, once it is the front popup. Coming back to the front under another popup, or opening
// it again on a day already paid, pays nothing.
class UIDailyBonusPopup : public UIPopup {
public:
    using Base = UIPopup;
    using DailyBonusData = ::DailyBonusData;

    static constexpr int kFireworks = 25;
    static constexpr float kCloseDelay = 2;
    static constexpr float kCellSpacing = 1.75f;  // local units between two day cells
    static constexpr float kPulseScale = 1.1f, kPulseSeconds = 0.3f;

    struct CarSprite {
        CarId type = CarId::None;
        engine::render::Sprite icon;
    };

    static void describe(auto& c) {
        c.message("OnShow", &UIDailyBonusPopup::OnShow);
        c.message("Signal_OnOkRelease", &UIDailyBonusPopup::Signal_OnOkRelease);
        c.message("Signal_OnDailyItemPressed", &UIDailyBonusPopup::Signal_OnDailyItemPressed);
        c.message("Signal_OnExit", &UIDailyBonusPopup::Signal_OnExit);
        c.message("OnBackButtonAction", &UIDailyBonusPopup::OnBackButtonAction);
    }

    // Scene data.
    engine::Ref<engine::GameObject> itemRef;  // the first day cell; the others are its copies
    engine::Ref<UITextField> title, subTitle;
    engine::Ref<engine::GameObject> collectButton;  // with the text child "tfTextfield"
    // By index: 0 coins up to 100, 1 fuel below 3, 2 extra spins below 2, 3 coins up to 500,
    // 4 diamonds below 6, 6 fuel from 3, 7 extra spins from 2, 8 coins up to 5000, 9 diamonds from 6.
    std::array<engine::render::Sprite, 10> dailyBonusIcons;
    engine::render::Sprite misteryItemIcon;
    std::array<engine::render::Sprite, 6> dailyBonusBoosterIcons;  // Turbo ... MoreCheckpointTime
    std::vector<CarSprite> carIcons;
    float animationDelay = 1;
    float alphaSpeed = 1.5f;

    void OnShow(UIPopup* popup);
    void Signal_OnOkRelease(UIButton* button);
    void Signal_OnDailyItemPressed(UIButton* button);
    void Signal_OnExit(UIPopup* popup);
    void OnBackButtonAction();
    void SetDayIcon(engine::render::SpriteRenderer* icon, const DailyBonusData& reward, bool shown);
    const engine::render::Sprite& GetCarSprite() const;

    int CurrentDayIndex() const { return currentDayIdx; }
    const std::vector<engine::Ref<engine::GameObject>>& Days() const { return daysObjects; }
    const std::optional<DailyBonusData>& MisteryReward() const { return misteryReward; }
    bool Fading() const { return alphaFade != 0; }
    float CloseTime() const { return closeDailyBonusPopupTimer; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void BuildCells();
    void FillCell(UIDailyBonusDay& cell, int dayNumber, int today);
    void Collect(bool fromButton);
    bool CollectShown() const;
    void ShowCollect(bool shown);
    void UpdateFade(float step);
    void FadeOutCompleted();
    void FadeInCompleted();
    void setAlpha(float alpha);
    UIDailyBonusDay* Cell(int index) const;

    std::vector<engine::Ref<engine::GameObject>> daysObjects;
    std::array<engine::render::Sprite, 6> boosterIcons;  // rebuilt from dailyBonusBoosterIcons when enabled
    engine::Ref<engine::GameObject> interfaceSounds;
    int currentDayIdx = -1;
    std::optional<DailyBonusData> misteryReward;
    float closeDailyBonusPopupTimer = -1;
    engine::Ref<engine::GameObject> itemAnimated;
    int alphaFade = 0;
    float alphaAnimationDelay = 0;
    float alphaValue = -1;
    engine::tween::TweenId pulse = 0;
    bool inStack = false;  // shown since it was pushed: a later show is a return to the front
};
