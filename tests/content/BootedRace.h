#pragma once

#include "BootedGame.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/pages/UIStartPage.h"

namespace content_testing {

// A returning player's game on the start page, past the tutorial; StartRace presses Play and waits
// for the race.
class BootedRace : public BootedGame {
protected:
    void SetUp() override {
        Boot();
        EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
        DurvantTutorialManager::Instance()->SetTutorialActive(false);
        frames(2);
    }
    void StartRace() {
        frames(2);
        Press(UIStartPage::CardPlayPath(0));
        ASSERT_TRUE(StepUntil([this] { return Gameplay().Gameplaystarted(); }, 600));
    }
    DurvantGameplay& Gameplay() const { return *DurvantGameplay::Instance(); }
};

}  // namespace content_testing
