/*
 * Checks the text form of the social records, the callback slots, and two back ends that need no
 * network. Requests go into a back end and come back through a callback table built by Answers,
 * whose slots add one label per answer to a log and keep the payload. The void back end is tested
 * without an engine, because its failures must arrive inside the call. The offline one runs on the
 * engine fixture, where most answers need frames to pass, so those tests make a request, step the
 * frames and then compare the log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "game/online/EditorQxSocialApiImplementation.h"
#include "game/online/QxSocialApiCallbacksHandler.h"
#include "game/online/QxSocialApiUtils.h"
#include "game/online/VoidQxSocialApiImplementation.h"

namespace {

using QxSocialApiUtils::DataToStore;
using QxSocialApiUtils::LoginData;
using QxSocialApiUtils::LoginType;
using QxSocialApiUtils::ScoreData;
using QxSocialApiUtils::ScoreType;
using ErrorCode = QxSocialApiUtils::ErrorCodeUtils::ErrorCode;

TEST(SocialRecords, TextFormsLabelEveryFieldAndNeverShowTheToken) {
    const LoginData login("u-1", "Ann", "secret-token", 1900000000, LoginType::Facebook);
    EXPECT_EQ(login.ToString(), "id: u-1\nname: Ann\nexpires: 1900000000\ntype: Facebook");
    EXPECT_EQ(login.ToString().find("secret"), std::string::npos);

    // The last value, 12, has no line in the expected text, so a change to that field alone would
    // not show up here.
    const ScoreData row{"u-2", "Bob", "PT", 950, 3, LoginType::Google, "g-7", 12};
    EXPECT_EQ(row.ToString(), "id: u-2\nname: Bob\ncountry: PT\nscore: 950\nrank: 3\nloginType: Google\nloginTypeId: g-7");

    // The extra parentheses around the record keep the macro from splitting the braced list at its
    // commas. An empty value is written as null_value rather than left blank, which keeps it apart
    // from an empty string.
    EXPECT_EQ((DataToStore{"coins", std::int64_t{100}, true}).ToString(), "name: coins\nvalue: 100\nisPublic: True");
    EXPECT_EQ((DataToStore{"nick", {}, false}).ToString(), "name: nick\nvalue: null_value\nisPublic: False");
    // Each stored item follows after a blank line, in list order, using the same three-line form
    // as a single DataToStore.
    const QxSocialApiUtils::RetrievedData stored{"u-3", {{"a", std::string("x"), true}, {"b", std::int64_t{2}, false}}};
    EXPECT_EQ(stored.ToString(),
              "userId: u-3\n\nname: a\nvalue: x\nisPublic: True\n\nname: b\nvalue: 2\nisPublic: False");

    // A cleared login is told by its empty strings and an expiry of -1. The type falls back to
    // Guest, so the type alone cannot tell it from a real guest login.
    const LoginData cleared = LoginData::InvalidLogin();
    EXPECT_TRUE(cleared.Id().empty() && cleared.Name().empty() && cleared.Token().empty());
    EXPECT_EQ(cleared.Expires(), -1);
    EXPECT_EQ(cleared.Type(), LoginType::Guest);
}

TEST(SocialRecords, ASlotCallsEveryTargetInTheOrderAddedAndSetReplacesThem) {
    SocialCallback<int> slot;
    std::vector<std::string> calls;
    slot.Invoke(1);  // empty: nothing
    slot.Set([&](const int& v) { calls.push_back(std::string("first ").append(std::to_string(v))); });
    slot.Add([&](const int& v) { calls.push_back(std::string("second ").append(std::to_string(v))); });
    slot.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "second 7"}));
    // Set drops both earlier targets. The count below proves it: two calls from the first round
    // plus one from this gives 3, while targets left in place would have made it 5.
    slot.Set([&](const int&) { calls.push_back("only"); });
    slot.Invoke(0);
    EXPECT_EQ(calls.back(), "only");
    EXPECT_EQ(calls.size(), 3u);
}

// Records what the table's slots receive.
struct Answers {
    std::vector<std::string> log;
    std::vector<ScoreData> scores;
    std::vector<QxSocialApiUtils::RetrievedData> data;
    LoginData login;

    // Builds a fresh table whose slots all write into this one object. The lambdas hold a bare
    // this, so the Answers must stay at the same address and outlive every back end that may still
    // call the table.
    std::shared_ptr<QxSocialApiCallbacksHandler> Table() {
        auto table = std::make_shared<QxSocialApiCallbacksHandler>();
        // The payload is stored before the label is logged, so once "login" is in the log the
        // login field is already the new one.
        table->loginSuccessCallback.Set([this](const LoginData& l) { login = l, log.push_back("login"); });
        table->loginFailCallback.Set([this] { log.push_back("login failed"); });
        // The rows replace the previous ones, so a test always sees the latest answer and not a
        // sum of several.
        table->getScoresSuccessCallback.Set([this](const auto& rows) { scores = rows, log.push_back("scores"); });
        table->getScoresFailCallback.Set([this] { log.push_back("scores failed"); });
        table->getDataSuccessCallback.Set([this](const auto& d) { data = d, log.push_back("data"); });
        table->getDataFailCallback.Set([this] { log.push_back("data failed"); });
        table->getUtcTimeSuccessCallback.Set([this](const auto&) { log.push_back("time"); });
        table->getUtcTimeFailCallback.Set([this] { log.push_back("time failed"); });
        // Only the number of messages is kept, as part of the label: two notifications are logged
        // as "2 messages".
        table->receiveAllNotificationsSuccessCallback.Set([this](const auto& n) {
            log.push_back(std::to_string(n.size()) + " messages");
        });
        table->getFriendsFailCallback.Set([this] { log.push_back("friends failed"); });
        return table;
    }
};

// There is no engine and no frame step here, so a label can only be in the log if the back end
// called its slot before the request returned. The log therefore has the same order as the calls.
TEST(VoidBackEnd, FailsEveryRequestInsideTheCall) {
    Answers answers;
    VoidQxSocialApiImplementation backEnd;
    backEnd.SetCallbacksHandler(answers.Table());
    backEnd.Login("key", LoginType::Guest, "");
    backEnd.GetScores("t", true, false, ScoreType::Latest, 5, "board", "");
    backEnd.GetData("t", {"level"}, std::vector<std::string>{"u"});
    backEnd.GetFriends("t");
    backEnd.GetUtcTime("t");
    EXPECT_EQ(answers.log,
              (std::vector<std::string>{"login failed", "scores failed", "data failed", "friends failed", "time failed"}));
}

// The object whose routines carry the offline answers.
class Host : public engine::Component {};

// Puts an offline back end on a component of the fixture's engine and connects it to the recorder
// before each test body runs.
class OfflineBackEnd : public testing_support::EngineTest {
protected:
    OfflineBackEnd() : backEnd(engine.createObject("BackEnd").addComponent<Host>()) {
        backEnd.SetCallbacksHandler(answers.Table());
    }
    // Declared before the back end on purpose: members are destroyed in reverse order, so the
    // recorder is still alive for as long as the back end is.
    Answers answers;
    EditorQxSocialApiImplementation backEnd;
};

TEST_F(OfflineBackEnd, AnswersAQuarterSecondLaterButTheTimeAtOnce) {
    // Login is asked first but logged second, since the time does not wait. At 60 frames a second,
    // 12 frames are 0.2 s and still too early, while 16 are about 0.27 s and past the quarter
    // second.
    backEnd.Login("key", LoginType::Facebook, "network-token");
    backEnd.GetUtcTime("t");
    EXPECT_EQ(answers.log, std::vector<std::string>{"time"});
    frames(12);  // 0.2 s
    EXPECT_EQ(answers.log.size(), 1u);
    frames(4);
    ASSERT_EQ(answers.log, (std::vector<std::string>{"time", "login"}));
    // Whatever was asked for, a guest whose login expired in 2014.
    EXPECT_EQ(answers.login.Type(), LoginType::Guest);
    EXPECT_EQ(answers.login.Expires(), 1394841600);
    // The token passed in has 13 characters, so a length of 22 shows that the answer carries the
    // canned token and not the caller's.
    EXPECT_EQ(answers.login.Token().size(), 22u);
}

TEST_F(OfflineBackEnd, PicksTheCannedRowsByListKind) {
    const auto canned = EditorQxSocialApiImplementation::TestScores();
    ASSERT_EQ(canned.size(), 21u);
    // The last two rows share the id TEST-020, so an id does not identify a row in this list; rank
    // and score do.
    EXPECT_EQ(canned[0].Id, "TEST-001");
    EXPECT_EQ(canned[19].Id, "TEST-020");
    EXPECT_EQ(canned[20].Id, "TEST-020");
    EXPECT_EQ(canned[20].Score, 1);
    EXPECT_EQ(canned[20].Rank, 21);

    struct Case {
        bool friends;
        ScoreType type;
        const char* country;
        std::size_t count;
        // Needed beside the count, because two lists can be equally long: the PT lists for Latest
        // and Monthly both have 18 rows but start at rank 5 and rank 1.
        std::int64_t firstRank;
    };
    const Case cases[] = {
        {true, ScoreType::Latest, "", 15, 14},   {true, ScoreType::Weekly, "", 16, 1},
        {true, ScoreType::Monthly, "", 17, 1},   {false, ScoreType::Latest, "", 21, 1},
        {false, ScoreType::Monthly, "", 14, 14}, {false, ScoreType::Weekly, "", 13, 4},
        {false, ScoreType::Latest, "PT", 18, 5}, {false, ScoreType::Weekly, "PT", 21, 1},
        {false, ScoreType::Monthly, "PT", 18, 1},
    };
    for (const Case& c : cases) {
        backEnd.GetScores("t", true, c.friends, c.type, 5, "board", c.country);
        frames(16);
        // This has to be an ASSERT: with an empty list, the front() below would be undefined
        // behaviour.
        ASSERT_EQ(answers.scores.size(), c.count) << c.friends << " " << static_cast<int>(c.type) << " " << c.country;
        EXPECT_EQ(answers.scores.front().Rank, c.firstRank);
    }
}

TEST_F(OfflineBackEnd, AForcedErrorFailsEachRequestAndUndefinedGivesNoRows) {
    backEnd.forcedResponse = ErrorCode::InvalidToken;
    testing_support::LogCapture log;
    // The forced code applies to both requests but leaves their timing alone: the time fails at
    // once and the scores fail after the delay, so the later request is logged first.
    backEnd.GetScores("t", true, false, ScoreType::Latest, 5, "board", "");
    backEnd.GetUtcTime("t");
    frames(16);
    EXPECT_EQ(answers.log, (std::vector<std::string>{"time failed", "scores failed"}));
    EXPECT_TRUE(log.contains("GetScores fails with InvalidToken"));

    backEnd.forcedResponse = ErrorCode::Undefined;
    // Filled beforehand so that the empty check below means something: it passes only if the
    // success slot really delivered an empty list over these 21 rows.
    answers.scores = EditorQxSocialApiImplementation::TestScores();
    backEnd.GetScores("t", true, false, ScoreType::Latest, 5, "board", "");
    frames(16);
    EXPECT_EQ(answers.log.back(), "scores");
    EXPECT_TRUE(answers.scores.empty());
}

TEST_F(OfflineBackEnd, DataForSeveralUsersAnswersForTheFirstAndAnEmptyListFails) {
    // Two users are asked for but one record comes back, for the first of them. It holds three
    // canned items although only one key was named.
    backEnd.GetData("t", {"level"}, std::vector<std::string>{"first", "second"});
    frames(16);
    ASSERT_EQ(answers.data.size(), 1u);
    EXPECT_EQ(answers.data[0].userId, "first");
    ASSERT_EQ(answers.data[0].data.size(), 3u);
    EXPECT_EQ(answers.data[0].data[2].ValueText(), "100");

    testing_support::LogCapture log;
    // With no user id there is nobody to answer for, so the request ends in the failure slot and
    // also logs an error.
    backEnd.GetData("t", {"level"}, std::vector<std::string>{});
    frames(16);
    EXPECT_EQ(answers.log.back(), "data failed");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "at least one user id"));

    backEnd.ListNotifications("t");
    frames(16);
    EXPECT_EQ(answers.log.back(), "2 messages");
}

}  // namespace
