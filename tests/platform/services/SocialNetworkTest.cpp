/*
 * Tests the local social network with no user, with a user built in code and with one read from a
 * settings file. Login, graph and app requests answer through callbacks on poll, whereas login
 * state, access token and graph address are read directly. The user given to setUser decides the
 * answers, and failNextLogin puts one error in front of them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/services/LocalSocialNetwork.h"

namespace engine::services {
namespace {

// Two friends and one invitable friend; the tests below check their number, order and ids.
LocalSocialNetwork::User scriptedUser() {
    return {"100", "Ann", "token-100", "en_US", {{"200", "Bob", ""}, {"300", "Cid", ""}}, {{"inv-1", "Dee", "http://pic"}}, "", {}, false};
}

// Polls before returning, so the callback's reference to the local answer is still valid. That
// poll also delivers anything else that is pending.
SocialLoginResponse login(LocalSocialNetwork& network) {
    SocialLoginResponse answer;
    network.loginWithReadPermissions({"user_friends"}, [&](const SocialLoginResponse& r) { answer = r; });
    network.poll();
    return answer;
}

TEST(LocalSocialNetwork, InitialisesOnPollAndDeclinesLoginWithoutAUser) {
    LocalSocialNetwork network;
    bool initialised = false;
    network.initialize([&] { initialised = true; });
    EXPECT_FALSE(initialised);
    network.poll();
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(network.isInitialized());

    const SocialLoginResponse answer = login(network);
    // A declined login is not a failure: the error stays empty and loggedIn is false, so callers
    // must look at both.
    EXPECT_TRUE(answer.error.empty());
    EXPECT_FALSE(answer.loggedIn);
    EXPECT_FALSE(network.accessToken());

    SocialResponse friends;
    network.graphGet("/me/friends", [&](const SocialResponse& r) { friends = r; });
    network.poll();
    EXPECT_EQ(friends.error, "Not logged in");
}

TEST(LocalSocialNetwork, ScriptedUserAnswersProfileFriendsAndInvites) {
    LocalSocialNetwork network;
    network.setUser(scriptedUser());
    ASSERT_TRUE(login(network).loggedIn);
    EXPECT_EQ(network.accessToken()->userId, "100");
    EXPECT_EQ(network.accessToken()->token, "token-100");

    std::vector<SocialResponse> answers;
    // One callback serves all five requests. Answers arrive in request order, so the indexes 0 to
    // 4 below follow the order of the calls.
    auto keep = [&](const SocialResponse& r) { answers.push_back(r); };
    network.graphGet("/me", keep);
    network.graphGet("/me/friends", keep);
    network.graphGet("/me/invitable_friends", keep);
    network.sendAppRequest({"Come and race", {"inv-1"}, "", "Invite"}, keep);
    network.graphGet("/unknown", keep);
    EXPECT_TRUE(answers.empty());
    network.poll();

    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0].result["name"], "Ann");
    EXPECT_EQ(answers[1].result["data"].size(), 2u);
    EXPECT_EQ(answers[1].result["data"][1]["id"], "300");
    EXPECT_EQ(answers[2].result["data"][0]["picture"]["data"]["url"], "http://pic");
    EXPECT_EQ(answers[3].result["to"][0], "inv-1");
    EXPECT_FALSE(answers[3].result["request"].get<std::string>().empty());
    // An unknown path still gets an answer, but one that is not ok.
    EXPECT_FALSE(answers[4].ok());

    network.logout();
    EXPECT_FALSE(network.isLoggedIn());
}

TEST(LocalSocialNetwork, ScriptedLoginErrorFailsOnce) {
    LocalSocialNetwork network;
    network.setUser(scriptedUser());
    network.failNextLogin("Network down");
    // The scripted error wins over the user who is set, and is then used up: the second login
    // succeeds without further setup.
    const SocialLoginResponse failed = login(network);
    EXPECT_EQ(failed.error, "Network down");
    EXPECT_FALSE(network.isLoggedIn());
    EXPECT_TRUE(login(network).loggedIn);
}

TEST(LocalSocialNetwork, ASettingsFileScriptsAKeptLoginWithPicturesBesideIt) {
    testing_support::TempDir folder;
    std::ofstream(folder / "player.json") << R"({"id": "100", "name": "Ann", "token": "t", "birthday": "07/04/1990",
        "pictures": "pics", "loggedIn": true, "friends": [{"id": "200", "name": "Bob"}]})";
    const auto user = LocalSocialNetwork::readUserFile(folder / "player.json");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->friends.size(), 1u);
    LocalSocialNetwork network;
    EXPECT_EQ(network.graphAddress(), "");  // no pictures without a player
    network.setUser(*user);
    // The file's "loggedIn": true carries over, so setUser alone logs the player in and no login
    // call is needed.
    EXPECT_TRUE(network.isLoggedIn());
    // The relative name "pics" is resolved against the folder of the settings file. generic_string
    // gives forward slashes on every platform, as the address needs.
    EXPECT_EQ(network.graphAddress(), std::string("file://").append((folder.path() / "pics").generic_string()));
    SocialResponse me;
    network.graphGet("/me", [&](const SocialResponse& r) { me = r; });
    network.poll();
    EXPECT_EQ(me.result["birthday"], "07/04/1990");

    testing_support::LogCapture log;
    // A missing file is an ordinary case and gives no user and no log line.
    EXPECT_FALSE(LocalSocialNetwork::readUserFile(folder / "missing.json"));
    EXPECT_TRUE(log.lines().empty());
    std::ofstream(folder / "broken.json") << "{\"id\": ";
    EXPECT_FALSE(LocalSocialNetwork::readUserFile(folder / "broken.json"));
    // Well-formed JSON, but the name is a number. It is refused like the cut-off file above, which
    // makes the two warnings counted below.
    std::ofstream(folder / "wrong.json") << R"({"id": "1", "name": 5})";
    EXPECT_FALSE(LocalSocialNetwork::readUserFile(folder / "wrong.json"));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
}

}  // namespace
}  // namespace engine::services
