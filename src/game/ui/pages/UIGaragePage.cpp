#include "game/ui/pages/UIGaragePage.h"

#include "platform/engine/Engine.h"

void UIGaragePage::ClearSteppers() {
    for (const auto& stepper : steppers)
        if (stepper) engine::destroy(*stepper);
    steppers.clear();
}

void UIGaragePage::SkipMissionPanelAnimation() {
    if (missionPanel) engine::send(*missionPanel, "SkipNewMissionAnim");
}
