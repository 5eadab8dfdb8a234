#pragma once

#include <string>

#include "game/ui/shared/PagesLink.h"

// The shared widgets' way to the pages and popups the UI manager holds and to the fireworks;
// installed by the UI root while it lives.
class UIRootPagesLink : public PagesLink {
public:
    int GarageCurrentSetIndex() const override;
    bool RewardPageFirstStep() const override;
    std::string IngameMissionProgressText() const override;
    bool WheelIsSpinning() const override;
    bool FriendsListStillLoading() const override;
    void ClearNotEnoughCoinsFlag() override;
    void StartFireworksEffect(int count, engine::Transform& placeholder) override;
};
