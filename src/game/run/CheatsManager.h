#pragma once

// Debug builds only: developer shortcuts bound to buttons of development scenes.
#ifndef NDEBUG

#include "platform/engine/Component.h"

class CheatsManager : public engine::Component {
public:
    // Ends the run as the save-me popup's skip does, with a score of 40000 and 2000 coins, and
    // shows the reward page.
    void SkipToReward();
};

#endif
