#pragma once

#include <string_view>

#include "core/InstallableLink.h"

// What the shared widgets ask of the page-change choreography (DurvantUITransitionManager) and
// of the enter/exit animations (UIEnterExitAnimations). Every page change follows its protocol:
// OnPageExiting, wait until ActiveAnimationsCounter is 0 or less, change, OnPageChanged. While
// none is installed nothing animates and nothing blocks the buttons.
class PageTransitionsLink : public InstallableLink<PageTransitionsLink> {
public:
    virtual void OnPageExiting(std::string_view current, std::string_view next) = 0;
    virtual void OnPageChanged(std::string_view next, std::string_view old) = 0;
    // A page transition or a modal popup is on (also UIGameLink::ButtonsCantWork).
    virtual bool ButtonsCantWork() const = 0;
    // DurvantUITransitionManager.isInTransition.
    virtual bool IsInTransition() const = 0;
    // DurvantUITransitionManager.OpenPopup: pushes a popup with its enter animations.
    virtual void OpenPopup(std::string_view popup) = 0;
    // UIEnterExitAnimations.activeAnimationsCounter: exit animations still running.
    virtual int ActiveAnimationsCounter() const = 0;
};
