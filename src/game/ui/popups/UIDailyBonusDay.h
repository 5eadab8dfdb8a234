#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UITextField;

// One day cell of the daily bonus calendar: its passed, normal and today looks, its texts and its
// prize icon. The cell also holds the children "fireworks", "dayten_bg" and "tfPrize".
class UIDailyBonusDay : public engine::Component {
public:
    static void describe(auto& c) {
        c.reference(&UIDailyBonusDay::passedGraphic);
        c.reference(&UIDailyBonusDay::normalGraphic);
        c.reference(&UIDailyBonusDay::todayGraphic);
        c.reference(&UIDailyBonusDay::dayTextField);
        c.reference(&UIDailyBonusDay::prizeTextField);
        c.reference(&UIDailyBonusDay::todayTextField);
        c.reference(&UIDailyBonusDay::icon);
    }

    // Scene data.
    engine::Ref<engine::GameObject> passedGraphic, normalGraphic, todayGraphic;
    engine::Ref<UITextField> dayTextField, prizeTextField, todayTextField;
    engine::Ref<engine::GameObject> icon;  // with a sprite renderer
};
