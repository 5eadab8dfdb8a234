#pragma once

#include "platform/engine/Component.h"

// Switches on the UI manager of the object "UIManager" when it wakes, and asks every frame for
// normal speed. It asks the master time source, so a pause (engine time scale 0) still holds:
// forcing the engine's time scale to 1 every frame would run a paused game on. Without a time
// manager nothing else sets the time scale, so there is nothing to ask.
class plus : public engine::Component {
public:
    void awake() override;
    void update() override;
};
