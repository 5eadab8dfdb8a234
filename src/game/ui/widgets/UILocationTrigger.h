#pragma once

#include "platform/engine/Component.h"

class UIButton;

// On the start page's location cards, named "location1", "location2" and so on.
class UILocationTrigger : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("Signal_OnLocationButtonPressed", &UILocationTrigger::Signal_OnLocationButtonPressed);
    }

    // The card's release: the active page hears "OnLocationReleased" with the card's number,
    // unless that location is coming soon. A name without a number, or one beyond the
    // configured locations, does nothing.
    void Signal_OnLocationButtonPressed(UIButton* button);
};
