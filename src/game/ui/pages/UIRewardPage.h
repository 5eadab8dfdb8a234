#pragma once

#include "platform/engine/Ref.h"
#include "ui/framework/UIPage.h"

// The end-of-run reward page (object "RewardPage"). So far the flags and parts that the page
// changes read: its first step, whether this visit has had its first entry, and its bottom bar.
class UIRewardPage : public UIPage {
public:
    using Base = UIPage;

    static inline bool firstStep = true;        // the page is in its first step
    static inline bool alreadyEntered = false;  // this visit has had its first entry

    engine::Ref<engine::GameObject> bottomBar;  // the UI root's "RewarBottomBar", handed over by the transitions

    // Stops the page's own routines and tweens.
    void StopAllAnimations();

    void onEnable() override;
};
