#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/InstallableLink.h"

namespace engine {
class GameObject;
}

// What the shared widgets ask of the UI root (UIRoot): the page names it remembers, its number
// formatting, the level-bar forwarding and the service popups it opens. While none is installed
// the page names read as the root's initial values and the requests do nothing.
class UIRootLink : public InstallableLink<UIRootLink> {
public:
    // UIRoot.lastPageShown, lastPageVisited and lastPageBeforePopup.
    virtual std::string LastPageShown() const = 0;
    virtual void SetLastPageShown(std::string_view page) = 0;
    virtual void SetLastPageVisited(std::string_view page) = 0;
    virtual std::string LastPageBeforePopup() const = 0;
    virtual void SetLastPageBeforePopup(std::string_view page) = 0;

    // UIRoot.FormatTextNumber: thousands grouped with the language's separator.
    virtual std::string FormatTextNumber(int number) const = 0;
    // UIRoot.UpdateExperienceBarAnimated: the level bar's animated gain, times the run's
    // experience multiplier.
    virtual void UpdateExperienceBarAnimated(float delay, int experienceGained, float speed) = 0;
    // UIRoot.UpdateAvatarPicture: the level bar's player picture.
    virtual void UpdateAvatarPicture() = 0;
    // UIRoot.SetupWheelButtonBounce: the spin-wheel button pulses while spins may bounce.
    virtual void SetupWheelButtonBounce(engine::GameObject& button) = 0;
    // UIRoot.ShowFBLoginSequence, HideLoadingPopup, ShowDailyBonusPopup and OpenHelpPopup.
    virtual void ShowFBLoginSequence(std::function<void(bool)> successCallback) = 0;
    virtual void HideLoadingPopup() = 0;
    virtual void ShowDailyBonusPopup() = 0;
    virtual void OpenHelpPopup() = 0;
};
