#pragma once

#include <string>
#include <string_view>

#include "core/Manager.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class DurvantGameplay;

// The persistent UI root on the object "UI", beside the run counters (UISharedData). It turns the
// ready, go, checkpoint and time-out moments of a run into flyers, sounds and run messages.
class UIRoot : public Manager<UIRoot> {
public:
    using Base = Manager<UIRoot>;

    static constexpr float kTimeOutToSaveMeSeconds = 1.2f;

    static void describe(auto& c) {
        c.message("OnReadyEnded", &UIRoot::OnReadyEnded);
        c.message("OnGoEnded", &UIRoot::OnGoEnded);
        c.message("OnCheckpointEnded", &UIRoot::OnCheckpointEnded);
        c.message("OnTimeOutEnded", &UIRoot::OnTimeOutEnded);
        c.routine("DelaySequence", &UIRoot::DelaySequence);
    }

    static UIRoot* Instance() { return Get(); }

    // Scene data: how long a flyer stays on screen (seconds of engine time).
    float flyerSeconds = 1.0f;

    // Plays the flyer "SimpleFlyer" showing `text`; when it ends, `endMethod` (if any) is sent to
    // this object. Until the UI manager plays pooled flyers, a flyer is its text held on screen for
    // `flyerSeconds`.
    void PlaySimpleFlyer(std::string text, std::string_view endMethod);
    const std::string& LastFlyerText() const { return lastFlyerText_; }

    // The car passed a checkpoint gate: the next checkpoint, the refill and its messages.
    void OnCheckpointEnter();
    // The car has stopped after the time ran out: the "timeout" flyer, then the save-me offer.
    void LaunchTimeOutFlyer();
    // Restart and quit: no save-me offer follows.
    void StopGoingRewardIfNecessary() { stopRoutine("DelaySequence"); }

    void OnChangePlayerCar();  // the car tagged "Player" changed
    void SetupBackground(Environments environment) { background_ = environment; }
    Environments Background() const { return background_; }
    void ActivateBackground(bool active) { backgroundActive_ = active; }
    bool BackgroundActive() const { return backgroundActive_; }
    void PauseExperienceBarAnimation(bool pause) { experienceBarPaused_ = pause; }
    bool ExperienceBarPaused() const { return experienceBarPaused_; }

private:
    void GetReferences();
    void OnReadyEnded();
    void OnGoEnded();
    void OnCheckpointEnded();
    void OnTimeOutEnded() { startRoutine("DelaySequence"); }
    engine::Routine DelaySequence();
    engine::Routine FlyerOnScreen(engine::MessageId endMethod);
    std::string Translate(std::string_view key) const;

    engine::Ref<DurvantGameplay> gameplayManager_;
    engine::Ref<engine::GameObject> interfaceSounds_;
    engine::Ref<engine::GameObject> player_;
    std::string lastFlyerText_;
    Environments background_ = Environments::Europe;
    bool backgroundActive_ = true;
    bool experienceBarPaused_ = false;
};
