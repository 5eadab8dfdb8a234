#include <gtest/gtest.h>

#include <string>

#include "BootedRace.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantConsumableBonusManager.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/popups/UIRankFeedbackPopup.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UITextField.h"

namespace {

class LevelUpPopup : public content_testing::BootedRace {
protected:
    PlayerPersistentData& Profile() const { return PlayerPersistentData::Instance(); }
    void GainLevel(bool popup) {
        Profile().UpdateExperiencePoints(Profile().NextExperienceLevelThreshold() - Profile().Experience(), popup);
    }
    // Reaches the level before `level` quietly, then `level` with its popup.
    void ReachWithPopup(int level) {
        while (Profile().Level() < level - 1) GainLevel(false);
        frames(2);
        diamondsBefore = Profile().Diamonds();
        coinsBefore = Profile().Coins();
        GainLevel(true);
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "RankFeedbackPopup"; }, 120));
        frames(40);
    }
    UIRankFeedbackPopup& Popup() { return *engine.find<UIRankFeedbackPopup>(true); }
    // The second press comes before the close, on the button the first one hid.
    void CollectTwice() {
        auto& collect = *Popup().transform().find("content/CollectButton")->gameObject().getComponent<UIButton>();
        collect.onReleaseEvent.Invoke(&collect);
        EXPECT_FALSE(collect.gameObject().activeSelf());
        collect.onReleaseEvent.Invoke(&collect);
        ASSERT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 240));
    }
    int diamondsBefore = 0;
    float coinsBefore = 0;
};

// A diamonds level: the popup names the level and shows the diamonds with fireworks; the profile
// holds exactly the diamonds shown, and collecting twice closes once and adds nothing more.
TEST_F(LevelUpPopup, ADiamondsLevelShowsAndGrantsTheDiamondsItShows) {
    ReachWithPopup(7);
    const int diamonds = DurvantConsumableBonusManager::Instance()->GetDiamondsForLevelUp(7);
    ASSERT_GE(diamonds, 1);
    UIRankFeedbackPopup& popup = Popup();
    EXPECT_EQ(popup.greatText->text, SharedUI::Translate("level") + " 7");
    EXPECT_EQ(popup.youWinText->text, SharedUI::Translate("you_win"));
    EXPECT_EQ(popup.numText->text, UIRoot::Instance()->FormatTextNumber(diamonds));
    EXPECT_EQ(popup.collectButtonText->text, SharedUI::Translate("collect"));
    EXPECT_TRUE(popup.normalItem->activeSelf());
    EXPECT_FALSE(popup.bonusItem->activeSelf());
    EXPECT_TRUE(popup.transform().find("content/ShareButton")->gameObject().activeSelf());
    DurvantFireworks& fireworks = *DurvantFireworks::Instance();
    EXPECT_TRUE(fireworks.IsFiring() || !fireworks.Bursts().empty());
    EXPECT_EQ(Profile().Diamonds(), diamondsBefore + diamonds);

    CollectTwice();
    EXPECT_TRUE(popup.Pressed());
    EXPECT_EQ(Profile().Diamonds(), diamondsBefore + diamonds);
    EXPECT_FALSE(fireworks.IsFiring());
    EXPECT_EQ(fireworks.BurstsWaiting(), 0);
}

// A level with a bonus shows the bonus's amount and name in place of the diamonds; the bonus is
// granted once.
TEST_F(LevelUpPopup, ABonusLevelShowsItsBonusAndGrantsItOnce) {
    ReachWithPopup(2);  // a coins pack of 1000
    UIRankFeedbackPopup& popup = Popup();
    EXPECT_TRUE(popup.IsBonusAvailable());
    EXPECT_FALSE(popup.normalItem->activeSelf());
    EXPECT_TRUE(popup.bonusItem->activeSelf());
    EXPECT_EQ(popup.bonusRewardText->text, SharedUI::FormatTextNumber(1000) + " " + SharedUI::Translate("coins_pack"));
    EXPECT_EQ(popup.bonusYouWinText->text, "");
    EXPECT_FLOAT_EQ(Profile().Coins(), coinsBefore + 1000);
    CollectTwice();
    EXPECT_FLOAT_EQ(Profile().Coins(), coinsBefore + 1000);
    EXPECT_EQ(Profile().Diamonds(), diamondsBefore);
}

// The back key collects.
TEST_F(LevelUpPopup, TheBackKeyCollects) {
    ReachWithPopup(7);
    engine.input().pressKey(engine::Key::Escape);
    frames(1);
    engine.input().releaseKey(engine::Key::Escape);
    EXPECT_TRUE(Popup().Pressed());
    EXPECT_TRUE(StepUntil([] { return FrontPopup().empty(); }, 240));
}

}  // namespace
