#pragma once

#include "BootedGame.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/pages/UIStartPage.h"
#include "platform/settings/CurrentSettings.h"

namespace content_testing {

// A returning player's game on the start page, past the tutorial, the first play and the first
// failed run's advice to upgrade instead of skipping; StartRace
// presses Play on the start page, in the garage and in the booster shop and waits for the race.
class BootedRace : public BootedGame {
protected:
    void SetUp() override {
        Boot();
        EncryptedPlayerPrefs::SetInt(DurvantTutorialManager::kStoredKey, 0);
        DurvantTutorialManager::Instance()->SetTutorialActive(false);
        PlayerPersistentData::Instance().SaveFirstTimePlayed();
        engine::settings().setInt(UIRewardPage::skipMissionCounterID, 0);
        UIRewardPage::skipMissionCounter = 0;
        frames(2);
    }
    void StartRace() {
        frames(2);
        Press(UIStartPage::CardPlayPath(0));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 600));
        Press(kGaragePlay);
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "InAppPage"; }, 600));
        Press(kShopPlay);
        ASSERT_TRUE(StepUntil([this] { return Gameplay().Gameplaystarted(); }, 600));
    }
    static constexpr const char* kGaragePlay = "UIManager/UI/GaragePage/AnchorBottomRight/PlayButton";
    static constexpr const char* kShopPlay = "UIManager/UI/InAppPage/BottomRightAnchor/PlayButton";
    DurvantGameplay& Gameplay() const { return *DurvantGameplay::Instance(); }
};

}  // namespace content_testing
