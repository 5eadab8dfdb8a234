#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "ui/framework/UIPage.h"

// The special-vehicles garage (object "TrucksPage"). So far only its duration-bar effects, which
// go when the page is left.
class UITrucksPage : public UIPage {
public:
    using Base = UIPage;

    std::vector<engine::Ref<engine::GameObject>> steppers;  // effect objects on screen

    void ClearSteppers();
};
