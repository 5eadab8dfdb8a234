#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BootedRace.h"
#include "EditedConfiguration.h"
#include "data/DurvantDataLoader.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/PlayFabManager.h"
#include "game/online/QxSocialApiManager.h"
#include "game/progression/DurvantIngameHiScoreCheck.h"
#include "game/ui/pages/UIRankingsPage.h"
#include "game/ui/popups/UISaveMePopup.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "platform/codec/Png.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/LocalLeaderboardService.h"
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/ServicePolling.h"
#include "platform/services/SocialNetwork.h"
#include "platform/web/CurrentWebClient.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/UIRoot.h"
#include "ui/framework/UITextField.h"

namespace {

// A returning player whose local leaderboard holds three rivals in Europe, 40, 80 and 120 shown
// metres far (Ann also by her social-network account); the player's own row (no distance yet)
// comes last.
class LocalLeaderboard : public content_testing::BootedRace {
protected:
    void SetUp() override {
        std::ofstream(data / "local_leaderboard.json") << R"({"players": [
            {"id": "RIVALAAAAAAA1", "name": "Ann", "devices": ["a"], "social": ["20002"],
             "statistics": {"MAP_1": 120, "LEVEL": 7}},
            {"id": "RIVALBBBBBBB2", "name": "", "devices": ["b"], "statistics": {"MAP_1": 80}},
            {"id": "RIVALCCCCCCC3", "name": "Cem", "devices": ["c"], "statistics": {"MAP_1": 40, "MAP_2": 999}}]})";
        // The services answer once a frame, as in the game program, their delays in game frames.
        engine::setTickSource([] { return static_cast<std::uint64_t>(engine::time().realtimeSinceStartup * 1000.0); });
        engine.addSystem(polling);
        BootedRace::SetUp();
        ASSERT_TRUE(StepUntil([] { return PlayFabManager::Instance()->IsLogin(); }, 120));
        UIRankingsPage::RankingsPageWorldId = 0;
        frames(90);  // the four locations' boards are fetched after the login
    }

    void TearDown() override {
        engine.removeSystem(polling);
        engine::setTickSource({});
        BootedRace::TearDown();
    }

    engine::services::ServicePolling polling;

    static DurvantIngameHiScoreCheck& Chase() { return *DurvantIngameHiScoreCheck::Instance(); }
    static int Distance() { return UIRoot::Instance()->getComponent<UISharedData>()->InterfaceDistance(); }
    static engine::GameObject& Row(const char* row) {
        return UIRoot::Instance()->transform().find(std::string("IngamePage/Ranks/") + row)->gameObject();
    }
    static std::string FocusText(const char* field) {
        return Row("focus_rank").transform().find(field)->gameObject().getComponent<UITextField>()->text;
    }
    static bool FocusShown() { return Row("focus_rank").activeSelf(); }
    static bool EnterShown() { return Row("new_rank").activeSelf(); }
};

// The run chases the rows from the largest rank number up, each passed only once the shown
// distance is beyond its score, and ends on the player as rank 1.
TEST_F(LocalLeaderboard, TheChaseSwapsRowsAsTheRunsDistancePassesThem) {
    StartRace();
    ASSERT_TRUE(StepUntil([] { return Chase().IsInGameplay(); }, 60));
    const auto& rows = Chase().ReverseOrderedScores();
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::int64_t> ranks;
    for (const auto& row : rows) ranks.push_back(row.Rank);
    EXPECT_EQ(ranks, (std::vector<std::int64_t>{4, 3, 2, 1}));
    EXPECT_EQ(rows[0].Id, PlayFabManager::Instance()->PlayFabID());  // the player's own row, still at 0
    EXPECT_EQ(rows[2].Name, PlayFabManager::GetNameByID("RIVALBBBBBBB2"));  // no name: the guest name of the id
    EXPECT_EQ(rows[3].Level, 7);
    EXPECT_EQ(rows[3].Country, "US");  // the service names no country

    std::vector<std::int64_t> chased;
    std::int64_t passedScore = -1;
    for (int frame = 0; frame < 3600 && !Chase().HasReachedTopOfTheLeaderboard(); ++frame) {
        const auto before = Chase().CurrentScoreToBeat();
        frames(1);
        const auto after = Chase().CurrentScoreToBeat();
        if (before && (!after || after->Rank != before->Rank)) {
            EXPECT_LT(before->Score, Distance()) << "rank " << before->Rank << " passed too early";
            EXPECT_GT(before->Score, passedScore);
            passedScore = before->Score;
            chased.push_back(before->Rank);
        }
        if (after && !Chase().IsPlayingSwapAnimation() && Chase().PendingSwaps() == 0) {
            EXPECT_EQ(Chase().MetersToBeatNextOpponent(), after->Score - Distance());
        }
    }
    EXPECT_EQ(chased, (std::vector<std::int64_t>{4, 3, 2, 1}));
    ASSERT_TRUE(Chase().HasReachedTopOfTheLeaderboard());
    ASSERT_TRUE(StepUntil([] { return !Chase().IsPlayingSwapAnimation(); }, 120));
    EXPECT_EQ(FocusText("tfRank"), "1");
    EXPECT_EQ(FocusText("tfName"), PlayFabManager::Instance()->PlayFabName());
    EXPECT_TRUE(FocusShown());
    EXPECT_FALSE(EnterShown());
    EXPECT_FALSE(Chase().CurrentScoreToBeat());

    // Ending the run hides the box; a late animation end changes nothing.
    Chase().OnGameplayFinished();
    Chase().OnSwapAnimationFinished();
    frames(1);
    EXPECT_FALSE(Chase().IsInGameplay());
    EXPECT_FALSE(FocusShown());
}

// A posted distance is written with the level and that location's boards are fetched again: the
// player's row stands among the rivals, once, top board first. The answer comes once.
TEST_F(LocalLeaderboard, APostedDistanceRanksThePlayerAmongTheRivals) {
    PlayFabManager& wrapper = *PlayFabManager::Instance();
    wrapper.PostScore(1, 100, 3);
    frames(60);
    int answers = 0;
    wrapper.GetLeaderBoard(1, [&answers] { ++answers; });
    EXPECT_EQ(answers, 1);
    std::vector<std::string> names;
    for (const auto& row : wrapper.scores) names.push_back(row.Name + ":" + std::to_string(row.Score) + ":" + std::to_string(row.Rank));
    EXPECT_EQ(names, (std::vector<std::string>{"Ann:120:1", wrapper.PlayFabName() + ":100:2",
                                               PlayFabManager::GetNameByID("RIVALBBBBBBB2") + ":80:3", "Cem:40:4"}));
    EXPECT_EQ(wrapper.scores[1].Level, 3);
    frames(static_cast<int>(PlayFabManager::kAnswerTimeOutSeconds * 60) + 2);
    EXPECT_EQ(answers, 1);
    // A location with no board yet answers once, with no rows, after 8 s.
    wrapper.GetLeaderBoard(9, [&answers] { ++answers; });
    EXPECT_EQ(answers, 1);
    frames(static_cast<int>(PlayFabManager::kAnswerTimeOutSeconds * 60) + 2);
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(wrapper.scores.empty());
    frames(static_cast<int>(PlayFabManager::kAnswerTimeOutSeconds * 60) + 2);
    EXPECT_EQ(answers, 2);
}

// The rankings page shows the wrapper's rows of the location it opens on and of each one chosen;
// offline the area changes nothing.
TEST_F(LocalLeaderboard, TheRankingsPageShowsTheRowsOfEachLocation) {
    UIRankingsPage::RankingsPageWorldId = 0;
    UIManager::Instance()->GoToPage("RankingsPage");
    frames(2);
    auto& page = *engine.findObject("UIManager/UI/RankingsPage")->getComponent<UIRankingsPage>();
    ASSERT_EQ(page.RankElements().size(), 4u);
    auto text = [&](std::size_t row, const char* path) {
        return page.RankElements()[row]->transform().find(path)->gameObject().getComponent<UITextField>()->text;
    };
    auto shown = [&](std::size_t row, const char* path) {
        return page.RankElements()[row]->transform().find(path)->gameObject().activeSelf();
    };
    EXPECT_EQ(text(0, "player_name"), "Ann");
    EXPECT_EQ(text(0, "best_meters"), "120");
    EXPECT_EQ(text(0, "position/best_meters"), "1");
    EXPECT_EQ(text(0, "player_level"), "7");
    EXPECT_FALSE(shown(0, "backgrounds/bg_you"));
    EXPECT_TRUE(shown(3, "backgrounds/bg_you"));  // the player's own row, last
    EXPECT_FALSE(shown(3, "backgrounds/bg_normal"));
    EXPECT_FLOAT_EQ(page.locationIcons[0]->transform().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(page.locationIcons[1]->getComponent<engine::render::SpriteRenderer>()->color().a, 0.5f);
    EXPECT_FALSE(UIManager::Instance()->IsPopupInStack("LoadingPopup"));

    Press("UIManager/UI/RankingsPage/Locations/location2");  // Asia
    ASSERT_EQ(page.CurrentLocation(), 1);
    ASSERT_EQ(page.RankElements().size(), 2u);
    EXPECT_EQ(text(0, "player_name"), "Cem");
    EXPECT_EQ(text(0, "best_meters"), "999");

    // Offline the back end keeps no request and the rows stay the wrapper's.
    Press("UIManager/UI/RankingsPage/TopCenterButtons/ToggleArea/CountryButton");
    EXPECT_TRUE(QxSocialApiManager::Instance()->LastRankingPageRequest().leaderboard.empty());
    EXPECT_EQ(page.RankElements().size(), 2u);
}

// A late answer (a location without rows yet answers after 8 s): by then another screen's loading
// popup may be up, and the answer of a page no longer shown leaves it alone.
TEST_F(LocalLeaderboard, ALateAnswerLeavesAnotherScreensLoadingPopupAlone) {
    UIManager& ui = *UIManager::Instance();
    // Past the social network's start-up, whose delayed failure clears the start page's popup.
    frames(static_cast<int>(DurvantFacebookManager::kInitializationFailDelay * 60) + 10);
    ui.GoToPage("RankingsPage");
    frames(2);
    ui.GoToPage("StartPage");
    frames(2);
    ui.PushPopup("LoadingPopup", true);
    frames(static_cast<int>(PlayFabManager::kAnswerTimeOutSeconds * 60) + 10);
    EXPECT_TRUE(ui.IsPopupInStack("LoadingPopup"));
}

// While the chase still has a row ahead, the save-me offer shows it: the name, the score in
// metres, what is left to beat it and the challenge.
TEST_F(LocalLeaderboard, TheSaveMeOfferShowsTheRowStillToBeat) {
    StartRace();
    ASSERT_TRUE(StepUntil([] { return Chase().IsInGameplay(); }, 60));
    Gameplay().SetGameplayTime(0.05f);
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SaveMePopup"; }, 60 * 15));
    ASSERT_FALSE(Chase().HasReachedTopOfTheLeaderboard());
    const engine::GameObject& row = engine.find<UISaveMePopup>(true)->CurrentItem()->gameObject();
    auto text = [&](const char* field) {
        std::string path = "OpponentPopup/";
        path += field;
        return row.transform().find(path)->gameObject().getComponent<UITextField>()->text;
    };
    EXPECT_TRUE(row.transform().find("OpponentPopup")->gameObject().activeInHierarchy());
    EXPECT_EQ(text("tfName"), Chase().NextOpponentsName());
    std::string score = UIRoot::Instance()->FormatTextNumber(static_cast<int>(Chase().NextOpponentsScore()));
    score += " m";
    EXPECT_EQ(text("tfScore"), score);
    std::string left = std::to_string(Chase().MetersToBeatNextOpponent());
    left += " more meters to beat";
    EXPECT_EQ(text("tfMetersMore"), left);
    EXPECT_EQ(text("tfBeat"), Chase().IsNextOpponentMe() ? "to beat your record" : "to beat a rival");
}

// Ada kept her social-network login from an earlier run, with her picture beside the saved game;
// pictures come through the web layer, polled each frame as in the game program.
class SocialNetworkPlayer : public LocalLeaderboard {
protected:
    void SetUp() override {
        engine.addSystem(web);
        const std::filesystem::path pictures = data / "pictures";
        engine::codec::Image image{58, 58, engine::codec::Bytes(58 * 58 * 4, 180)};
        const engine::codec::Bytes png = engine::codec::encodePng(image);
        for (const char* id : {"10001", "20002"}) {  // hers and Ann's
            std::filesystem::create_directories(pictures / id);
            std::ofstream(pictures / id / "picture", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        auto network = std::make_unique<engine::services::LocalSocialNetwork>();
        network->setUser({"10001", "Ada", "ada-network-token", "en_US", Friends(), {}, "", pictures, true});
        engine::services::installSocialNetwork(std::move(network));
        LocalLeaderboard::SetUp();
    }
    void TearDown() override {
        LocalLeaderboard::TearDown();
        engine.removeSystem(web);
        engine::services::installSocialNetwork(nullptr);
    }

    virtual std::vector<engine::services::LocalSocialNetwork::Friend> Friends() const { return {}; }

    engine::web::WebPolling web;
};

// Ann is also Ada's friend on the social network.
class FriendOfAnn : public SocialNetworkPlayer {
protected:
    std::vector<engine::services::LocalSocialNetwork::Friend> Friends() const override { return {{"20002", "Ann", ""}}; }
};

// Once the chase reaches Ann's row, she is the friend to beat (the save-me offer's "beat_score"
// challenge) while both the back end and the social network are logged in.
TEST_F(FriendOfAnn, AnnIsTheFriendToBeatOnceBothServicesAreLoggedIn) {
    DurvantFacebookManager::Instance()->GetFacebookFriends();
    frames(30);
    StartRace();
    ASSERT_TRUE(StepUntil([] { return Chase().IsInGameplay(); }, 60));
    ASSERT_TRUE(StepUntil([] { return Chase().NextOpponentsName() == "Ann"; }, 3600));
    EXPECT_FALSE(Chase().IsNextOpponentFacebookFriend()) << "the back end is not logged in";
    QxSocialApiManager::Instance()->OnFetchPlayerDataAtLoginSuccess({});
    ASSERT_TRUE(QxSocialApiManager::Instance()->IsLoggedIn());
    EXPECT_TRUE(Chase().IsNextOpponentFacebookFriend());
}

// The wrapper logs in by her network's token and gives the service her name and picture address,
// so her row on the rankings page carries her name and picture; when the network logs out, the
// wrapper logs in again by the device, as a guest.
TEST_F(SocialNetworkPlayer, SeesHerNameAndPictureOnTheRankingsUntilTheNetworkLogsOut) {
    PlayFabManager& wrapper = *PlayFabManager::Instance();
    EXPECT_EQ(wrapper.PlayFabName(), "Ada");
    EXPECT_NE(wrapper.Avatar().find("/10001/picture?width=58&height=58"), std::string::npos);
    const engine::render::Sprite picture = DurvantQxSocialApiData::Instance()->GetPicture();
    ASSERT_NE(picture.texture, DurvantQxSocialApiData::Instance()->defaultUserPicture.texture);

    wrapper.PostScore(1, 50, 1);  // a run's distance: the boards come again, with her new name
    frames(60);
    UIRankingsPage::RankingsPageWorldId = 0;
    UIManager::Instance()->GoToPage("RankingsPage");
    frames(2);
    const auto& rows = engine.findObject("UIManager/UI/RankingsPage")->getComponent<UIRankingsPage>()->RankElements();
    ASSERT_EQ(rows.size(), 4u);
    const engine::GameObject& own = *rows[2];  // 120, 80, her 50, 40
    ASSERT_TRUE(own.transform().find("backgrounds/bg_you")->gameObject().activeSelf());
    EXPECT_EQ(own.transform().find("player_name")->gameObject().getComponent<UITextField>()->text, "Ada");
    const auto* avatar =
        own.transform().find("frame_avatar_facebook/fb_user")->gameObject().getComponent<engine::render::SpriteRenderer>();
    EXPECT_EQ(avatar->sprite.texture, picture.texture);
    // Ann's row takes her network picture once the wrapper has downloaded it.
    const auto* ann =
        rows[0]->transform().find("frame_avatar_facebook/fb_user")->gameObject().getComponent<engine::render::SpriteRenderer>();
    ASSERT_TRUE(StepUntil([&] { return ann->sprite.texture != nullptr; }, 120));
    EXPECT_EQ(ann->sprite.rect.width, 58);
    ASSERT_NE(wrapper.GetStageLB("MAP_{0}", 1, true), nullptr);
    EXPECT_EQ(wrapper.GetStageLB("MAP_{0}", 1, true)->size(), 4u);
    EXPECT_EQ(wrapper.GetStageLB("MAP_{0}", 7, false), nullptr);

    // A player's 58 x 58 picture by network id: downloaded once, then kept; a bad id gets none.
    int icons = 0;
    engine::render::Sprite icon;
    auto keep = [&](const engine::render::Sprite& got) { ++icons, icon = got; };
    wrapper.GetFbIcon("10001", keep);
    wrapper.GetFbIcon("../10001", keep);
    ASSERT_TRUE(StepUntil([&] { return icons == 1; }, 120));
    ASSERT_TRUE(icon.texture);
    EXPECT_EQ(icon.rect.width, 58);
    wrapper.GetFbIcon("10001", keep);
    EXPECT_EQ(icons, 2);
    frames(30);
    EXPECT_EQ(icons, 2);

    // An event reaches the service; a profile update answers once both requests have.
    wrapper.LogEvent("shared_distance", {{"meters", "50"}});
    bool updated = false;
    wrapper.UpdateProfiletToPlayfab("Ada L.", wrapper.Avatar(), [&](bool done) { updated = done; });
    ASSERT_TRUE(StepUntil([&] { return updated; }, 120));
    EXPECT_EQ(wrapper.PlayFabName(), "Ada L.");
    const auto& local = dynamic_cast<engine::services::LocalLeaderboardService&>(engine::services::leaderboardService());
    EXPECT_EQ(local.playerEvents(), std::vector<std::string>{"shared_distance"});

    const std::string ada = wrapper.PlayFabID();
    engine::services::socialNetwork().logout();
    ASSERT_TRUE(StepUntil([&] { return wrapper.PlayFabID() != ada; }, 120));
    ASSERT_TRUE(StepUntil([&] { return wrapper.PlayFabName() == PlayFabManager::GetNameByID(wrapper.PlayFabID()); }, 120));
}

// The booted game with New York and the USA marked as coming soon.
class ComingSoonLocations : public content_testing::BootedGame {
protected:
    void SetUp() override {
        ASSERT_TRUE(soon.Install("<tiers_coming_soon value=\"0,0,0,0\"/>", "<tiers_coming_soon value=\"0,0,1,1\"/>"));
        Boot();
        frames(2);
    }
    content_testing::EditedConfiguration soon;
};

// The rankings page marks the locations the garage reports as coming soon, and their buttons
// change nothing.
TEST_F(ComingSoonLocations, TheRankingsPageMarksThemAndTheirButtonsChangeNothing) {
    UIManager& ui = *UIManager::Instance();
    ui.GoToPage("GaragePage");
    frames(2);
    ui.GoToPage("RankingsPage");
    frames(2);
    auto& page = *engine.findObject("UIManager/UI/RankingsPage")->getComponent<UIRankingsPage>();
    for (int i = 0; i < UIRankingsPage::kLocations; ++i)
        EXPECT_EQ(page.comingSoonObjects[static_cast<std::size_t>(i)]->activeSelf(), i >= 2) << i;
    Press("UIManager/UI/RankingsPage/Locations/location3");
    EXPECT_EQ(page.CurrentLocation(), 0);
}

}  // namespace
