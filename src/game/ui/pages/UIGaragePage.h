#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "ui/framework/UIPage.h"

// The car garage (object "GaragePage"). So far what the page changes and the pause popup's restart
// ask of it: the car chosen for the run, its upgrade effects, its mission panel and the restart.
class UIGaragePage : public UIPage {
public:
    using Base = UIPage;

    engine::Ref<engine::GameObject> selectedCar;        // the car object the run copies
    engine::Ref<engine::GameObject> baseParkingLotCar;  // the first car of the shown location
    engine::Ref<engine::GameObject> missionPanel;
    std::vector<engine::Ref<engine::GameObject>> steppers;  // upgrade effect objects on screen

    // Restarts a run from the booster shop with the selected car (the first European car while
    // none was chosen). The pause popup is already gone.
    void RestartSession();
    void ClearSteppers();
    // The mission panel jumps to the end of its new-mission animation.
    void SkipMissionPanelAnimation();
};
