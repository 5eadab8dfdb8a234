#pragma once

#include <cstdint>

#include "core/Manager.h"

// The first-run tutorial on the "GameplayManagers" object: other parts ask it whether input,
// spawning or time are gated. Only what the run controller needs is here; the steps, popups and
// scripted spawns come with the tutorial itself, and so does the stored flag, so the tutorial is
// off unless someone switches it on.
class DurvantTutorialManager : public Manager<DurvantTutorialManager> {
public:
    using Base = Manager<DurvantTutorialManager>;

    enum class TutorialType : std::int32_t {
        None = -1,
        FreeDrive = 0,
        AvoidFirstCar = 1,
        SingleSlipstream = 2,
        Turbo = 3,
        Trucks = 4,
        End = 5,
    };

    static DurvantTutorialManager* Instance() { return Get(); }

    bool TutorialActive() const { return tutorialActive; }
    void SetTutorialActive(bool active) { tutorialActive = active; }
    // Active and the in-run page is the active page.
    bool TutorialActiveAndIngame() const;
    bool WasTutorialActive() const { return wasTutorialActive; }
    void SetWasTutorialActive(bool was) { wasTutorialActive = was; }
    void CheckTutorialEnded() { wasTutorialActive = false; }
    bool DeactivatePlayerInputs() const { return freezeControls; }
    void SetDeactivatePlayerInputs(bool freeze) { freezeControls = freeze; }
    TutorialType NextTutorial() const { return nextTutorial; }

    // Starts the tutorial in place of the ready sequence: free drive with both arrows and traffic.
    void Initialize();
    // Raises the scripted-spawn flag once while the trucks step waits for it.
    bool CanSpawnTrucks();
    void ActivateIngameArrows(bool active);
    // A restart or quit during the tutorial: its popup goes and the arrows stop blinking; the
    // tutorial stays on for the next run.
    void StopTutorial();
    // Ends the tutorial's slow motion.
    void StopRallenty();

private:
    bool wasTutorialActive = false;
    bool tutorialActive = false;
    bool freezeControls = false;
    TutorialType nextTutorial = TutorialType::None;
    bool nextTutorialSpawnFlag = false;
};
