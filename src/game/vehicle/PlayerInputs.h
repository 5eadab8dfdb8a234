#pragma once

#include <string_view>

#include "game/run/DurvantTutorialManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"

// On every car template: turns the left and right arrow keys into the car's lane messages
// ("OnLeftInputDown" ... "OnRightInputUp" to its own object) and carries the in-run boost button's
// run-start boost; Up or Space presses that button while it shows. The keys are stopped until the
// car starts running, on pause and when the car dies, except for the arrows on a tutorial popup
// that waits for a tap.
class PlayerInputs : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnPause", &PlayerInputs::StopInputs);
        c.message("OnDead", &PlayerInputs::StopInputs);
        c.message("OnResume", &PlayerInputs::OpenInputs);
        c.message("OnStartRunning", &PlayerInputs::OpenInputs);
        c.message("OnReset", &PlayerInputs::OpenInputs);
    }

    // The component that started last; the boost button calls through it.
    static PlayerInputs* Instance() { return instance_; }

    bool InputsStopped() const { return stopInputs_; }
    // The boost button: a turbo, else a special vehicle, when the equipped boosters asked for one.
    void TurboBoost();

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void StopInputs() { stopInputs_ = true; }
    void OpenInputs() { stopInputs_ = false; }
    using TutorialActions = DurvantTutorialManager::TutorialActions;
    void ArrowKey(engine::Key key, TutorialActions tap, std::string_view down, std::string_view up);
    void Release(TutorialActions tap, std::string_view up);
    void BoostKey();

    static inline PlayerInputs* instance_ = nullptr;

    bool stopInputs_ = true;
};
