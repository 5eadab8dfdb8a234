#pragma once

#include <string>

#include "core/InstallableLink.h"
#include "data/identifiers/EnvironmentIdentifiers.h"

// UIBuyFeedbackPopup.ItemBought: what a purchase bought, which chooses the popup's share text.
enum class ItemBought : int { Car = 0, ParkingLot = 1, SpecialUnlock = 2, Other = 3 };

// What the profile asks of the subsystems that come after it in the build order: the run
// controller, the UI root and its popups, the interface sounds and the social back end. They
// install an implementation at start-up; while none is installed the profile reads an experience
// multiplier of 1 and no environment, and shows and stores nothing outside itself.
class ProfileServices : public InstallableLink<ProfileServices> {
public:
    // DurvantGameplay.ExperienceMultiplier
    virtual float ExperienceMultiplier() const = 0;
    // DurvantEnvironment.currentEnvironment, which picks the best-distance slot
    virtual Environments CurrentEnvironment() const = 0;

    // UIRoot.PauseExperienceBarAnimation
    virtual void PauseExperienceBarAnimation(bool pause) = 0;
    // Opens "RankFeedbackPopup" through the transition manager, fills it (UIRankFeedbackPopup.SetText)
    // and sends it "StartFireworks".
    virtual void ShowRankFeedbackPopup(const std::string& title, const std::string& description,
                                       const std::string& number, bool share) = 0;
    // DurvantUITransitionManager.OpenBuyPopup, then the item kind and name on the front popup when
    // it is "SingleButtonFeedbackPopup" with a UIBuyFeedbackPopup.
    virtual void OpenBuyPopup(const std::string& title, const std::string& description, ItemBought item,
                              const std::string& itemName) = 0;
    // DurvantInterfaceSounds.Buy on the object tagged "Sounds"
    virtual void PlayBuySound() = 0;
    // QxSocialApiManager: stores the level and the experience that exceed the last ones it stored
    // (as public values named by DurvantQxSocialApiData) and remembers them as stored.
    virtual void StoreProgress(int level, int experience) = 0;
};
