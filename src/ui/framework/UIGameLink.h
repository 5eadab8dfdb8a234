#pragma once

#include "core/HookHandle.h"
#include "core/HookSlot.h"

// What the framework's game widgets ask of the game above them: the run controller's coins, the
// run counters' score and the page transitions. The game installs an implementation at start-up;
// while none is installed credits are dropped (logged) and no transition blocks the buttons.
class UIGameLink {
public:
    virtual ~UIGameLink() = default;

    // DurvantGameplay.CoinsCollected += coins.
    virtual void AddCoinsCollected(int coins) = 0;
    // UISharedData.AddScore.
    virtual void AddScore(int score) = 0;
    // DurvantUITransitionManager.ButtonsCantWork: a page transition or a modal popup is on.
    virtual bool ButtonsCantWork() const = 0;

    // Installed until the handle goes.
    [[nodiscard]] static QRT::Core::HookHandle Install(UIGameLink& link) { return Slot().Install(link); }
    static UIGameLink* Installed() { return Slot().Installed(); }

private:
    static QRT::Core::HookSlot<UIGameLink>& Slot() {
        static QRT::Core::HookSlot<UIGameLink> slot;
        return slot;
    }
};
