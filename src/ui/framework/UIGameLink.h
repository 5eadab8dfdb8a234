#pragma once

#include "core/InstallableLink.h"

// What the framework's game widgets ask of the game above them: the run controller's coins, the
// run counters' score and the page transitions. The game installs an implementation at start-up;
// while none is installed credits are dropped (logged) and no transition blocks the buttons.
class UIGameLink : public InstallableLink<UIGameLink> {
public:
    // DurvantGameplay.CoinsCollected += coins.
    virtual void AddCoinsCollected(int coins) = 0;
    // UISharedData.AddScore.
    virtual void AddScore(int score) = 0;
    // DurvantUITransitionManager.ButtonsCantWork: a page transition or a modal popup is on.
    virtual bool ButtonsCantWork() const = 0;
};
