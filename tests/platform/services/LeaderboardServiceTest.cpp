/*
 * Runs the local leaderboard service through logins, scores, account links and its save file.
 * Requests go into a queue and answer through one of two callbacks when poll runs after the delay,
 * so the helpers pair each request with answer(). The service acts for whichever player logged in
 * last, and score, name and link requests apply to that player. Most tests pass failOnError, which
 * turns an unexpected error into a test failure.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ManualClock.h"
#include "TempDir.h"
#include "platform/services/LocalLeaderboardService.h"

namespace engine::services {
namespace {

class LocalLeaderboardTest : public ::testing::Test {
protected:
    // Runs the pending requests, as the frames after the calls would.
    void answer(LocalLeaderboardService& service) {
        // Matches the delay of 10 given to the services in this file; a shorter step would leave
        // requests pending.
        clock.advance(10);
        service.poll();
    }
    std::string loginByDevice(LocalLeaderboardService& service, const std::string& deviceId) {
        std::string id;
        // The callback writes to a local by reference, which is valid because answer() runs it
        // before this function returns.
        service.loginWithDeviceId(deviceId, true, [&](const LoginResult& r) { id = r.playerId; }, failOnError());
        answer(service);
        return id;
    }
    void post(LocalLeaderboardService& service, const std::string& statistic, int value) {
        service.updateStatistics({{statistic, value}}, [] {}, failOnError());
        answer(service);
    }
    std::vector<std::string> names(const std::vector<LeaderboardEntry>& entries) {
        std::vector<std::string> result;
        // Gives name:value@position, as in "ann:300@0"; positions count from zero.
        for (const auto& e : entries) result.push_back(e.displayName + ":" + std::to_string(e.statValue) + "@" +
                                                       std::to_string(e.position));
        return result;
    }
    static ErrorHandler failOnError() {
        return [](const ServiceError& e) { ADD_FAILURE() << e.report; };
    }
    // Three players with MAP_1 distances 300, 100 and 200; the last one stays logged in.
    void threePlayers(LocalLeaderboardService& service) {
        const std::vector<std::pair<std::string, int>> players{{"ann", 300}, {"bob", 100}, {"cid", 200}};
        // Each login switches the current player, so the name and score that follow belong to the
        // one just logged in.
        for (const auto& [name, score] : players) {
            loginByDevice(service, "device-" + name);
            // Not polled here; the answer() inside post delivers this request too.
            service.updateDisplayName(name, [] {}, failOnError());
            post(service, "MAP_1", score);
        }
    }

    services_test::ManualClock clock;
    testing_support::TempDir folder;
};

TEST_F(LocalLeaderboardTest, LoginAnswersOnPollAndKnowsTheDeviceAgain) {
    LocalLeaderboardService service({}, 10);
    std::vector<LoginResult> logins;
    service.loginWithDeviceId("device-1", true, [&](const LoginResult& r) { logins.push_back(r); }, failOnError());
    // The login callback must not run inside the call, even when the player could be made at once.
    EXPECT_TRUE(logins.empty());
    answer(service);
    service.loginWithDeviceId("device-1", true, [&](const LoginResult& r) { logins.push_back(r); }, failOnError());
    answer(service);
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_TRUE(logins[0].newlyCreated);
    EXPECT_FALSE(logins[1].newlyCreated);
    EXPECT_EQ(logins[0].playerId, logins[1].playerId);
}

TEST_F(LocalLeaderboardTest, TopAndAroundBoardsRankByValue) {
    LocalLeaderboardService service({}, 10);
    threePlayers(service);
    std::vector<LeaderboardEntry> top, around;
    // Starts at position 0 and takes two entries, so bob with 100 is cut off.
    service.getLeaderboard("MAP_1", 0, 2, [&](const auto& e) { top = e; }, failOnError());
    // One entry around the logged-in player is that player alone: cid, at position 1.
    service.getLeaderboardAroundPlayer("MAP_1", 1, [&](const auto& e) { around = e; }, failOnError());
    answer(service);
    EXPECT_EQ(names(top), (std::vector<std::string>{"ann:300@0", "cid:200@1"}));
    EXPECT_EQ(names(around), std::vector<std::string>{"cid:200@1"});
}

TEST_F(LocalLeaderboardTest, AroundBoardHoldsAPlayerWithoutAScore) {
    LocalLeaderboardService service({}, 10);
    threePlayers(service);
    // This player has neither a name nor a score. The top board leaves the player out and keeps
    // three entries, while the board around the player adds a row with value 0 after the last
    // scorer: ":0@3" behind bob at 2.
    loginByDevice(service, "device-new");
    std::vector<LeaderboardEntry> top, around;
    service.getLeaderboard("MAP_1", 0, 10, [&](const auto& e) { top = e; }, failOnError());
    service.getLeaderboardAroundPlayer("MAP_1", 2, [&](const auto& e) { around = e; }, failOnError());
    answer(service);
    EXPECT_EQ(top.size(), 3u);
    EXPECT_EQ(names(around), (std::vector<std::string>{"bob:100@2", ":0@3"}));
}

TEST_F(LocalLeaderboardTest, RequestsFailBeforeLoginAndWhenScripted) {
    LocalLeaderboardService service({}, 10);
    std::vector<std::string> errors;
    auto record = [&](const ServiceError& e) { errors.push_back(e.report); };
    service.updateStatistics({{"LEVEL", 3}}, [] { ADD_FAILURE(); }, record);
    answer(service);
    // The one scripted failure goes to the first login. The second fails for its own reason: its
    // false flag forbids making an account, and the token is unknown.
    service.failNextRequests(1, "Refused");
    service.loginWithDeviceId("device-1", true, [](const LoginResult&) { ADD_FAILURE(); }, record);
    service.loginWithSocialToken("token", false, [](const LoginResult&) { ADD_FAILURE(); }, record);
    answer(service);
    EXPECT_EQ(errors, (std::vector<std::string>{"Not logged in", "Refused", "Account not found"}));
}

TEST_F(LocalLeaderboardTest, LinkedSocialTokenLogsInToTheSamePlayer) {
    LocalLeaderboardService service({}, 10);
    const std::string guest = loginByDevice(service, "device-1");
    service.linkSocialAccount("social-token", false, [] {}, failOnError());
    answer(service);
    std::string viaToken;
    // The flag allows a new account, but a linked token must lead to the existing player instead.
    service.loginWithSocialToken("social-token", true, [&](const LoginResult& r) { viaToken = r.playerId; },
                                 failOnError());
    answer(service);
    EXPECT_EQ(viaToken, guest);

    // Makes a second player current, so the token now belongs to someone else and the link has to
    // be refused.
    loginByDevice(service, "device-2");
    std::string error;
    service.linkSocialAccount("social-token", false, [] { ADD_FAILURE(); },
                              [&](const ServiceError& e) { error = e.report; });
    answer(service);
    EXPECT_EQ(error, "Account already linked to another player");
}

TEST_F(LocalLeaderboardTest, KeepsPlayersInItsFileWithoutTokens) {
    const auto file = folder / "board.json";
    std::string id;
    {
        LocalLeaderboardService service(file, 10);
        id = loginByDevice(service, "device-1");
        service.linkSocialAccount("secret-social-token", false, [] {}, failOnError());
        service.updateDisplayName("ann", [] {}, failOnError());
        post(service, "LEVEL", 4);
    }
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The raw token must not be in the file, though the link itself is kept, as the two linked
    // accounts read back below show.
    EXPECT_EQ(text.find("secret-social-token"), std::string::npos);

    LocalLeaderboardService reopened(file, 10);
    // The same id shows that the device was found in the file and not registered anew.
    EXPECT_EQ(loginByDevice(reopened, "device-1"), id);
    PlayerProfile profile;
    reopened.getPlayerProfile(id, [&](const PlayerProfile& p) { profile = p; }, failOnError());
    answer(reopened);
    EXPECT_EQ(profile.displayName, "ann");
    EXPECT_EQ(profile.linkedAccounts.size(), 2u);
    ASSERT_EQ(profile.statistics.size(), 1u);
    EXPECT_EQ(profile.statistics[0].value, 4);
}

TEST_F(LocalLeaderboardTest, ADamagedFileIsSetAsideAndTheServiceStartsEmpty) {
    const auto file = folder / "board.json";
    // The temporary stream closes at the end of this statement, so the bad text is on disk before
    // the service opens the file.
    std::ofstream(file) << "{not json";
    testing_support::LogCapture log;
    LocalLeaderboardService service(file, 10);
    // Nothing has been called yet, so the file is read, and the warning logged, in the
    // constructor.
    EXPECT_TRUE(log.contains(LogLevel::Warning, "is damaged"));
    int aside = 0;
    // Compares the start of the name and so accepts whatever ending the set-aside copy gets.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().starts_with("board.json.corrupt")) ++aside;
    EXPECT_EQ(aside, 1);
    loginByDevice(service, "device-1");
    // Once there is a player to keep, a file must exist under the normal name again.
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace engine::services
