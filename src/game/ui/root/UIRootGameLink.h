#pragma once

#include "ui/framework/UIGameLink.h"

// What the UI toolkit's widgets ask of the game, answered by the run controller, the run counters
// on the UI root and the page transitions. The UI root installs it while it lives.
class UIRootGameLink : public UIGameLink {
public:
    void AddCoinsCollected(int coins) override;
    void AddScore(int score) override;
    bool ButtonsCantWork() const override;
};
