// The local back end's friends: the social-network users it is given, and the players linked to
// them by their logins.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "BackendApi.h"
#include "SqliteStore.h"
#include "LocalBackEnd.h"
#include "TempDir.h"
#include "platform/codec/Hmac.h"
#include "platform/codec/Json.h"

namespace {

using engine::codec::Json;

class BackendFriends : public ::testing::Test {
protected:
    // Ann (100) is a friend of Bob (200) and of 300.
    static BackendApi::Settings WithUsers(const testing_support::TempDir& folder) {
        std::ofstream(folder.path() / "users.json")
            << R"([{"id": "100", "token": "t-100", "friends": [{"id": "200"}, {"id": "300"}]},
                   {"id": "200", "token": "t-200", "friends": [{"id": "100"}]},
                   {"id": "300", "token": "t-300"}])";
        BackendApi::Settings settings;
        settings.socialNetwork = std::make_shared<SocialDirectory>(SocialDirectory::Load(folder.path() / "users.json"));
        return settings;
    }
    Json Call(std::string_view method, const Json& body) {
        return engine::codec::parseJson(api.Handle(method, engine::codec::writeJson(body)).body).value_or(Json());
    }
    // A social-network login: the player's id and token.
    std::pair<std::string, std::string> Login(const std::string& token) {
        const Json reply = Call("user/authenticate", Json{{"api_key", settings.apiKey}, {"facebook_token", token}});
        return {reply["data"]["user_id"].get<std::string>(), reply["data"]["token"].get<std::string>()};
    }
    Json Friends(const std::string& session) { return Call("user/friends", Json{{"token", session}})["data"]; }

    testing_support::TempDir folder;
    BackendApi::Settings settings = WithUsers(folder);
    SqliteStore store{":memory:"};
    BackendApi api{store, settings};
};

// Ann's friends are the players linked to her friends' ids: Bob once he has logged in, never a
// guest or a login whose token the network does not know.
TEST_F(BackendFriends, APlayersFriendsAreThePlayersLinkedToTheirFriendsIds) {
    const auto [ann, annSession] = Login("t-100");
    EXPECT_TRUE(Friends(annSession).empty());
    const auto [bob, bobSession] = Login("t-200");
    const auto [stranger, strangerSession] = Login("unknown token");
    const Json friends = Friends(annSession);
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]["user_id"], bob);
    EXPECT_EQ(friends[0]["facebook_id"], "200");
    EXPECT_EQ(Friends(bobSession).size(), 1u);
    EXPECT_TRUE(Friends(strangerSession).empty());
    EXPECT_EQ(store.FacebookIdOf(ann), "100");
    EXPECT_FALSE(store.FacebookIdOf(stranger).has_value());
}

// The friends board of a location: the player's and their friends' best, ranked among them;
// a stranger's better score is not on it, and the whole board still has it first.
TEST_F(BackendFriends, TheFriendsBoardRanksThePlayerAndTheirFriendsAmongThemselves) {
    const auto [ann, annSession] = Login("t-100");
    const auto [bob, bobSession] = Login("t-200");
    const auto [stranger, strangerSession] = Login("unknown token");
    std::int64_t seq = 0;
    auto post = [&](const std::string& user, const std::string& session, std::int64_t score) {
        const Json reply = Call("scores/store", testing_support::SignedScore(settings.hmacKey, session, user, score,
                                                                             "leaderboard_eu", ++seq, "all"));
        ASSERT_EQ(reply["error"], "ok") << reply.dump();
    };
    post(ann, annSession, 300);
    post(bob, bobSession, 500);
    post(bob, bobSession, 400);
    post(stranger, strangerSession, 900);
    auto board = [&](bool friends) {
        return Call("scores/retrieve", Json{{"token", annSession}, {"topscores", true}, {"friends", friends},
                                            {"type", "latest"}, {"spread", 9}, {"leaderboard", "leaderboard_eu"},
                                            {"country", "all"}})["data"];
    };
    const Json friends = board(true);
    ASSERT_EQ(friends.size(), 2u) << friends.dump();
    EXPECT_EQ(friends[0]["user_id"], bob);
    EXPECT_EQ(friends[0]["score"], 500);
    EXPECT_EQ(friends[0]["rank"], 1);
    EXPECT_EQ(friends[1]["user_id"], ann);
    EXPECT_EQ(friends[1]["rank"], 2);
    const Json all = board(false);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]["user_id"], stranger);
}

// A file that is no such list is refused with its name; the server does not start on it.
TEST_F(BackendFriends, AnUnreadableUsersFileIsRefusedWithItsName) {
    for (const char* text : {"not json", R"([{"id": "1"}])", R"([{"id": "1", "token": "t", "friends": [3]}])", "7"}) {
        SCOPED_TRACE(text);
        std::ofstream(folder.path() / "bad.json") << text;
        try {
            SocialDirectory::Load(folder.path() / "bad.json");
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("bad.json"), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(SocialDirectory::Load(folder.path() / "missing.json"), std::runtime_error);
}

}  // namespace
