#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIButton;

// The garage arrows "ArrowsButtons": each press goes on, by message, to the active page.
class UIArrowButtons : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("Signal_OnMoveSelectedCarLeft", &UIArrowButtons::Signal_OnMoveSelectedCarLeft);
        c.message("Signal_OnMoveSelectedCarRight", &UIArrowButtons::Signal_OnMoveSelectedCarRight);
        c.message("Signal_OnLeftArrowReleased", &UIArrowButtons::Signal_OnLeftArrowReleased);
        c.message("Signal_OnRightArrowReleased", &UIArrowButtons::Signal_OnRightArrowReleased);
    }

    void OnShowArrowButtons();
    void Signal_OnMoveSelectedCarLeft(UIButton* button);
    void Signal_OnMoveSelectedCarRight(UIButton* button);
    // Only the garage changes location on these.
    void Signal_OnLeftArrowReleased(UIButton* button);
    void Signal_OnRightArrowReleased(UIButton* button);

    void awake() override;

private:
    void ToActivePage(const char* message, bool garageOnly);

    engine::Ref<engine::GameObject> interfaceSounds;
    engine::Ref<UIButton> leftArrow, rightArrow;
};
