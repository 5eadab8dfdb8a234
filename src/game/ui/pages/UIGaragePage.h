#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/framework/UIPage.h"

class UIButton;

// The car garage (object "GaragePage"). So far what the page changes and the pause popup's restart
// ask of it: the car chosen for the run, its upgrade effects, its mission panel and the restart.
class UIGaragePage : public UIPage {
public:
    using Base = UIPage;

    static void describe(auto& c) {
        // ---- Run start and restart
        c.message("Signal_OnPlayRelease", &UIGaragePage::Signal_OnPlayRelease);
        c.message("LevelLoaded", &UIGaragePage::LevelLoaded);
        c.routine("StartPlay", &UIGaragePage::StartPlay);
        c.routine("StartPlayImmediatly", &UIGaragePage::StartPlayImmediatly);
        // ---- End of run start and restart
    }

    int currentSetIndex = -1;  // the location shown (0 Europe, 1 Asia, 2 NY, 3 USA); -1 before the first entry
    engine::Ref<engine::GameObject> selectedCar;        // the car object the run copies
    engine::Ref<engine::GameObject> baseParkingLotCar;  // the first car of the shown location
    engine::Ref<engine::GameObject> missionPanel;
    std::vector<engine::Ref<engine::GameObject>> steppers;  // upgrade effect objects on screen

    void ClearSteppers();
    // The mission panel jumps to the end of its new-mission animation.
    void SkipMissionPanelAnimation();

    // ---- Run start and restart (UIGaragePageRunStart.cpp)
    // Play: a car the player owns and a fuel unit or a running fuel freeze start the run; the
    // location loads and the booster shop follows (the first play and the tutorial race at once).
    void Signal_OnPlayRelease(UIButton* button);
    // Restarts a run from the booster shop with the selected car (the first European car while
    // none was chosen). The pause popup is already gone.
    void RestartSession();
    // The page's flyers of the run start stop and forget whom they would call.
    void ResetStartSequence();
    // A car object as the live player car (on) or as a display model (off).
    static void ActivatePlayer(engine::GameObject& car, bool on);

    // Tutorial backup, taken by Play while the tutorial runs and given back by the next entry.
    int backupCurrentSetIndex = -1;
    int backupCategorySelectedCar = 0;
    engine::Vec3 backupSliderPosition{};
    engine::Ref<UIButton> lastButton;  // the Play press that offered the car for sale
    // ---- End of run start and restart

private:
    // ---- Run start and restart
    void LevelLoaded();
    engine::Routine StartPlay();
    engine::Routine StartPlayImmediatly();
    // The location of the run: the one shown, else that of the environment loaded.
    int RunSetIndex() const;
    void PlaceCarForTheRun();
    void StartRaceAtOnce();
    // ---- End of run start and restart
};
