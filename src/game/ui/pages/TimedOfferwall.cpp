/*
 * Runs a button's cooldown from a start time kept in the saved game data. Enabling the object
 * resumes the countdown from that start; a use writes a new start, saves it and counts afresh.
 * Completion enables the button, hides the countdown holder and then tells the listeners.
 */
#include "game/ui/pages/TimedOfferwall.h"

#include "core/Helper.h"
#include "data/GameDataManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

UtcDateTime TimedOfferwall::Now() {
    UtcDateTime now = DeviceUtcNow();
    bool valid = false;
    if (const DateTimeManager* clock = DateTimeManager::Instance()) clock->GetDate(now, valid);
    return now;
}

void TimedOfferwall::awake() {
    if (offerwallButton) offerwallButton->SetState(UIButton::StateType::Disabled);
    SharedUI::SetActive(countdownTextHolder.get(), true);
}

void TimedOfferwall::onEnable() { RestartTimer(); }

void TimedOfferwall::onDisable() { countingDown = false; }  // the countdown dies with the object's activity

void TimedOfferwall::remapReferences(const engine::ReferenceRemap& remap) { onCountDownComplete.RemapTargets(remap); }

void TimedOfferwall::RestartTimer() {
    countingDown = true;
    const UtcDateTime start = GameDataManager::Instance().gameData.levelUpBtnCountDownStartTime;
    // The callbacks outlive this call, so they hold a Ref and test it before touching the
    // component.
    engine::Ref<TimedOfferwall> self = this;
    // A start 90 seconds ago with the default 2 minutes leaves 30 seconds to count.
    Helper::StartRealtimeCountdown(
        *this, start, Now(), countdownDurationInMinutes,
        [self](const std::string& text) {
            if (self) SharedUI::SetText(self->countDownTextUi.get(), text);
        },
        [self] {
            if (self) self->OnCountDownComplete();
        });
}

void TimedOfferwall::OnCountDownComplete() {
    countingDown = false;
    if (offerwallButton) offerwallButton->SetState(UIButton::StateType::Normal);
    SharedUI::SetActive(countdownTextHolder.get(), false);
    onCountDownComplete.Invoke();
}

void TimedOfferwall::OpenOfferwall() {
    GameDataManager& data = GameDataManager::Instance();
    data.gameData.levelUpBtnCountDownStartTime = Now();
    data.SaveProgress();
    if (offerwallButton) offerwallButton->SetState(UIButton::StateType::Disabled);
    SharedUI::SetActive(countdownTextHolder.get(), true);
    // The running countdown still has the old start; left alive, it would write to the same text
    // as the new one.
    stopRoutine("RealtimeCountdown");
    RestartTimer();
}
