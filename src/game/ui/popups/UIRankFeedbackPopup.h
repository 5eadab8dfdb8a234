#pragma once

#include "ui/framework/UIPopup.h"

// The level-up popup (object "RankFeedbackPopup"). So far only its part in leaving the reward
// page: when the player continued while it was open, its closing carries the page change out.
class UIRankFeedbackPopup : public UIPopup {
public:
    using Base = UIPopup;

    void onDisable() override;
};
