#pragma once

#include <string>

#include "core/InstallableLink.h"

namespace engine {
class Transform;
}

// What the shared widgets read of the pages and popups and their effects: the garage
// (UIGaragePage), the reward page (UIRewardPage), the in-run page's mission progress
// (UIIngamePage.tfMissionPartial), the wheel, friends and currency popups and the fireworks
// (DurvantFireworks). While none is installed nothing spins, loads or fires.
class PagesLink : public InstallableLink<PagesLink> {
public:
    virtual int GarageCurrentSetIndex() const = 0;          // UIGaragePage.CurrentSetIndex
    virtual bool RewardPageFirstStep() const = 0;           // UIRewardPage.firstStep
    virtual std::string IngameMissionProgressText() const = 0;  // the in-run page's tfMissionPartial text
    virtual bool WheelIsSpinning() const = 0;               // UIWheelPopup.IsSpinning of the front popup
    virtual bool FriendsListStillLoading() const = 0;       // UIFBFriendsPopup.stillLoading is active
    virtual void ClearNotEnoughCoinsFlag() = 0;             // UICurrencyPopup.isFromNotEnoughCoins = false
    // DurvantFireworks.StartFireworksEffect
    virtual void StartFireworksEffect(int count, engine::Transform& placeholder) = 0;
};
