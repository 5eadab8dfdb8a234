#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Manager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class DurvantGameplay;
class DurvantSpawnManager;
class PlayerKinematics;
class UIManager;

// The first-run tutorial on the "GameplayManagers" object: a free drive, then five steps, each
// announced by a popup over a slowed-down and then paused game. It gates the player's input and
// the ordinary traffic, tells the spawn manager which scripted objects to place, and ends by
// starting a normal race. The stored flag "tut_act" (1 by default) decides whether it runs.
class DurvantTutorialManager : public Manager<DurvantTutorialManager> {
public:
    using Base = Manager<DurvantTutorialManager>;

    static constexpr std::string_view kStoredKey = "tut_act";
    static constexpr float kSlowDownSeconds = 0.75f;
    static constexpr float kSlowestFactor = 0.05f;
    static constexpr int kFreeDriveTaps = 3;  // taps on each side beyond which the first popup shows
    // The slow-motion variant: the popups come with the slow-down, so the scripted cars and the
    // bolts call them from further away.
    static constexpr bool TUTORIAL_WITH_SLOWMOTION = true;

    enum class TutorialType : std::int32_t {
        None = -1,
        FreeDrive = 0,
        AvoidFirstCar = 1,
        SingleSlipstream = 2,
        Turbo = 3,
        Trucks = 4,
        End = 5,
    };
    enum class TutorialActions : std::int32_t { None = -1, TapEverywhere = 0, TapRight = 1, TapLeft = 2 };

    static void describe(auto& c) {
        c.message("Load", &DurvantTutorialManager::Load);
        c.message("Save", &DurvantTutorialManager::Save);
        c.routine("DelayedPause", &DurvantTutorialManager::DelayedPause);
        c.routine("ShowWarningPopup", &DurvantTutorialManager::ShowWarningPopup);
        c.reference(&DurvantTutorialManager::tutPopup);
    }

    static DurvantTutorialManager* Instance() { return Get(); }

    // Scene data.
    float unskippablePopupTime = 1;                    // seconds of UI time before a popup takes the tap
    std::vector<float> nextTutorialTimerRef{0, 0.5f, 2.5f};  // delays of the scripted spawns

    bool TutorialActive() const { return tutorialActive; }
    void SetTutorialActive(bool active) { tutorialActive = active; }
    // Active and the in-run page is the active page.
    bool TutorialActiveAndIngame() const;
    bool WasTutorialActive() const { return wasTutorialActive; }
    void SetWasTutorialActive(bool was) { wasTutorialActive = was; }
    void CheckTutorialEnded() { wasTutorialActive = false; }
    bool DeactivatePlayerInputs() const { return freezeControls; }
    void SetDeactivatePlayerInputs(bool freeze) { freezeControls = freeze; }
    bool LocationAndCarChanged() const { return locationAndCarChanged; }
    void SetLocationAndCarChanged(bool changed) { locationAndCarChanged = changed; }
    bool IsTutorialOnScreen() const { return tutorialOnScreen; }
    TutorialType NextTutorial() const { return nextTutorial; }
    TutorialType CurrentTutorial() const { return currentTutorial; }
    TutorialActions CurrentAction() const { return currentAction; }
    int CurrentTutorialStep() const { return currentTutorialStep; }
    int PlayerLaneDelta() const { return playerLaneDelta; }
    bool CanBeSkipped() const { return unskippableTimer < 0; }
    bool InRallenty() const { return inRallenty; }

    // Spawner: ordinary traffic waits during the slipstream and turbo steps.
    bool AvoidSpawnTraffic() const;
    // Spawner: the scripted spawn due now, or -1.
    int NextTutorialIndex() const { return nextTutorialSpawnFlag ? nextTutorialSpawnIndex : -1; }
    // Spawner, each physics step: counts the current scripted-spawn delay down.
    void UpdateTutorial(float dt);
    // Spawner, after a scripted spawn.
    void ResetTutorialTimer();
    // Raises the scripted-spawn flag once while the trucks step waits for it.
    bool CanSpawnTrucks();
    void AddTutorialCar(engine::GameObject& car) { carsList.emplace_back(&car); }
    std::size_t TutorialCarsCount() const { return carsList.size(); }
    // The car is one of the scripted cars the tutorial waits for.
    bool IsCurrentTutorialCar(const engine::GameObject& car) const;
    // A restart or quit stopped the tutorial's steps; the next jump's end or run clears it.
    bool IsTutorialStopped() const { return tutorialStopped; }
    // Spawner, each frame: the popup's unskippable time, on UI time.
    void UpdateSkippableTutorialTimer();

    // Starts the tutorial in place of the ready sequence: free drive with both arrows and traffic.
    void Initialize();
    // A tap of the in-run page (whole screen, right or left) or an arrow key.
    void OnInputProcessed(TutorialActions type);
    // A bolt is near during the turbo step, or the car ended a jump: the current step's popup.
    void ShowTutorial() { ShowPopup(); }
    // Also the scripted car's stop ahead of the player.
    void ShowPopup();
    void EndTutorial() {
        tutorialStopped = false;
        ShowPopup();
    }
    void ActivateIngameArrows(bool active);
    // Restart or quit from a tutorial run: the popup goes, the steps start over next run.
    void StopTutorial();
    // Ends the slow-down, the pending pause and every time effect.
    void StopRallenty();

    void onDestroy() override;

private:
    void Load();
    void Save();
    void FindReferences();
    void DisplayPopup(std::string_view body, std::string_view title);
    void GoNextStep();
    void EndSlowDown();
    void PopTutorialPopup();
    void SetFrontPopupText(std::string_view path, const std::string& text) const;
    std::string Text(std::string_view key) const;
    engine::Routine DelayedPause();
    engine::Routine ShowWarningPopup();

    bool wasTutorialActive = false;
    bool tutorialActive = false;
    bool locationAndCarChanged = false;
    engine::Ref<UIManager> uiManager;
    engine::Ref<DurvantGameplay> gameplayManager;
    engine::Ref<DurvantSpawnManager> spawnManager;
    engine::Ref<PlayerKinematics> playerKin;
    bool tutorialOnScreen = false;
    bool tutorialStopped = false;
    bool inRallenty = false;
    float unskippableTimer = -1;
    int currentTutorialStep = 0;
    bool freezeControls = false;
    TutorialType currentTutorial = TutorialType::None;
    TutorialType nextTutorial = TutorialType::None;
    TutorialActions currentAction = TutorialActions::None;
    std::vector<engine::Ref<engine::GameObject>> carsList;
    TutorialActions playerAction = TutorialActions::None;
    int playerLaneDelta = 0;
    int inputDxCounter = 0;
    int inputSxCounter = 0;
    bool nextTutorialSpawnFlag = false;
    int nextTutorialSpawnIndex = 0;
    std::vector<float> nextTutorialTimer;
    engine::Ref<engine::GameObject> tutPopup;
    bool masterPausedByTutorial_ = false;  // the delayed pause's own pause, undone once
};
