// The local server over HTTP as a hostile client tries it: strangers' gifts, forged and
// replayed scores, oversized and slow requests.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LocalBackEnd.h"
#include "TempDir.h"
#include "platform/codec/Json.h"

namespace {

using engine::codec::Json;

class HostileClients : public ::testing::Test {
protected:
    struct Player {
        std::string id, token;
    };

    BackendApi::Settings Settings() {
        BackendApi::Settings settings = testing_support::AnnAndBobAreFriends();
        settings.now = [this] { return now; };
        settings.maxPlausibleScoreByBoard["leaderboard_ny"] = 100'000;
        settings.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        };
        return settings;
    }
    // The reply's JSON; null when there is none.
    Json Post(const std::string& method, const Json& body) {
        httplib::Client client("127.0.0.1", server.port);
        const auto reply = client.Post("/v1/" + method, engine::codec::writeJson(body), "application/json");
        if (!reply) return Json();
        return engine::codec::parseJson(reply->body).value_or(Json());
    }
    std::string Error(const std::string& method, const Json& body) { return Post(method, body).value("error", "(none)"); }
    Player Login(const std::string& facebookToken = "") {
        Json body{{"api_key", "durvant-client-key"}};
        if (!facebookToken.empty()) body["facebook_token"] = facebookToken;
        const Json reply = Post("user/authenticate", body);
        EXPECT_EQ(reply.value("error", ""), "ok");
        return {reply["data"].value("user_id", ""), reply["data"].value("token", "")};
    }
    Json Gift(const Player& from, const Player& to) {
        return Json{{"token", from.token}, {"recipient_id", to.id}, {"content_type", "gift_fuel_notification"},
                    {"payload", "1"}};
    }

    Json Score(const Player& player, std::int64_t score, std::int64_t seq, const std::string& board = "leaderboard_eu") {
        return testing_support::SignedScore("durvant-score-key", player.token, player.id, score, board, seq);
    }
    std::vector<std::string> Board(const std::string& board) {
        std::vector<std::string> rows;
        for (const auto& row : server.store.RankedScores(board, BoardPeriod::AllTime(), "", 1, 100)) rows.push_back(std::to_string(row.score));
        return rows;
    }

    std::mutex logMutex;
    std::vector<std::string> log;
    std::int64_t now = 1'800'000'000;
    testing_support::LocalBackEnd server{Settings()};
};

// A stranger's gift is refused and fills no mailbox; a friend's is taken up to the sender's
// daily limit, and the next day again.
TEST_F(HostileClients, GiftsComeOnlyFromFriendsAndEachSenderHasADailyLimit) {
    const Player ann = Login("t-100");
    const Player bob = Login("t-200");
    const Player stranger = Login();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Error("mailbox/send", Gift(stranger, bob)), "bad_request");
    EXPECT_EQ(server.store.MessageCount(bob.id), 0);

    const int limit = BackendApi::Settings{}.messagesPerSenderPerDay;
    for (int i = 0; i < limit; ++i) ASSERT_EQ(Error("mailbox/send", Gift(ann, bob)), "ok") << i;
    EXPECT_EQ(Error("mailbox/send", Gift(ann, bob)), "max_quota_exceeded");
    EXPECT_EQ(Error("mailbox/send", Gift(bob, ann)), "ok");  // Bob's own allowance
    now += 24 * 3600;
    EXPECT_EQ(Error("mailbox/send", Gift(ann, bob)), "ok");
    EXPECT_EQ(server.store.MessageCount(bob.id), limit + 1);
}

// A score needs a live session and both signatures; a body taken is not taken again (but its
// retry is answered), an older counter or another board is refused, and a score above the
// board's bound stays off the board with a log line.
TEST_F(HostileClients, ForgedReplayedAndImplausibleScoresStayOffTheBoards) {
    const Player ann = Login();
    Json unsequenced = Score(ann, 900, 1);
    unsequenced.erase("seq");
    unsequenced.erase("signature");
    EXPECT_EQ(Error("scores/store", unsequenced), "bad_bacon");  // the bacon alone
    Json otherBoard = Score(ann, 900, 1);
    otherBoard["leaderboard"] = "leaderboard_as";
    EXPECT_EQ(Error("scores/store", otherBoard), "bad_bacon");
    Json madeUp = Score(ann, 900, 1);
    madeUp["token"] = "made-up";
    EXPECT_EQ(Error("scores/store", madeUp), "invalid_token");

    const Json first = Score(ann, 900, 5);
    EXPECT_EQ(Error("scores/store", first), "ok");
    EXPECT_EQ(Error("scores/store", first), "ok");  // a retry: answered, taken once
    EXPECT_EQ(Error("scores/store", Score(ann, 950, 5)), "bad_bacon");  // the same counter
    EXPECT_EQ(Error("scores/store", Score(ann, 990, 4)), "bad_bacon");  // an older one
    EXPECT_EQ(Error("scores/store", Score(ann, 1000, 6)), "ok");
    EXPECT_EQ(Error("scores/store", first), "bad_bacon");  // replayed later
    EXPECT_EQ(Board("leaderboard_eu"), (std::vector<std::string>{"1000"}));
    now += 3601 * 24 * 30;
    EXPECT_EQ(Error("scores/store", Score(ann, 2000, 7)), "invalid_token");  // the session has expired

    const Player bob = Login();
    EXPECT_EQ(Error("scores/store", Score(bob, 999'999'999, 1)), "ok");
    EXPECT_EQ(Error("scores/store", Score(bob, 100'001, 2, "leaderboard_ny")), "ok");
    EXPECT_EQ(Error("scores/store", Score(bob, 90'000, 3, "leaderboard_ny")), "ok");
    EXPECT_TRUE(Board("leaderboard_eu").empty() || Board("leaderboard_eu") == std::vector<std::string>{"1000"});
    EXPECT_EQ(Board("leaderboard_ny"), (std::vector<std::string>{"90000"}));
    std::lock_guard lock(logMutex);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("999999999 on leaderboard_eu"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("held out of the boards"), std::string::npos) << log[1];
}

// A body past the limit is refused with its reason, however it is framed; a chunked one is not
// read on once it is past the limit, and the server answers others meanwhile.
TEST_F(HostileClients, BodiesPastTheLimitAreRefusedUnreadHoweverFramed) {
    httplib::Client client("127.0.0.1", server.port);
    const auto sized = client.Post("/v1/user/authenticate", std::string(BackendServer::kMaxBody + 1, ' '), "application/json");
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->status, 413);
    EXPECT_NE(sized->body.find("the body is too large"), std::string::npos) << sized->body;

    constexpr std::size_t kOffered = 64 * 1024 * 1024;
    std::size_t sent = 0;
    const std::string chunk(16 * 1024, ' ');
    httplib::Client chunked("127.0.0.1", server.port);
    const auto reply = chunked.Post(
        "/v1/user/authenticate",
        [&](std::size_t, httplib::DataSink& sink) {
            if (sent >= kOffered) {
                sink.done();
                return true;
            }
            sent += chunk.size();
            return sink.write(chunk.data(), chunk.size());
        },
        "application/json");
    EXPECT_TRUE(!reply || reply->status == 413);
    EXPECT_LT(sent, kOffered / 4);  // cut off early
    httplib::Client other("127.0.0.1", server.port);
    const auto time = other.Get("/v1/timestamp");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
}

// Forty clients that send their request's header a line at a time keep their connections, and a
// player's request is still answered at once.
TEST_F(HostileClients, SlowClientsLeaveTheOthersServed) {
    std::atomic<bool> answered = false;
    std::vector<std::thread> slow;
    for (int i = 0; i < 40; ++i)
        slow.emplace_back([&] {
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(server.port));
            if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                const std::string start = "POST /v1/user/authenticate HTTP/1.1\r\n";
                ::send(socket, start.data(), start.size(), MSG_NOSIGNAL);
                for (int line = 0; line < 40 && !answered; ++line) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    const std::string header = "X-Slow-" + std::to_string(line) + ": 1\r\n";
                    ::send(socket, header.data(), header.size(), MSG_NOSIGNAL);
                }
            }
            ::close(socket);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // all of them connected
    httplib::Client client("127.0.0.1", server.port);
    client.set_read_timeout(4, 0);
    const auto reply = client.Post("/v1/user/authenticate", R"({"api_key":"durvant-client-key"})", "application/json");
    answered = true;
    for (auto& thread : slow) thread.join();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
}

// A renewed social-network token logs the same player in: the player is the network's id.
TEST_F(HostileClients, ARenewedNetworkTokenFindsTheSamePlayer) {
    const Player ann = Login("t-100");
    const Player again = Login("t-100-renewed");
    EXPECT_EQ(again.id, ann.id);
    EXPECT_NE(Login("t-200").id, ann.id);
}

// A store that cannot take a write (here another program holds the file's lock, as a full disk
// would refuse it) fails the request with 500, and the server's log says why.
TEST(StoreFailures, AFailedWriteIsAnsweredWith500AndItsCauseIsLogged) {
    testing_support::TempDir folder;
    std::vector<std::string> log;
    std::mutex logMutex;
    SqliteStore store(folder.path() / "server.sqlite");
    BackendApi::Settings settings;
    settings.log = [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        log.push_back(line);
    };
    BackendApi api(store, settings);
    BackendServer server(api, 1);
    const int port = server.Bind("127.0.0.1", 0);
    server.ListenInBackground();
    httplib::Client client("127.0.0.1", port);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / "server.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto reply = client.Post("/v1/user/authenticate", R"({"api_key":"durvant-client-key"})", "application/json");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 500);
    std::lock_guard lock(logMutex);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("user/authenticate failed: sqlite"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("locked"), std::string::npos) << log[0];
}

// Board reads of a store in a file do not wait for the writer: while a post waits for the
// file's lock (held by another program here), the board is read.
TEST(StoreFailures, BoardReadsGoOnWhileAWriteWaits) {
    testing_support::TempDir folder;
    SqliteStore store(folder.path() / "server.sqlite");
    BackendApi api(store, {});
    BackendServer server(api, 1);
    const int port = server.Bind("127.0.0.1", 0);
    server.ListenInBackground();
    auto post = [&](const std::string& method, const Json& body) {
        httplib::Client client("127.0.0.1", port);
        const auto reply = client.Post("/v1/" + method, engine::codec::writeJson(body), "application/json");
        return reply ? engine::codec::parseJson(reply->body).value_or(Json()) : Json();
    };
    const Json login = post("user/authenticate", Json{{"api_key", "durvant-client-key"}});
    const std::string token = login["data"].value("token", ""), id = login["data"].value("user_id", "");
    ASSERT_EQ(post("scores/store", testing_support::SignedScore("durvant-score-key", token, id, 500, "leaderboard_eu", 1))
                  .value("error", ""), "ok");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / "server.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::atomic<bool> posted = false;
    std::thread writer([&] {
        post("scores/store", testing_support::SignedScore("durvant-score-key", token, id, 600, "leaderboard_eu", 2));
        posted = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the post holds the writer
    const Json board = post("scores/retrieve", Json{{"token", token}, {"topscores", true}, {"spread", 9},
                                                    {"leaderboard", "leaderboard_eu"}});
    const bool readFirst = !posted;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    writer.join();
    EXPECT_TRUE(readFirst);
    ASSERT_EQ(board.value("error", ""), "ok") << board.dump();
    ASSERT_EQ(board["data"].size(), 1u);
    EXPECT_EQ(board["data"][0]["score"], 500);
}

}  // namespace
