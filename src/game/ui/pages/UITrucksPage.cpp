#include "game/ui/pages/UITrucksPage.h"

#include "platform/engine/Engine.h"

void UITrucksPage::ClearSteppers() {
    for (const auto& stepper : steppers)
        if (stepper) engine::destroy(*stepper);
    steppers.clear();
}
