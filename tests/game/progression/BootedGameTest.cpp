#include <gtest/gtest.h>

#include <string>

#include "BootedRace.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/progression/DurvantRankManager.h"
#include "game/progression/DurvantRunProgress.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/popups/UISaveMePopup.h"
#include "game/ui/root/UIRoot.h"

namespace {

// The booted game with a returning player's race under way.
class BootedCareer : public content_testing::BootedRace {
protected:
    void SetUp() override {
        BootedRace::SetUp();
        StartRace();
    }
    // The countdown runs out and every save-me offer is declined: the run ends for good.
    void EndTheRun() {
        frames(120);
        Gameplay().SetGameplayTime(0.05f);
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SaveMePopup"; }, 60 * 15));
        auto* popup = engine.find<UISaveMePopup>(true);
        for (int skip = 0; skip < 5 && FrontPopup() == "SaveMePopup"; ++skip) popup->SkipPopup();
        ASSERT_EQ(ActivePage(), "RewardPage");
    }
    PlayerPersistentData& Profile() const { return PlayerPersistentData::Instance(); }
};

TEST_F(BootedCareer, TheCareersManagersAreInTheGame) {
    ASSERT_NE(DurvantFuelManager::Instance(), nullptr);
    EXPECT_EQ(DurvantFuelManager::Instance()->Fuel(), DurvantFuelManager::Instance()->MaxFuel() - 1);  // the run's unit
    ASSERT_NE(DurvantRankManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(DurvantRankManager::Instance()->CurrentRank(), 1.0f);
    ASSERT_NE(DurvantAchievements::Instance(), nullptr);
    EXPECT_TRUE(DurvantAchievements::Instance()->IsRunning());
}

// The run's distance pays a tenth of its metres in experience; the level rises and its reward
// (1000 coins at level 2) is stored with it.
TEST_F(BootedCareer, ARunsEndAddsExperienceAndTheLevelRises) {
    Profile().SetExperience(Profile().NextExperienceLevelThreshold() - 1);
    const float coins = Profile().Coins();
    EndTheRun();
    const auto* progress = engine.find<DurvantRunProgress>();
    ASSERT_NE(progress, nullptr);
    EXPECT_GT(progress->LastRunExperience(), 0);
    EXPECT_EQ(Profile().Level(), 2);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("pl"), 2);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(DurvantRankManager::kRewardedLevelKey), 2);
    EXPECT_GE(Profile().Coins(), coins + 1000);
    EXPECT_FALSE(DurvantAchievements::Instance()->IsRunning());
}

TEST_F(BootedCareer, QuittingARunFromPauseEndsTheAchievementsRun) {
    ASSERT_TRUE(DurvantAchievements::Instance()->IsRunning());
    UIRoot::Instance()->QuitFromGame();
    frames(2);
    EXPECT_FALSE(DurvantAchievements::Instance()->IsRunning());
    EXPECT_EQ(engine.find<DurvantRunProgress>()->LastRunExperience(), 0);  // no run end, no experience
}

}  // namespace
