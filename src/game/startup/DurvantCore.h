#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class UITextField;

// The core object of the main scene: loads the profile when it wakes and whenever the application
// comes back, initialises the level root, keeps the game data loaded, and on application pause
// saves the profile and, in a run with no popup in front, pauses the run with the pause popup.
class DurvantCore : public engine::Component {
public:
    static void describe(auto& c) {
        c.routine("UpdateDeviceMusicPlayingDelayed", &DurvantCore::UpdateDeviceMusicPlayingDelayed);
        c.reference(&DurvantCore::fpsText);
    }

    engine::Ref<UITextField> fpsText;  // scene data: the frame rate, hidden at start

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

private:
    engine::Routine UpdateDeviceMusicPlayingDelayed();
    static void PauseTheRun();
};
