/*
 * Checks four views of a mission: the banner shown during a run, the rows that slide in, the panel
 * on the pages and the panel inside a popup. Each fixture builds the object tree its component
 * works on, then the tests put missions into the shared progression object or pass them in
 * directly, step frames and read texts, positions and active flags. Messages sent between objects
 * are collected in a log that the fixtures empty after setup, so counts start at zero. The banner
 * and page panel tests also follow state across calls: types already completed in a run, and
 * mission ids stored for each location.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "LogCapture.h"
#include "SharedUIWorld.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "game/ui/shared/UIIngameMissionsAnimation.h"
#include "game/ui/shared/UIMissionsPanel.h"
#include "game/ui/shared/UIMissionsPanelPopup.h"
#include "game/ui/shared/UINewMissionsPanel.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {

using namespace shared_ui_test;

// Builds an unfinished mission that pays 550 experience. The counter does not set the Done or
// JustPassed flag: a mission made with 3 of 3 still has both as DriverMission leaves them, and a
// test that needs one sets it itself.
DriverMission Mission(std::string id, MissionType type, std::string description, float counter, int goal) {
    DriverMission mission;
    mission.id = std::move(id);
    mission.type = type;
    mission.description = std::move(description);
    mission.Counter = counter;
    mission.checkCounter = goal;
    mission.reward.type = DriverMission::RewardType::Exp;
    mission.reward.rewardPassed = 550;
    return mission;
}

// ---- The banner and the passed animation of a run ----

class MissionsBannerTest : public SharedUITest {
protected:
    void SetUp() override {
        SharedUITest::SetUp();
        Page("IngamePage");
        Page("GaragePage");
        Built(Object("MissionsPanel"), [&](engine::GameObject& object) {
            // This is the resting place: the tests expect the banner back at y -4 both after its
            // queue has run out and after the run is left.
            object.transform().setLocalPosition({0, -4, 0});
            title = &Text("titleText", object);
            description = &Text("missionText", object);
            banner = &object.addComponent<UIMissionsPanel>();
        });
        // Only these two types have an active mission. The tests use other types, such as
        // DestroyTraffic and DestroyPolice, for the case where none is found.
        progression.missions = {Mission("a", MissionType::CollectCoins, "Collect coins", 0, 10),
                                Mission("b", MissionType::Jump, "Jump", 0, 3)};
        ui->GoToPage("IngamePage");
        frames(1);
        // Messages caused by opening the page are dropped, so the tests count only what their own
        // calls send.
        heard.clear();
    }
    float BannerY() const { return banner->transform().localPosition().y; }

    UIMissionsPanel* banner = nullptr;
    UITextField *title = nullptr, *description = nullptr;
};

// The second CollectCoins call is swallowed because that type is already in the completed set, so
// three calls send two messages. Leaving the run empties the set, and the same type then counts
// again. The log is not cleared in between, hence the total of 3.
TEST_F(MissionsBannerTest, EachTypeStartsThePassedAnimationOncePerRun) {
    banner->ShowMissionsPanel(MissionType::CollectCoins);
    banner->ShowMissionsPanel(MissionType::CollectCoins);
    banner->ShowMissionsPanel(MissionType::Jump);
    EXPECT_EQ(countHeard("IngamePage.StartMissionPassedAnimation"), 2);

    ui->GoToPage("GaragePage");  // the run is left
    frames(1);
    EXPECT_TRUE(banner->CompletedTypes().empty());
    ui->GoToPage("IngamePage");
    banner->ShowMissionsPanel(MissionType::CollectCoins);
    EXPECT_EQ(countHeard("IngamePage.StartMissionPassedAnimation"), 3);
}

TEST_F(MissionsBannerTest, TheBannerShowsEachQueuedTypeInTurn) {
    banner->ShowMissionsPanel(MissionType::CollectCoins);
    banner->ShowMissionsPanel(MissionType::Jump);
    // Only the first type is started by hand. The second has to follow from the queue without a
    // further call.
    banner->StartPanelAnimation(MissionType::CollectCoins);
    EXPECT_EQ(title->text, Translated("mission_completed"));
    EXPECT_EQ(description->text, "Collect coins");
    banner->ShowMissionsPanel(MissionType::DestroyTraffic);  // the banner is busy: no passed animation
    EXPECT_EQ(countHeard("IngamePage.StartMissionPassedAnimation"), 2);

    std::vector<std::string> shown{description->text};
    float highest = BannerY();
    // The limit of 1200 frames, 20 seconds, keeps a banner that never finishes from hanging the
    // test; the check after the loop then fails instead.
    for (int i = 0; i < 60 * 20 && banner->PanelUsed(); ++i) {
        frames(1);
        highest = std::max(highest, BannerY());
        // A text is recorded only when it differs from the last one, so the many frames of one
        // banner give one entry and the list shows the order of the banners.
        if (description->text != shown.back()) shown.push_back(description->text);
    }
    EXPECT_FALSE(banner->PanelUsed());
    EXPECT_EQ(shown, (std::vector<std::string>{"Collect coins", "Jump"}));
    // The highest point over the whole run equals the stay position, so the banner reaches it and
    // never overshoots.
    EXPECT_FLOAT_EQ(highest, banner->stayYPosition);
    EXPECT_FLOAT_EQ(BannerY(), -4);
    EXPECT_EQ(banner->State(), UIMissionsPanel::AnimationState::IDLE);
}

TEST_F(MissionsBannerTest, LeavingTheRunMidBannerFreesItForTheNextRun) {
    banner->ShowMissionsPanel(MissionType::CollectCoins);
    banner->StartPanelAnimation(MissionType::CollectCoins);
    // Ten frames leave the banner part of the way through its animation, so the page change has to
    // free it, move it back and empty the completed types all at once.
    frames(10);
    ui->GoToPage("GaragePage");
    frames(1);
    EXPECT_FALSE(banner->PanelUsed());
    EXPECT_FLOAT_EQ(BannerY(), -4);
    ui->GoToPage("IngamePage");
    // Clearing the log here separates the new run: the single message counted below can only come
    // from the call that follows.
    heard.clear();
    banner->ShowMissionsPanel(MissionType::CollectCoins);
    EXPECT_EQ(countHeard("IngamePage.StartMissionPassedAnimation"), 1);
}

TEST_F(MissionsBannerTest, ATypeWithoutAnActiveMissionIsReported) {
    testing_support::LogCapture log;
    banner->StartPanelAnimation(MissionType::DestroyPolice);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Mission completed error: no active mission found -> 39"));
    // The error does not stop the banner, which has entered its animation all the same.
    EXPECT_EQ(banner->State(), UIMissionsPanel::AnimationState::ENTER);
}

// ---- The mission rows ----

class MissionRowsTest : public SharedUITest {
protected:
    void SetUp() override {
        SharedUITest::SetUp();
        tutorial = &engine.createObject("Tutorial").addComponent<DurvantTutorialManager>();
        Built(Object("IngameMissions"), [&](engine::GameObject& object) {
            auto& row = Object("row", &object);
            Text("tfDescription", row);
            Text("tfValue", row);
            Object("icon_mission_completed", &row);
            Text("text", Object("NewsBadge", &row));
            rows = &object.addComponent<UIIngameMissionsAnimation>();
            // This is the only row the fixture builds, yet Row(0) to Row(2) exist after
            // Initialize, so the component makes its rows with this one as the reference.
            rows->missionRef = &row;
        });
        progression.current = Mission("m", MissionType::Jump, "Jump 10 times", 3, 10);
        progression.news = true;
    }
    float RowX(int index) const { return rows->Row(index)->transform().localPosition().x; }

    DurvantTutorialManager* tutorial = nullptr;
    UIIngameMissionsAnimation* rows = nullptr;
};

// The outer rows sit 0.55 above and below the centre. Three rows exist although just one is to be
// shown, and the unused ones stay parked off screen while the first passes through.
TEST_F(MissionRowsTest, TheFirstRowShowsTheCurrentMissionAndSlidesInAndOut) {
    rows->Initialize();
    ASSERT_NE(rows->Row(2), nullptr);
    EXPECT_EQ(rows->RowsToShow(), 1);
    EXPECT_FLOAT_EQ(rows->Row(0)->transform().localPosition().y, 0.55f);
    EXPECT_FLOAT_EQ(rows->Row(2)->transform().localPosition().y, -0.55f);
    const auto* row = &rows->Row(0)->transform();
    EXPECT_EQ(row->find("tfDescription")->gameObject().getComponent<UITextField>()->text, "Jump 10 times");
    EXPECT_EQ(row->find("tfValue")->gameObject().getComponent<UITextField>()->text, "3/10");
    EXPECT_TRUE(row->find("tfValue")->gameObject().activeSelf());
    EXPECT_FALSE(row->find("icon_mission_completed")->gameObject().activeSelf());
    EXPECT_EQ(row->find("NewsBadge/text")->gameObject().getComponent<UITextField>()->text, Translated("mission_new"));

    rows->StartIngameMissionAnimation();
    // Starting the slide is what clears the news flag. In a tutorial run, where no row slides, the
    // flag stays set.
    EXPECT_FALSE(progression.news);
    // Even if the first row waited one 0.5 s step, it would arrive after 0.95 s, within the 60
    // frames of one second.
    frames(60);  // 0.5 s apart, 0.45 s in
    EXPECT_NEAR(RowX(0), 0, 0.05f);
    EXPECT_FLOAT_EQ(RowX(1), UIIngameMissionsAnimation::kOffScreenX) << "only one row to show";
    frames(200);
    // Rows wait at +kOffScreenX and leave to the opposite side, so the sign tells a row that has
    // gone from one that never started.
    EXPECT_NEAR(RowX(0), -UIIngameMissionsAnimation::kOffScreenX, 0.05f);
}

TEST_F(MissionRowsTest, ADoneMissionShowsItsMarkAndATutorialRunShowsNoRows) {
    // The flag must be set before Initialize, which fills the row. The counter still stands at 3
    // of 10, so the flag alone brings up the mark and hides the value.
    progression.current->JustPassed = true;
    rows->Initialize();
    EXPECT_TRUE(rows->Row(0)->transform().find("icon_mission_completed")->gameObject().activeSelf());
    EXPECT_FALSE(rows->Row(0)->transform().find("tfValue")->gameObject().activeSelf());
    // The flag is set after Initialize and still takes effect, because the tutorial check happens
    // when the slide is started.
    tutorial->SetWasTutorialActive(true);
    rows->StartIngameMissionAnimation();
    frames(90);
    EXPECT_FLOAT_EQ(RowX(0), UIIngameMissionsAnimation::kOffScreenX);
    EXPECT_TRUE(progression.news);
}

// ---- The mission panel of the pages ----

class MissionPanelTest : public SharedUITest {
protected:
    // Raises the mission's diamond reward from 1 to 3, so that the flyers have several diamonds to
    // count. The [^>]* keeps the match inside one mission_reward tag and the group restores the
    // attributes before it. If the base text had no such value, it would pass through unchanged.
    std::string Configuration() const override {
        return std::regex_replace(SharedUITest::Configuration(), std::regex("(<mission_reward [^>]*)diamonds=\"1\""),
                                  "$1diamonds=\"3\"");
    }
    void SetUp() override {
        SharedUITest::SetUp();
        auto& managers = engine.createObject("GameplayManagers");
        environment = &managers.addComponent<DurvantEnvironment>();
        auto& rewardPage = Page("RewardPage").gameObject();
        Object("fireworks_mission", &rewardPage);
        Page("GaragePage");

        // The fixture passes none of these objects to the flyers, which are added further down, so
        // the nesting and names have to match what the flyers look for.
        auto& currency = Object("CurrencyBar");
        auto& diamondsItem = Object("DiamondsItem", &currency);
        auto& diamondIcon = Object("diamond", &Object("Normal", &Object("GreenButtonSquare", &diamondsItem)));
        diamondIcon.transform().setPosition({2, 1, 0});
        diamondsText = &Text("ValueTextField", diamondsItem);
        uiObject->setActive(false);
        flyers = &uiObject->addComponent<UIExpAnimation>();
        uiObject->setActive(true);

        panel = &MakePanel();
        ui->GoToPage("RewardPage");
        frames(1);
        heard.clear();
    }
    // Each call builds a separate panel with a numbered name under the reward page. A second panel
    // in the same test can therefore stand for a later start of the game that shares nothing with
    // the first but the stored settings.
    UINewMissionsPanel& MakePanel() {
        auto& object = Object("MissionPanel" + std::to_string(++panels), &ui->GetPage("RewardPage")->gameObject());
        return *Built(object, [&](engine::GameObject& o) {
            auto& p = o.addComponent<UINewMissionsPanel>();
            p.NewMissionText = &Text("NewMissionText", o);
            p.titleText = &Text("titleText", o);
            p.descriptionText = &Text("descriptionText", o);
            p.rewardText = &Text("rewardText", o);
            p.rewardValue = &Text("rewardValue", o);
            p.coinsRewardItem = &Object("coins", &o);
            p.expRewardItem = &Object("exp", &o);
            p.gemsRewardItem = &Object("gems", &o);
            p.missionCompletedItem = &Object("result", &o);
            p.missionCompletedItem->addComponent<engine::render::SpriteRenderer>();
            p.progressGroup = &Object("progress", &o);
            p.progressGroup->transform().setLocalPosition({1, 0, 0});
            p.progressTextPrefix = &Text("prefix", *p.progressGroup);
            p.progressTextGoal = &Text("goal", *p.progressGroup);
            p.progressTextPostfix = &Text("postfix", *p.progressGroup);
            // The two rectangles differ in size only so that a test can tell from the sprite which
            // result mark was chosen.
            p.missionCompletedSprite.rect = {0, 0, 1, 1};
            p.missionFailedSprite.rect = {0, 0, 2, 2};
            for (const char* diamondPath : {"diamond", "RightSide/diamond"}) {
                // The first path starts with 'd', so its diamond hangs directly under the panel;
                // the other goes under a RightSide object. The panel thus has two diamonds, each
                // with its own tape text.
                auto* parent = diamondPath[0] == 'd' ? &o : &Object("RightSide", &o);
                auto& diamond = Object("diamond", parent);
                diamond.addComponent<engine::render::SpriteRenderer>();
                Text("special_text", Object("tape_new_mission", &diamond));
            }
            p.MissionPanelActiveStuff.emplace_back(&Object("normalLook", &o));
            p.MissionPanelNewActiveStuff.emplace_back(&Object("newLook", &o));
            auto& animation = o.addComponent<engine::render::Animation>();
            animation.playAutomatically = false;
            for (const char* name : {UINewMissionsPanel::kNormalClip, UINewMissionsPanel::kNewMissionClip}) {
                auto clip = std::make_shared<engine::render::AnimationClip>(name);
                // Both keys hold the same scale, so the clip changes nothing visible. It exists to
                // last half a second, which lets a test see which clip plays and outlast it with
                // 40 frames.
                clip->track(engine::render::AnimatedProperty::LocalScale).key(0, engine::Vec3::one()).key(0.5f, engine::Vec3::one());
                animation.addClip(clip);
            }
            p.Anim = &animation;
        }).getComponent<UINewMissionsPanel>();
    }
    // Gives the clip that is playing, or an empty string if neither is. Were both playing, the
    // normal one would be reported.
    std::string Clip() const {
        for (const char* name : {UINewMissionsPanel::kNormalClip, UINewMissionsPanel::kNewMissionClip})
            if (panel->Anim->isPlaying(name)) return name;
        return "";
    }

    int panels = 0;
    DurvantEnvironment* environment = nullptr;
    UINewMissionsPanel* panel = nullptr;
    UIExpAnimation* flyers = nullptr;
    UITextField* diamondsText = nullptr;
};

// A mission is news when its id differs from the one stored for the current location and its goal
// is not yet reached. Each update leaves the id stored, so repeating m1 plays the normal clip.
TEST_F(MissionPanelTest, ANewMissionPlaysItsClipOnceForEachLocation) {
    const DriverMission first = Mission("m1", MissionType::Jump, "Jump", 0, 3);
    panel->UpdatePanel(first);
    EXPECT_EQ(Clip(), UINewMissionsPanel::kNewMissionClip);
    frames(40);
    EXPECT_EQ(Clip(), UINewMissionsPanel::kNormalClip) << "the normal clip follows";
    EXPECT_EQ(engine::settings().getString("koldm_id_Europe"), "m1");

    panel->UpdatePanel(first);
    EXPECT_EQ(Clip(), UINewMissionsPanel::kNormalClip);
    EXPECT_TRUE(panel->MissionPanelActiveStuff[0]->activeSelf());
    EXPECT_FALSE(panel->MissionPanelNewActiveStuff[0]->activeSelf());

    // The counter has reached the goal, 3 of 3, so no news clip plays. The id is stored
    // regardless, which is why the rebuilt panel below reads m2 for Europe.
    DriverMission passed = Mission("m2", MissionType::Jump, "Jump", 3, 3);
    panel->UpdatePanel(passed);
    EXPECT_EQ(Clip(), UINewMissionsPanel::kNormalClip) << "a passed mission is no news";

    // NY has its own stored id, so n1 is news there and leaves Europe's entry alone.
    environment->currentEnvironment = Environments::NY;
    panel->UpdatePanel(Mission("n1", MissionType::Jump, "Jump", 0, 3));
    EXPECT_EQ(Clip(), UINewMissionsPanel::kNewMissionClip);
    UINewMissionsPanel& restarted = MakePanel();  // a later start reads what was stored
    EXPECT_EQ(restarted.OldMissionId(Environments::Europe), "m2");
    EXPECT_EQ(restarted.OldMissionId(Environments::NY), "n1");
    EXPECT_EQ(restarted.NewMissionText->text, "NEW MISSION!");
}

struct RewardTextCase {
    const char* name;
    DriverMission::RewardType type;
    bool done;
    bool diamond;
    std::string value;
    bool resultShown;
};

TEST_F(MissionPanelTest, TheRewardTextOffTheRewardPage) {
    const std::string xp = Translated("xp_postfix");
    // A reward of type None shows 0 even though the mission still carries 550 in rewardPassed. A
    // diamond adds a plus sign after the unit, and a done mission swaps the value for the result
    // mark.
    const RewardTextCase cases[] = {
        {"experience", DriverMission::RewardType::Exp, false, false, "550 " + xp, false},
        {"with a diamond", DriverMission::RewardType::Exp, false, true, "550 " + xp + "+", false},
        {"no reward", DriverMission::RewardType::None, false, false, "0 " + xp, false},
        {"done", DriverMission::RewardType::Exp, true, false, "", true},
    };
    for (const RewardTextCase& c : cases) {
        DriverMission mission = Mission("m", MissionType::Jump, "Jump", 0, 3);
        mission.reward.type = c.type;
        mission.Done = c.done;
        mission.DiamondRewardActive = c.diamond;
        panel->UpdatePanel(mission);
        EXPECT_EQ(panel->rewardValue->text, c.value) << c.name;
        EXPECT_EQ(panel->missionCompletedItem->activeSelf(), c.resultShown) << c.name;
        EXPECT_EQ(panel->titleText->text, Translated("run_goal"));
    }
}

// The reward is paid when the panel marks it taken (the missions manager pays it then, once); the
// flyers count what was paid, from the balance before it to the profile's.
TEST_F(MissionPanelTest, ADoneSpecialMissionShowsTheDiamondsPaidAndPaysNothingItself) {
    profile.SetDiamonds(13);  // 10 and the 3 paid when the run ended
    DriverMission mission = Mission("m", MissionType::Jump, "Jump", 3, 3);
    mission.Done = true;
    mission.DiamondRewardActive = true;
    mission.ExpForMission = 100;
    mission.reward.metersReward = 40;
    panel->UpdateRewardPanel(mission, true);
    EXPECT_EQ(panel->descriptionText->text, Translated("mission_completed"));
    EXPECT_EQ(panel->rewardValue->text, "550 +");
    EXPECT_EQ(panel->progressTextPrefix->text, "[ 3 / ");

    // The message is delivered by its name, so this string has to match the panel's handler.
    engine::send(panel->gameObject(), "StartMissionRewardAnimation", mission);
    frames(2);
    // The panel reports the mission as rewarded exactly once. That report is what triggers
    // payment, so a second one could pay twice.
    EXPECT_EQ(progression.rewarded, std::vector<std::string>{"m"});
    EXPECT_EQ(progression.evaluated, std::vector<std::string>{"m"});
    EXPECT_EQ(pages.fireworks, std::vector<std::string>{"fireworks_mission x5"});
    EXPECT_EQ(profile.Diamonds(), 13) << "the panel pays nothing";
    EXPECT_EQ(countHeard("RewardPage.ResetRewardDiamond"), 1);
    EXPECT_TRUE(panel->missionCompletedItem->activeSelf());
    EXPECT_EQ(panel->missionCompletedItem->getComponent<engine::render::SpriteRenderer>()->sprite.rect,
              panel->missionCompletedSprite.rect);

    // The wait ends at three diamonds or after three seconds. The bar starts from the balance
    // before the reward, 13 - 3 = 10, and reaches 13 with the third.
    for (int i = 0; i < 60 * 3 && flyers->DiamondsCounted() < 3; ++i) frames(1);
    EXPECT_EQ(diamondsText->text, "13");
    frames(120);
    EXPECT_EQ(countHeard("RewardPage.AnimationsEnded"), 1);
}

// With 1 of 3 reached and Done not set the mission counts as failed: nothing is reported as
// rewarded and there are no fireworks. The flyers still count 200 coins, but the balance set above
// stays at 200 instead of growing to 400.
TEST_F(MissionPanelTest, AFailedMissionEndsWithTheFailedMarkAndItsCoinsFlyersPayNothing) {
    profile.SetCoins(200);
    DriverMission mission = Mission("m", MissionType::Jump, "Jump", 1, 3);
    mission.reward.type = DriverMission::RewardType::Coins;
    mission.reward.quantity = 200;
    panel->UpdateRewardPanel(mission, true);
    EXPECT_EQ(panel->descriptionText->text, Translated("mission_failed"));
    EXPECT_EQ(panel->rewardValue->text, "");
    engine::send(panel->gameObject(), "StartMissionRewardAnimation", mission);
    frames(1);
    EXPECT_EQ(flyers->CoinsTotal(), 200) << "the flyers count the coins";
    EXPECT_EQ(profile.Coins(), 200);
    EXPECT_TRUE(progression.rewarded.empty());
    EXPECT_TRUE(pages.fireworks.empty());
    EXPECT_EQ(panel->missionCompletedItem->getComponent<engine::render::SpriteRenderer>()->sprite.rect,
              panel->missionFailedSprite.rect);
}

// The layout has to start from the group's original x of 1 each time. If it started from the
// current place, a shift of d would become 2d on the second call and the group would drift left.
TEST_F(MissionPanelTest, LayingTheProgressOutAgainKeepsItInPlace) {
    const DriverMission mission = Mission("m", MissionType::Jump, "Jump", 1, 25);
    panel->UpdateRewardPanel(mission, true);
    const float x = panel->progressGroup->transform().localPosition().x;
    EXPECT_LT(x, 1);
    panel->UpdateRewardPanel(mission, true);
    EXPECT_FLOAT_EQ(panel->progressGroup->transform().localPosition().x, x);
}

class MissionPanelWithoutTranslationTest : public MissionPanelTest {
protected:
    // Removes the translation so that the panel must use its built-in label, which differs from
    // the translated one by the space before the exclamation mark. The dot does not match a line
    // break, so the element has to stand on one line.
    std::string Localization() const override {
        return std::regex_replace(SharedUITest::Localization(), std::regex("<new_mission>.*</new_mission>"), "");
    }
};

TEST_F(MissionPanelWithoutTranslationTest, ShowsTheBuiltInNewMissionLabel) {
    EXPECT_EQ(panel->NewMissionText->text, "NEW MISSION !");
}

// ---- A popup's mission panel ----

class MissionsPanelPopupTest : public SharedUITest {
protected:
    // The panel takes in the mission while it is being built, with no update call afterwards.
    // Progression and the page's progress text must therefore be set first, and a test that
    // changes them makes a new panel.
    UIMissionsPanelPopup& MakePopupPanel() {
        auto& object = Object("PopupMission" + std::to_string(++made));
        return *Built(object, [&](engine::GameObject& o) {
            auto& p = o.addComponent<UIMissionsPanelPopup>();
            p.titleText = &Text("title", o);
            p.descriptionText = &Text("description", o);
            p.progressGroup = &Object("group", &o);
            p.progressTextPrefix = &Text("prefix", *p.progressGroup);
            p.progressTextGoal = &Text("goal", *p.progressGroup);
            p.progressTextPostfix = &Text("postfix", *p.progressGroup);
            p.iconMissionCompleted = &Object("done", &o);
            p.iconDiamond = &Object("diamond", &o);
            p.specialText = &Text("special", o);
        }).getComponent<UIMissionsPanelPopup>();
    }
    int made = 0;
};

TEST_F(MissionsPanelPopupTest, ShowsTheProgressTheRunShows) {
    progression.current = Mission("m", MissionType::Jump, "Jump", 4.6f, 10);
    // The run's own progress text wins over the mission's counter, so the panel shows 7 and not 4.
    pages.missionProgress = "7";
    UIMissionsPanelPopup& shown = MakePopupPanel();
    EXPECT_EQ(shown.titleText->text, Translated("run_goal"));
    EXPECT_EQ(shown.progressTextPrefix->text, "[ 7 / ");
    EXPECT_EQ(shown.progressTextGoal->text, "10");
    EXPECT_FALSE(shown.iconMissionCompleted->activeSelf());
    EXPECT_EQ(shown.specialText->text, " ");

    pages.missionProgress = "";  // before the in-run page's first refresh
    // With no text from the run the counter is used and its fraction dropped: 4.6 becomes 4, not
    // 5.
    EXPECT_EQ(MakePopupPanel().progressTextPrefix->text, "[ 4 / ");

    progression.current->Done = true;
    progression.current->DiamondRewardActive = true;
    UIMissionsPanelPopup& done = MakePopupPanel();
    // A finished mission's goal becomes a single space, not an empty string, as does the special
    // text of a mission without a diamond.
    EXPECT_EQ(done.progressTextGoal->text, " ");
    EXPECT_TRUE(done.iconMissionCompleted->activeSelf());
    EXPECT_TRUE(done.iconDiamond->activeSelf());
    EXPECT_EQ(done.specialText->text, Translated("special_mission"));
}

}  // namespace
