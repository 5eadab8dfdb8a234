#pragma once

#include "platform/engine/Component.h"

// Stands in for the start page until the front-end pages exist: its play button starts a run in
// Europe, as the garage's and the booster shop's Play will.
class BootStartPage : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnPlay", &BootStartPage::OnPlay);
        c.message("LevelLoaded", &BootStartPage::LevelLoaded);
    }

private:
    void OnPlay();
    void LevelLoaded();
};
