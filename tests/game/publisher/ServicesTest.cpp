/*
 * These tests check what the storage, social, leaderboard and awards services send to the page and
 * which events its replies raise. A request is compared by function name and exact JSON text.
 * Replies are played after the service in question has sent a request, because earlier ones would
 * be refused. A reply finds its event by the notice id or, for the social and leaderboard
 * services, by the method named inside it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HostedPage.h"
#include "LogCapture.h"
#include "game/publisher/SilentAwards.h"
#include "game/publisher/TavrixAPI.h"

namespace {

using publisher_testing::HostedPage;
using Call = HostedPage::Call;

// The bridge's services, reached as the game would through the bridge, the page answering.
class PageServices : public testing_support::EngineTest {
protected:
    PageServices() { api = &engine.createObject("TavrixAPI").addComponent<TavrixAPI>(); }

    // Needs at least one call on record, since back() on an empty list is undefined.
    const Call& LastCall() const { return page.serviceCalls.back(); }

    HostedPage page;
    TavrixAPI* api = nullptr;
};

TEST_F(PageServices, StorageRequestsGoOutWithTheirEntriesAsText) {
    com::tavrix::Storage& storage = api->storage();
    struct Case {
        std::function<void()> request;
        Call call;
    };
    // Numbers and flags travel as text, random as 1 or 0. The saved document is embedded when it
    // is an object, but the array [1] goes out as quoted text, and score appears only when given.
    // The shape of listGhostData follows its arguments: 1.5 and 100 become low_score and
    // top_score, a single 7 becomes lek, and a list of ids is joined with commas.
    const std::vector<Case> cases = {
        {[&] { storage.get(); }, {{"storage_get", ""}}},
        {[&] { storage.set("{\"k\":1}"); }, {{"storage_set", "{\"k\":1}"}}},
        {[&] { storage.delete_("{\"k\":1}"); }, {{"storage_delete", "{\"k\":1}"}}},
        {[&] { storage.getGhostData("u\"1", 3); }, {{"getGhostData", "{\"userID\":\"u\\\"1\",\"level\":\"3\"}"}}},
        {[&] { storage.setGhostData("u", 1, "{\"run\":[1]}"); },
         {{"setGhostData", "{\"userID\":\"u\",\"level\":\"1\",\"jsonObject\":{\"run\":[1]}}"}}},
        {[&] { storage.setGhostData("u", 1, "[1]", "50"); },
         {{"setGhostData", "{\"userID\":\"u\",\"level\":\"1\",\"jsonObject\":\"[1]\",\"score\":\"50\"}"}}},
        {[&] { storage.deleteGhostData("a\"b", -1); }, {{"deleteGhostData", "{\"userID\":\"a\\\"b\",\"level\":\"-1\"}"}}},
        {[&] { storage.listGhostData(2, 5, false, 1.5, 100); },
         {{"listGhostData",
           "{\"level\":\"2\",\"limit\":\"5\",\"random\":\"0\",\"low_score\":\"1.5\",\"top_score\":\"100\"}"}}},
        {[&] { storage.listGhostData(2, 5, true, 7); },
         {{"listGhostData", "{\"level\":\"2\",\"limit\":\"5\",\"random\":\"1\",\"lek\":\"7\"}"}}},
        {[&] { storage.listGhostData(2, {"a", "b"}); }, {{"listGhostData", "{\"level\":\"2\",\"uids\":\"a,b\"}"}}},
        {[&] { storage.getUser("9"); }, {{"getUser", "{\"uid0\":\"9\"}"}}},
    };
    for (const Case& c : cases) {
        c.request();
        EXPECT_EQ(LastCall(), c.call) << c.call.arguments.at(0);
    }
}

TEST_F(PageServices, StorageRepliesRaiseTheirOwnEventWithTheJsonAsItCame) {
    std::vector<std::string> ghosts, documents;
    api->storage().GhostdataReceived.Add([&](const com::tavrix::StorageEventArgs& e) { ghosts.push_back(e.data); });
    api->storage().DataReceived.Add([&](const com::tavrix::StorageEventArgs& e) { documents.push_back(e.data); });
    api->storage().getGhostData("u", 1);
    // The space after the colon must survive: storage data is passed on untouched, while the
    // social service compacts its data.
    page.Notice("getGhostData", "{\"run\": [1, 2]}");
    page.Notice("storage_error", "{}");  // no handler: nothing
    EXPECT_EQ(ghosts, std::vector<std::string>{"{\"run\": [1, 2]}"});
    EXPECT_TRUE(documents.empty());
}

TEST_F(PageServices, SocialAndLeaderboardRequestsAreObjectsWithTheirMethodLast) {
    com::tavrix::QXSocial& social = api->social();
    com::tavrix::QXLeaderboards& boards = api->leaderboards();
    struct Case {
        std::function<void()> request;
        Call call;
    };
    // Lists are joined with commas, and the social submitScore fills in level 1 when none is
    // given. A message that is a JSON object is embedded and not quoted.
    const std::vector<Case> cases = {
        {[&] { social.saveFriend("a\"b"); }, {{"socialAPI", "{\"uid0\":\"a\\\"b\",\"method\":\"saveFriend\"}"}}},
        {[&] { social.getFriendship("1", "2"); },
         {{"socialAPI", "{\"uid0\":\"1\",\"uid1\":\"2\",\"method\":\"getFriendship\"}"}}},
        {[&] { social.submitAward({"3", "4"}, "web"); },
         {{"socialAPI", "{\"awards\":\"3,4\",\"platform\":\"web\",\"method\":\"submitAward\"}"}}},
        {[&] { social.submitScore("10", "web"); },
         {{"socialAPI", "{\"score\":\"10\",\"level\":\"1\",\"platform\":\"web\",\"method\":\"submitScore\"}"}}},
        {[&] { social.postMessage("{\"text\":\"hi\"}", "web"); },
         {{"socialAPI", "{\"msg\":{\"text\":\"hi\"},\"platform\":\"web\",\"method\":\"postMessage\"}"}}},
        {[&] { boards.listActiveEvents(); }, {{"leaderboardsAPI", "{\"method\":\"listActiveEvents\"}"}}},
        {[&] { boards.submitScore("5", "2"); },
         {{"leaderboardsAPI", "{\"score\":\"5\",\"level\":\"2\",\"method\":\"submitScore\"}"}}},
    };
    for (const Case& c : cases) {
        c.request();
        EXPECT_EQ(LastCall(), c.call) << c.call.arguments.at(1);
    }
}

TEST_F(PageServices, RepliesRaiseTheEventOfTheirMethodWithTheCompactDataOrAnErrorPayload) {
    std::vector<std::string> users, scores;
    api->social().GetUser.Add([&](const com::tavrix::SocialEventArgs& e) { users.push_back(e.data); });
    api->leaderboards().SubmitScore.Add([&](const com::tavrix::LeaderboardsEventArgs& e) { scores.push_back(e.data); });
    // Both services are asked once, as a request opens only the service that sent it.
    api->social().getUser("1");
    api->leaderboards().submitScore("1", "1");
    page.Notice("socialAPI", "{\"method\":\"getUser\",\"data\":{ \"id\" : 1 }}");
    // Data that is null still raises the event, with an error payload in place of the data, so
    // handlers must expect one.
    page.Notice("socialAPI", "{\"method\":\"getUser\",\"data\":null}");
    page.Notice("socialAPI", "{\"data\":{}}");  // no method: only a console line
    page.Notice("socialAPI", "[]");
    page.Notice("leaderboardsAPI", "{\"method\":\"submitScore\",\"data\":null}");
    // With no data key at all the leaderboards pass on the whole reply; the explicit null before
    // it gave the error payload.
    page.Notice("leaderboardsAPI", "{\"method\":\"submitScore\",\"rank\":2}");
    EXPECT_EQ(users, (std::vector<std::string>{"{\"id\":1}", "{\"error\":\"response datanot found\"}"}));
    EXPECT_EQ(scores, (std::vector<std::string>{"{\"error\":\"response data not found\"}",
                                                "{\"method\":\"submitScore\",\"rank\":2}"}));
}

TEST_F(PageServices, AwardsAreGivenByIdAndTheirNoticesRaiseTheirEvents) {
    testing_support::LogCapture log;
    // With no awards service added, the bridge answers with SilentAwards. A failed cast gives
    // null, which the calls below could not use, hence the assertion.
    auto* awards = dynamic_cast<com::tavrix::SilentAwards*>(api->Awards());
    ASSERT_NE(awards, nullptr);
    // Id 0 is refused with a log line before anything is sent. ShowAward sends nothing here even
    // for a usable id, so the call list stays empty until GiveAward(12).
    awards->GiveAward(0);
    EXPECT_TRUE(page.serviceCalls.empty());
    EXPECT_TRUE(log.contains("awardId can't be smaller than one!"));
    awards->ShowAward(5);
    EXPECT_TRUE(page.serviceCalls.empty());
    awards->GiveAward(12);
    EXPECT_EQ(LastCall(), (Call{{"awards_GiveAward", "{ \"award_id\" : 12 }"}}));
    std::vector<std::string> given;
    std::vector<std::pair<int, std::string>> failed;
    awards->AwardGiven.Add([&](const com::tavrix::AwardDataEventArgs& e) { given.push_back(e.Award.Title()); });
    awards->AwardFailed.Add(
        [&](const com::tavrix::FailedEventArgs& e) { failed.emplace_back(e.Code, e.Message); });
    // Only the award notice holding an object raises AwardGiven, and award_initialized raises
    // neither event. A failure without a code is still reported, with code 0.
    page.Notice("award_given", "{\"id\":12,\"title\":\"Fast\"}");
    page.Notice("award_given", "[]");
    page.Notice("award_initialized", "{}");
    page.Notice("award_failed", "{\"code\":3,\"message\":\"no\"}");
    page.Notice("award_failed", "{\"message\":\"no\"}");
    EXPECT_EQ(given, std::vector<std::string>{"Fast"});
    EXPECT_EQ(failed, (std::vector<std::pair<int, std::string>>{{3, "no"}, {0, "no"}}));
}

}  // namespace
