#pragma once

#include "core/DateTimeManager.h"
#include "core/Signal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIButton;
class UITextField;

// The countdown of a button that is offered again a number of minutes after its last use (the
// start page's free level-up): disabled while the countdown shows the time left, enabled when it
// ends. The start of the countdown is the saved game data's levelUpBtnCountDownStartTime, so the
// wait goes on while the game is closed; time is the trusted date, which setting the device clock
// back or forth does not move.
class TimedOfferwall : public engine::Component {
public:
    static void describe(auto& c) {
        c.reference(&TimedOfferwall::offerwallButton);
        c.reference(&TimedOfferwall::countdownTextHolder);
        c.reference(&TimedOfferwall::countDownTextUi);
    }

    // Scene data.
    float countdownDurationInMinutes = 2;  // whole minutes only
    engine::Ref<UIButton> offerwallButton;
    engine::Ref<engine::GameObject> countdownTextHolder;  // may be absent
    engine::Ref<UITextField> countDownTextUi;
    QRT::Core::Signal onCountDownComplete;

    // The trusted date now; the device's without a date manager.
    static UtcDateTime Now();

    void RestartTimer();
    void OnCountDownComplete();
    // A use: the countdown starts now, and the saved game data keeps its start.
    void OpenOfferwall();
    bool CountingDown() const { return countingDown; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    bool countingDown = false;
};
