#pragma once

#include "game/ui/popups/UIAdvicePopup.h"

class UITextField;

// The advice (object "ReachRankPopup") that the garage shows after some visits while a location is
// locked by level: which level unlocks it. The garage fills the level and the location's line
// right after opening it.
class UIReachRankPopup : public UIAdvicePopup {
public:
    using Base = UIAdvicePopup;

    static void describe(auto& c) {
        c.message("OnResizeDone", &UIReachRankPopup::OnResizeDone);
        c.reference(&UIReachRankPopup::tfText1);
        c.reference(&UIReachRankPopup::tfText2);
        c.reference(&UIReachRankPopup::tfLevelText);
        c.reference(&UIReachRankPopup::tfTap);
        c.reference(&UIReachRankPopup::starsGo);
    }

    // Scene data.
    engine::Ref<UITextField> tfText1, tfText2, tfLevelText, tfTap;
    engine::Ref<engine::GameObject> starsGo;

    // Centres the first line on its length, with the stars right after it.
    void OnResizeDone(UITextField* field);

protected:
    void ShowTexts() override;
};
