// The local back end's rules, straight through its request handler.
#include <gtest/gtest.h>

#include <string>

#include "BackendApi.h"
#include "SqliteStore.h"
#include "LocalBackEnd.h"
#include "platform/codec/Hmac.h"
#include "platform/codec/Json.h"

namespace {

using engine::codec::Json;

// Calls the handler directly, without sockets. Each test gets its own store and its own clock,
// which stands still until the test moves it.
class BackendApiTest : public ::testing::Test {
protected:
    // Refusals also come with status 200 and are told apart by the "error" field in the body, so
    // any other status fails the test here.
    Json Call(std::string_view method, const std::string& body) {
        const auto reply = api.Handle(method, body);
        EXPECT_EQ(reply.status, 200) << method;
        return engine::codec::parseJson(reply.body).value_or(Json());
    }
    std::string Error(std::string_view method, const Json& body) {
        // The "(none)" keeps a reply that lacks the field from passing for a real answer.
        return Call(method, engine::codec::writeJson(body)).value("error", std::string("(none)"));
    }
    // A new guest: its id and token.
    std::pair<std::string, std::string> Guest() {
        // Without a social-network token the login makes a guest.
        const Json reply = Call("user/authenticate", R"({"api_key":"client"})");
        return {reply["data"]["user_id"].get<std::string>(), reply["data"]["token"].get<std::string>()};
    }
    // Signs the score for the given user with the given token; the two may belong to different
    // players, which is how a test builds a mismatch.
    Json Score(const std::string& token, const std::string& user, std::int64_t score, const std::string& board = "eu") {
        return testing_support::SignedScore("scores", token, user, score, board, ++seq);
    }

    // Counts up over all players and boards of a test, so no two scores are signed with the same
    // number.
    std::int64_t seq = 0;

    std::int64_t now = 1'800'000'000;
    // An SQLite database in memory: empty at the start of each test and gone at its end. It is
    // declared before api, which is built on it and must be destroyed first.
    SqliteStore store{":memory:"};
    // The clock reads the member each time it is called, so changing now moves the back end's
    // time.
    BackendApi api{store, testing_support::ClientAndScoresKeys([this] { return now; })};
};

// Follows one session from login to expiry, then compares two logins of the same social-network
// player.
TEST_F(BackendApiTest, LoginsNeedTheClientKeyAndEverySessionTokenIsCheckedAndExpires) {
    EXPECT_EQ(Error("user/authenticate", Json{{"api_key", "wrong"}}), "invalid_key");
    const auto [id, token] = Guest();
    Json login = Call("user/authenticate", R"({"api_key":"client"})");
    EXPECT_NE(login["data"]["user_id"], id);  // each guest login is a new player
    EXPECT_EQ(login["data"]["expires"], now + 3600);

    EXPECT_EQ(Error("user/friends", Json{{"token", token}}), "ok");
    EXPECT_EQ(Error("user/friends", Json{{"token", "made-up"}}), "invalid_token");
    // A missing token gets the same answer as an unknown one.
    EXPECT_EQ(Error("user/friends", Json::object()), "invalid_token");
    // Puts the clock exactly on the expiry, 1'800'003'600: the session is already over in that
    // second, not only after it.
    now += 3600;
    EXPECT_EQ(Error("user/friends", Json{{"token", token}}), "invalid_token");

    // The same social-network token logs the same player in again.
    Json first = Call("user/authenticate", R"({"api_key":"client","facebook_token":"fb-1"})");
    Json again = Call("user/authenticate", R"({"api_key":"client","facebook_token":"fb-1"})");
    EXPECT_EQ(first["data"]["user_id"], again["data"]["user_id"]);
    // Each login opens a session of its own, even for the same player.
    EXPECT_NE(first["data"]["token"], again["data"]["token"]);
}

// Goes from bodies that do not parse, through well-formed ones of the wrong shape, to single
// fields of the wrong type.
TEST_F(BackendApiTest, BrokenTooDeepOrMistypedBodiesAreBadRequests) {
    const auto [id, token] = Guest();
    // The array "[1,2]" and the 20 nested arrays are valid JSON, yet refused: a body must be an
    // object, and its depth is limited.
    for (const std::string& body : std::vector<std::string>{"", "not json", "[1,2]", R"({"token":)", std::string(20, '[') + std::string(20, ']'),
                                   R"({"a":[[[[[[[[[1]]]]]]]]]})"})
        EXPECT_EQ(Call("scores/store", body)["error"], "bad_request") << body;
    // Starts from a correctly signed score and changes the value without signing again. The answer
    // is still bad_request and not bad_bacon, so the types are checked before the signature.
    Json score = Score(token, id, 10);
    score["score"] = 10.5;
    EXPECT_EQ(Error("scores/store", score), "bad_request");
    score["score"] = "10";
    EXPECT_EQ(Error("scores/store", score), "bad_request");
    // A field with a name but no value is refused.
    EXPECT_EQ(Error("data/store", Json{{"token", token}, {"fields", Json{{"name", "x"}}}}), "bad_request");
    // An unknown method is refused by HTTP status, so this goes to Handle directly; Call would
    // expect 200.
    EXPECT_EQ(api.Handle("no/such", "{}").status, 404);
}

// Stores good and bad scores for two players on two boards, then reads the boards back from the
// top and around one player.
TEST_F(BackendApiTest, ScoresNeedTheirSignatureAndRankEachPlayersBest) {
    const auto [ann, annToken] = Guest();
    const auto [bob, bobToken] = Guest();
    EXPECT_EQ(Error("scores/store", Score(annToken, ann, 500)), "ok");
    EXPECT_EQ(Error("scores/store", Score(annToken, ann, 500)), "ok");  // the same distance again
    EXPECT_EQ(Error("scores/store", Score(annToken, ann, 500, "ny")), "ok");  // and in another location
    EXPECT_EQ(Error("scores/store", Score(annToken, bob, 900)), "bad_bacon");  // Bob's signature from Ann
    // Signed for 700 and then raised to 9000, so the signature no longer fits the content.
    Json forged = Score(annToken, ann, 700);
    forged["score"] = 9000;
    EXPECT_EQ(Error("scores/store", forged), "bad_bacon");
    EXPECT_EQ(Error("scores/store", Score(bobToken, bob, 300)), "ok");
    // Raises Ann's best on "eu" from 500 to 800; the board must show the new value in her one row,
    // not a row for each score.
    EXPECT_EQ(Error("scores/store", Score(annToken, ann, 800)), "ok");

    Json top = Call("scores/retrieve", engine::codec::writeJson(Json{
        {"token", bobToken}, {"topscores", true}, {"friends", false}, {"type", "latest"}, {"spread", 9},
        {"country", "all"}, {"leaderboard", "eu"}}));
    ASSERT_EQ(top["error"], "ok") << top.dump();
    // Two rows for two players, although Ann has stored three scores on this board; the refused
    // 900 and 9000 left no trace.
    ASSERT_EQ(top["data"].size(), 2u);
    EXPECT_EQ(top["data"][0]["user_id"], ann);
    EXPECT_EQ(top["data"][0]["score"], 800);
    EXPECT_EQ(top["data"][0]["rank"], 1);
    EXPECT_EQ(top["data"][1]["user_id"], bob);
    EXPECT_EQ(top["data"][1]["rank"], 2);
    // The boards are separate: Ann's 800 on "eu" does not show on "ny", where her 500 stands
    // alone. The request also leaves out type, country and friends, which are optional.
    Json newYork = Call("scores/retrieve", engine::codec::writeJson(Json{
        {"token", bobToken}, {"topscores", true}, {"spread", 9}, {"leaderboard", "ny"}}));
    ASSERT_EQ(newYork["data"].size(), 1u);
    EXPECT_EQ(newYork["data"][0]["score"], 500);

    // Bob's own row: around him with spread 0; last week's board drops what is older.
    Json own = Call("scores/retrieve", engine::codec::writeJson(Json{
        {"token", bobToken}, {"topscores", false}, {"spread", 0}, {"leaderboard", "eu"}}));
    ASSERT_EQ(own["data"].size(), 1u);
    // The rank counts over the whole board, so Bob is second even though his is the only row
    // returned.
    EXPECT_EQ(own["data"][0]["rank"], 2);
    now += 8 * 24 * 3600;
    Json weekly = Call("scores/retrieve", engine::codec::writeJson(Json{
        {"token", bobToken}, {"topscores", true}, {"type", "weekly"}, {"spread", 9}, {"leaderboard", "eu"}}));
    EXPECT_TRUE(weekly["data"].empty());
}

// Stores one public and one private value for Ann, then reads them as Ann and as Bob.
TEST_F(BackendApiTest, StoredValuesAreOwnAndOthersSeeOnlyThePublicOnes) {
    const auto [ann, annToken] = Guest();
    const auto [bob, bobToken] = Guest();
    // A name full of SQL must be kept as plain text; both values coming back below shows that it
    // was not run as a statement.
    const std::string name = "x'); DROP TABLE fields; --";
    EXPECT_EQ(Error("data/store", Json{{"token", annToken},
                                       {"fields", {{{"name", "level"}, {"value", 7}, {"public", true}},
                                                   {{"name", name}, {"value", "secret"}, {"public", false}}}}}),
              "ok");
    // Without user_ids the request returns the caller's own values, private ones included.
    Json mine = Call("data/retrieve", engine::codec::writeJson(Json{{"token", annToken}}));
    ASSERT_EQ(mine["data"].size(), 1u);
    EXPECT_EQ(mine["data"][0]["user_id"], ann);
    EXPECT_EQ(mine["data"][0]["data"].size(), 2u);
    Json theirs = Call("data/retrieve", engine::codec::writeJson(Json{{"token", bobToken}, {"user_ids", {ann}}}));
    // Bob gets one of Ann's two values; the private one is left out without an error.
    ASSERT_EQ(theirs["data"][0]["data"].size(), 1u);
    EXPECT_EQ(theirs["data"][0]["data"][0]["name"], "level");
    EXPECT_EQ(theirs["data"][0]["data"][0]["value"], 7);
    // Bob's store only ever writes Bob's values.
    EXPECT_EQ(Error("data/store", Json{{"token", bobToken}, {"fields", {{{"name", "level"}, {"value", 99}}}}}), "ok");
    // Still 7: Bob's 99 went to his own "level", because the owner comes from the token.
    EXPECT_EQ(Call("data/retrieve", engine::codec::writeJson(Json{{"token", annToken}, {"fields", {"level"}}}))["data"][0]["data"][0]["value"], 7);

    // As many new names as a player may have in all. Ann already holds two others, so the total
    // would be two over the limit.
    Json many = Json::array();
    for (int i = 0; i < BackendApi::kMaxFieldsPerUser; ++i) {
        std::string name = "f";
        name += std::to_string(i);
        many.push_back({{"name", name}, {"value", i}});
    }
    EXPECT_EQ(Error("data/store", Json{{"token", annToken}, {"fields", many}}), "max_quota_exceeded");
}

// Follows one message from sending to removal, then fills the mailbox up to its limit.
TEST_F(BackendApiTest, MailboxMessagesReachOnlyTheirRecipientAndGoWhenNotRetained) {
    BackendApi::Settings friends = testing_support::AnnAndBobAreFriends();
    friends.apiKey = "client";
    // Set high so that the sends at the end meet the mailbox's limit and not the sender's daily
    // one.
    friends.messagesPerSenderPerDay = 1000;
    // Hides the fixture's api, which has other settings. Login, Error and Call are defined again
    // below because the fixture's helpers would reach that other one.
    BackendApi api(store, friends);
    auto Login = [&](const char* facebookToken) {
        const auto reply = engine::codec::parseJson(api.Handle("user/authenticate", engine::codec::writeJson(
            Json{{"api_key", "client"}, {"facebook_token", facebookToken}})).body).value_or(Json());
        return std::pair{reply["data"]["user_id"].get<std::string>(), reply["data"]["token"].get<std::string>()};
    };
    auto Error = [&](std::string_view method, const Json& body) {
        return engine::codec::parseJson(api.Handle(method, engine::codec::writeJson(body)).body).value_or(Json()).value("error", "");
    };
    auto Call = [&](std::string_view method, const std::string& body) {
        return engine::codec::parseJson(api.Handle(method, body).body).value_or(Json());
    };
    const auto [ann, annToken] = Login("t-100");
    const auto [bob, bobToken] = Login("t-200");
    // An unknown recipient makes the request itself bad; nothing is stored for later.
    EXPECT_EQ(Error("mailbox/send", Json{{"token", annToken}, {"recipient_id", "nobody"}, {"payload", "x"}}), "bad_request");
    EXPECT_EQ(Error("mailbox/send", Json{{"token", annToken}, {"recipient_id", bob}, {"content_type", "gift"},
                                         {"payload", "fuel"}}), "ok");
    Json list = Call("mailbox/list", engine::codec::writeJson(Json{{"token", bobToken}}));
    ASSERT_EQ(list["data"].size(), 1u);
    EXPECT_EQ(list["data"][0]["sender_id"], ann);
    // The list describes messages without their content, which has to be retrieved by id.
    EXPECT_FALSE(list["data"][0].contains("payload"));
    const std::string id = list["data"][0]["message_id"];
    // Even the sender cannot read the message back, and the answer is the same as for a message
    // that does not exist.
    EXPECT_EQ(Error("mailbox/retrieve", Json{{"token", annToken}, {"message_id", id}, {"retain", true}}), "message_not_found");
    // With retain the message stays, which the next retrieve relies on; that one reads it without
    // retain and so removes it, and the third finds nothing.
    Json read = Call("mailbox/retrieve", engine::codec::writeJson(Json{{"token", bobToken}, {"message_id", id}, {"retain", true}}));
    EXPECT_EQ(read["data"]["payload"], "fuel");
    EXPECT_EQ(Error("mailbox/retrieve", Json{{"token", bobToken}, {"message_id", id}, {"retain", false}}), "ok");
    EXPECT_EQ(Error("mailbox/retrieve", Json{{"token", bobToken}, {"message_id", id}, {"retain", false}}), "message_not_found");
    // Bob's mailbox is empty again here, so this many sends fill it exactly and the one after the
    // loop is the first too many.
    for (int i = 0; i < BackendApi::kMaxMessagesPerMailbox; ++i)
        Error("mailbox/send", Json{{"token", annToken}, {"recipient_id", bob}, {"payload", "x"}});
    EXPECT_EQ(Error("mailbox/send", Json{{"token", annToken}, {"recipient_id", bob}, {"payload", "x"}}), "max_quota_exceeded");
}

}  // namespace
