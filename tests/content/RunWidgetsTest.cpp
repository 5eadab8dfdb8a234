#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "BootedRun.h"
#include "LogCapture.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UIIngameMissionsAnimation.h"
#include "game/ui/shared/UIIngameRanks.h"
#include "game/ui/shared/UIMissionsPanel.h"
#include "platform/engine/Engine.h"
#include "platform/render/Font.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

using Position = UIIngameRanks::Position;

// The booted game's race with the in-run widgets of the UI root: the ranks box, the missions
// banner and the mission rows.
class RunWidgets : public booted_run::BootedRun {
protected:
    static UIIngameRanks& Ranks() { return *UIRoot::Instance()->transform().find("IngamePage/Ranks")->gameObject().getComponent<UIIngameRanks>(); }
    static UITextField& RowText(const char* row, const char* text) {
        return *Ranks().transform().find(std::string(row) + "/" + text)->gameObject().getComponent<UITextField>();
    }
    static engine::render::SpriteRenderer& RowSprite(const char* row, const char* sprite) {
        return *Ranks().transform().find(std::string(row) + "/" + sprite)->gameObject().getComponent<engine::render::SpriteRenderer>();
    }
    static UIMissionsPanel& Banner() {
        return *UIRoot::Instance()->transform().find("MissionsPanel")->gameObject().getComponent<UIMissionsPanel>();
    }
    static std::string BannerText(const char* field) {
        return Banner().transform().find(field)->gameObject().getComponent<UITextField>()->text;
    }
    static float BannerY() { return Banner().transform().localPosition().y; }
    // The types of the missions active now, each once.
    static std::vector<MissionType> ActiveTypes() {
        std::vector<MissionType> types;
        for (const DriverMission& mission : ProgressionUILink::Installed()->ActiveMissions())
            if (std::find(types.begin(), types.end(), mission.type) == types.end()) types.push_back(mission.type);
        return types;
    }
    static bool PassedBadgeShown() {
        return UIRoot::Instance()->transform().find("IngamePage/TopLeft/MissionStatus/MissionPassed")->gameObject().activeSelf();
    }
};

struct NameCase {
    std::string name;
    std::string shown;
};

// A name is cut after seventeen code points, whatever their bytes; a name that is a translation
// key stays a name.
TEST_F(RunWidgets, RankNamesAreShownAsTheyAreAndCutAfterSeventeenCodePoints) {
    const NameCase cases[] = {
        {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR"},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQ..."},
        {"ÅÄÖÅÄÖÅÄÖÅÄÖÅÄÖÅÄ", "ÅÄÖÅÄÖÅÄÖÅÄÖÅÄÖÅÄ"},
        {"日本語日本語日本語日本語日本語日本語日", "日本語日本語日本語日本語日本語日本..."},
        {"yes", "yes"},
        {"", ""},
    };
    for (const NameCase& c : cases) {
        Ranks().SetRank(Position::Focus, 4, c.name, 0, {});
        EXPECT_EQ(RowText("focus_rank", "tfName").text, c.shown) << c.name;
    }
}

// Ranks past 32 bits and grouped metres are written in full; rows and metres show and hide.
TEST_F(RunWidgets, RanksAndMetersAreWrittenInFull) {
    const std::int64_t rank = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 10;
    Ranks().SetRank(Position::Enter, rank, "Ana", 12345, {});
    EXPECT_EQ(RowText("new_rank", "tfRank").text, "2147483657");
    EXPECT_EQ(RowText("new_rank", "tfMeters").text, "12,345 " + SharedUI::Translate("meters_short"));
    Ranks().UpdateMeters(Position::Enter, 7);
    EXPECT_EQ(RowText("new_rank", "tfMeters").text, "7 " + SharedUI::Translate("meters_short"));
    Ranks().HideMeters(Position::Enter);
    EXPECT_FALSE(RowText("new_rank", "tfMeters").gameObject().activeSelf());
    Ranks().HideRank(Position::Focus);
    EXPECT_FALSE(Ranks().transform().find("focus_rank")->gameObject().activeSelf());
    Ranks().ShowRank(Position::Focus);
    Ranks().ShowRank(Position::Enter);
    Ranks().ShowMeters(Position::Enter);
    EXPECT_TRUE(RowText("new_rank", "tfMeters").gameObject().activeInHierarchy());
}

// The swap cross-fades the two rows over its clip, then puts them back in place and opaque.
TEST_F(RunWidgets, TheRankSwapCrossFadesTheRowsAndPutsThemBack) {
    Ranks().ShowRank(Position::Focus);
    Ranks().ShowRank(Position::Enter);
    const engine::Vec3 focusHome = Ranks().transform().find("focus_rank")->localPosition();
    Ranks().PlayTransitionAnimation();
    EXPECT_FLOAT_EQ(RowText("new_rank", "tfName").color.a, 0);
    StepUntil([] { return RowText("focus_rank", "tfRank").color.a <= 0.55f; }, 120);
    for (const char* row : {"focus_rank", "new_rank"}) {
        EXPECT_NEAR(RowText(row, "tfRank").color.a, 0.5f, 0.06f) << row;
        EXPECT_NEAR(RowSprite(row, "fb_user").color().a, 0.5f, 0.06f) << row;
    }
    ASSERT_TRUE(StepUntil([] { return !Ranks().IsPlayingAnimation(); }, 120));
    EXPECT_EQ(Ranks().transform().find("focus_rank")->localPosition(), focusHome);
    for (const char* row : {"focus_rank", "new_rank"}) EXPECT_FLOAT_EQ(RowText(row, "tfMeters").color.a, 1) << row;
}

// Each mission type done in a run starts the in-run page's passed animation once; leaving the
// run clears the types for the next run.
TEST_F(RunWidgets, EachTypeStartsThePassedAnimationOncePerRun) {
    const std::vector<MissionType> types = ActiveTypes();
    ASSERT_FALSE(types.empty());
    Banner().ShowMissionsPanel(types[0]);
    frames(3);
    EXPECT_TRUE(PassedBadgeShown());
    Banner().ShowMissionsPanel(types[0]);
    EXPECT_EQ(Banner().CompletedTypes(), std::vector<MissionType>{types[0]});

    UIManager::Instance()->GoToPage("GaragePage");  // the run is left
    frames(2);
    EXPECT_TRUE(Banner().CompletedTypes().empty());
    EXPECT_FALSE(Banner().PanelUsed());
}

// The banner rises with "mission completed" and the mission's description, stays, and goes
// back down; a type with no active mission is reported.
TEST_F(RunWidgets, TheBannerShowsTheDoneMissionAndGoesBackDown) {
    const std::vector<MissionType> types = ActiveTypes();
    ASSERT_FALSE(types.empty());
    const float home = BannerY();
    Banner().ShowMissionsPanel(types[0]);
    Banner().StartPanelAnimation(types[0]);
    EXPECT_EQ(BannerText("titleText"), SharedUI::Translate("mission_completed"));
    std::string description;
    for (const DriverMission& mission : ProgressionUILink::Installed()->ActiveMissions())
        if (mission.type == types[0] && description.empty()) description = mission.description;
    EXPECT_EQ(BannerText("missionText"), description);
    float highest = home;
    for (int i = 0; i < 60 * 20 && Banner().PanelUsed(); ++i) {
        frames(1);
        highest = std::max(highest, BannerY());
    }
    EXPECT_FALSE(Banner().PanelUsed());
    EXPECT_FLOAT_EQ(highest, Banner().stayYPosition);
    EXPECT_FLOAT_EQ(BannerY(), home);
    EXPECT_EQ(Banner().State(), UIMissionsPanel::AnimationState::IDLE);

    MissionType absent = MissionType::DestroyPolice;
    for (int t = 0; std::find(types.begin(), types.end(), absent) != types.end(); ++t) absent = static_cast<MissionType>(t);
    testing_support::LogCapture log;
    Banner().StartPanelAnimation(absent);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Mission completed error: no active mission found"));
}

// Leaving the run while the banner shows puts it back down, free for the next run.
TEST_F(RunWidgets, LeavingTheRunMidBannerFreesItForTheNextRun) {
    const std::vector<MissionType> types = ActiveTypes();
    ASSERT_FALSE(types.empty());
    const float home = BannerY();
    Banner().ShowMissionsPanel(types[0]);
    Banner().StartPanelAnimation(types[0]);
    frames(10);
    UIManager::Instance()->GoToPage("GaragePage");
    frames(2);
    EXPECT_FALSE(Banner().PanelUsed());
    EXPECT_FLOAT_EQ(BannerY(), home);
}

// ---- The mission rows

// The rows widget is in no scene: here it is built below the booted UI root, over the game's own
// missions and daily bonus.
class MissionRows : public RunWidgets {
protected:
    void SetUp() override {
        RunWidgets::SetUp();
        engine::GameObject& object = engine.createObject("IngameMissions", &UIRoot::Instance()->transform());
        object.setActive(false);
        engine::GameObject& row = engine.createObject("row", &object.transform());
        for (const char* name : {"tfDescription", "tfValue"}) Field(name, row);
        engine.createObject("icon_mission_completed", &row.transform());
        Field("text", engine.createObject("NewsBadge", &row.transform()));
        rows = &object.addComponent<UIIngameMissionsAnimation>();
        rows->missionRef = &row;
        object.setActive(true);
        DurvantDailyBonusManager::Instance()->NewsBadgdesActive = true;
    }
    void Field(const char* name, engine::GameObject& parent) {
        engine.createObject(name, &parent.transform()).addComponent<UITextField>().font = engine::render::defaultFont();
    }
    std::string RowText(int index, const char* field) const {
        return rows->Row(index)->transform().find(field)->gameObject().getComponent<UITextField>()->text;
    }
    bool RowShows(int index, const char* child) const {
        return rows->Row(index)->transform().find(child)->gameObject().activeSelf();
    }
    float RowX(int index) const { return rows->Row(index)->transform().localPosition().x; }
    static Missions::DriverMission& Current() { return *DurvantSingleRunMissions::Instance()->CurrentTierMission(); }

    UIIngameMissionsAnimation* rows = nullptr;
};

// The first row shows the location's mission with its progress and the "new" badge; the rows
// slide in and out in turn, and their start clears the badges.
TEST_F(MissionRows, TheFirstRowShowsTheCurrentMissionAndSlidesInAndOut) {
    rows->Initialize();
    ASSERT_NE(rows->Row(2), nullptr);
    EXPECT_EQ(rows->RowsToShow(), 1);
    EXPECT_FLOAT_EQ(rows->Row(0)->transform().localPosition().y, 0.55f);
    EXPECT_FLOAT_EQ(rows->Row(2)->transform().localPosition().y, -0.55f);
    EXPECT_EQ(RowText(0, "tfDescription"), Current().description);
    EXPECT_TRUE(RowShows(0, "tfValue"));
    EXPECT_NE(RowText(0, "tfValue").find('/'), std::string::npos);
    EXPECT_FALSE(RowShows(0, "icon_mission_completed"));
    EXPECT_EQ(RowText(0, "NewsBadge/text"), SharedUI::Translate("mission_new"));

    rows->StartIngameMissionAnimation();
    EXPECT_FALSE(DurvantDailyBonusManager::Instance()->NewsBadgdesActive);
    frames(60);
    EXPECT_NEAR(RowX(0), 0, 0.05f);
    EXPECT_FLOAT_EQ(RowX(1), UIIngameMissionsAnimation::kOffScreenX) << "only one row to show";
    frames(200);
    EXPECT_NEAR(RowX(0), -UIIngameMissionsAnimation::kOffScreenX, 0.05f);
}

// A done mission shows its mark in place of the progress; a tutorial run shows no rows and
// keeps the badges.
TEST_F(MissionRows, ADoneMissionShowsItsMarkAndATutorialRunShowsNoRows) {
    Current().SetDone(true);
    rows->Initialize();
    EXPECT_TRUE(RowShows(0, "icon_mission_completed"));
    EXPECT_FALSE(RowShows(0, "tfValue"));
    DurvantTutorialManager::Instance()->SetWasTutorialActive(true);
    rows->StartIngameMissionAnimation();
    frames(90);
    EXPECT_FLOAT_EQ(RowX(0), UIIngameMissionsAnimation::kOffScreenX);
    EXPECT_TRUE(DurvantDailyBonusManager::Instance()->NewsBadgdesActive);
    DurvantTutorialManager::Instance()->SetWasTutorialActive(false);
}

}  // namespace
