// The local server over HTTP as a hostile client tries it: strangers' gifts, forged and
// replayed scores, oversized and slow requests, too many connections from one address.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LocalBackEnd.h"
#include "TempDir.h"
#include "platform/codec/Json.h"

namespace {

using engine::codec::Json;

// A login whose body is `offered` bytes sent in chunks of 16 KiB, as long as the server takes
// them; `sent` counts what went.
httplib::Result PostChunked(int port, std::size_t offered, std::size_t& sent) {
    const std::string chunk(16 * 1024, ' ');
    httplib::Client chunked("127.0.0.1", port);
    return chunked.Post(
        "/v1/user/authenticate",
        [&](std::size_t, httplib::DataSink& sink) {
            if (sent >= offered) {
                sink.done();
                return true;
            }
            sent += chunk.size();
            return sink.write(chunk.data(), chunk.size());
        },
        "application/json");
}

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
// read on once it is past the limit (but for a little read away and dropped), and the server
// answers others meanwhile.
TEST_F(HostileClients, BodiesPastTheLimitAreRefusedUnreadHoweverFramed) {
    httplib::Client client("127.0.0.1", server.port);
    const auto sized = client.Post("/v1/user/authenticate", std::string(BackendServer::kMaxBody + 1, ' '), "application/json");
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->status, 413);
    EXPECT_NE(sized->body.find("the body is too large"), std::string::npos) << sized->body;

    constexpr std::size_t kOffered = 64 * 1024 * 1024;
    std::size_t sent = 0;
    const auto reply = PostChunked(server.port, kOffered, sent);
    EXPECT_TRUE(!reply || reply->status == 413);
    EXPECT_LT(sent, kOffered / 4);  // cut off early
    httplib::Client other("127.0.0.1", server.port);
    const auto time = other.Get("/v1/timestamp");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
}

// A client socket from the given loopback address (each its own client), connected to the
// server on 127.0.0.1; -1 when it cannot connect.
int ConnectFrom(const std::string& source, int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &address.sin_addr);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return socket;
    }
    ::close(socket);
    return -1;
}

// What a connection received until the server closed it (or `within` passed).
std::string ReplyUntilClosed(int socket, std::chrono::milliseconds within) {
    std::string reply;
    const auto end = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < end) {
        pollfd wait{socket, POLLIN, 0};
        if (::poll(&wait, 1, 50) <= 0) continue;
        char buffer[512];
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        reply.append(buffer, static_cast<std::size_t>(got));
    }
    return reply;
}

// A chunked body past the limit that the client sends whole before it reads, as most clients
// do: the server reads on what is still coming for a moment before it closes, so that the
// client's sending ends and the 413 reaches it.
TEST_F(HostileClients, AChunkedBodyPastTheLimitSentWholeGetsIts413) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        std::size_t sent = 0;
        const auto reply = PostChunked(server.port, 1024 * 1024, sent);
        ASSERT_TRUE(reply) << httplib::to_string(reply.error()) << " after " << sent << " bytes";
        EXPECT_EQ(reply->status, 413);
        EXPECT_NE(reply->body.find("the body is too large"), std::string::npos) << reply->body;
    }
}

// A stated length past the limit is answered 413 at once: the server waits for none of it.
TEST_F(HostileClients, AStatedBodyPastTheLimitIsRefusedBeforeItComes) {
    const int socket = ConnectFrom("127.0.0.1", server.port);
    ASSERT_GE(socket, 0);
    const std::string head = "POST /v1/user/authenticate HTTP/1.1\r\nHost: a\r\nContent-Length: 1000000000\r\n\r\n";
    ::send(socket, head.data(), head.size(), MSG_NOSIGNAL);
    const auto begin = std::chrono::steady_clock::now();
    const std::string reply = ReplyUntilClosed(socket, std::chrono::seconds(8));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ::close(socket);
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 413")) << reply;
    EXPECT_NE(reply.find("the body is too large"), std::string::npos) << reply;
    EXPECT_LT(seconds, 4.0);  // the reply, and the close a moment after it
}

// A request sent slowly: its start, then one piece every 200 ms, each in time for a per-read
// timeout, for 10 s unless the server cuts it off.
struct Trickle {
    const char* name;
    std::string start, piece;
};

struct CutOff {
    double seconds = -1;  // until the server closed the connection; -1: it could not connect
    std::string reply;
};

CutOff TrickleUntilCutOff(const std::string& source, int port, const Trickle& trickle) {
    const int socket = ConnectFrom(source, port);
    if (socket < 0) return {};
    const auto begin = std::chrono::steady_clock::now();
    CutOff cut;
    bool open = ::send(socket, trickle.start.data(), trickle.start.size(), MSG_NOSIGNAL) > 0;
    while (open && std::chrono::steady_clock::now() - begin < std::chrono::seconds(10)) {
        pollfd wait{socket, POLLIN, 0};
        if (::poll(&wait, 1, 200) > 0) {
            char buffer[512];
            const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got > 0) cut.reply.append(buffer, static_cast<std::size_t>(got));
            open = got > 0;
        } else {
            open = ::send(socket, trickle.piece.data(), trickle.piece.size(), MSG_NOSIGNAL) > 0;
        }
    }
    cut.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ::close(socket);
    return cut;
}

// A server whose requests have a second to arrive whole, and eight connections an address.
class ConnectionLimits : public ::testing::Test {
protected:
    static BackendServer::Options Limits(ConnectionLimits* test) {
        return {.keepAliveRequests = 5, .request = std::chrono::seconds(1), .connectionsPerAddress = 8,
                .bodiesReadOnWorkers = 64, .log = [test](const std::string& line) {
                    std::lock_guard lock(test->logMutex);
                    test->log.push_back(line);
                }};
    }
    // A login from 127.0.0.1, and the seconds its answer took.
    std::pair<int, double> TimedLogin() { return TimedLogin(server.port); }
    static std::pair<int, double> TimedLogin(int port) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(20, 0);
        const auto begin = std::chrono::steady_clock::now();
        const auto reply = client.Post("/v1/user/authenticate", R"({"api_key":"durvant-client-key"})", "application/json");
        return {reply ? reply->status : -1, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count()};
    }
    bool Logged(const std::string& text) {
        std::lock_guard lock(logMutex);
        for (const auto& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::mutex logMutex;
    std::vector<std::string> log;
    testing_support::LocalBackEnd server{{}, Limits(this)};
};

class SlowClients : public ConnectionLimits, public ::testing::WithParamInterface<Trickle> {};

// Forty clients, each from its own address, send a request a little at a time (every piece in
// time for a per-read timeout): each is cut off once its request's second is up, and a player's
// request meanwhile is answered at once.
TEST_P(SlowClients, AreCutOffAtTheirRequestsDeadlineAndLeaveTheOthersServed) {
    std::vector<CutOff> cuts(40);
    std::vector<std::thread> slow;
    for (std::size_t i = 0; i < cuts.size(); ++i)
        slow.emplace_back([&, i] { cuts[i] = TrickleUntilCutOff("127.0.0." + std::to_string(10 + i), server.port, GetParam()); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // all of them connected
    const auto [status, seconds] = TimedLogin();
    for (auto& thread : slow) thread.join();
    EXPECT_EQ(status, 200);
    EXPECT_LT(seconds, 5.0);  // was up to 30 s behind slow clients
    for (const CutOff& cut : cuts) {
        ASSERT_GE(cut.seconds, 0.0);
        EXPECT_GT(cut.seconds, 0.8);
        EXPECT_LT(cut.seconds, 6.0);  // not let go on for 10 s
        EXPECT_TRUE(cut.reply.empty() || cut.reply.starts_with("HTTP/1.1 408")) << cut.reply;  // or reset
    }
    EXPECT_TRUE(Logged("cut off a request from 127.0.0."));
}

INSTANTIATE_TEST_SUITE_P(
    Trickles, SlowClients,
    ::testing::Values(Trickle{"header", "POST /v1/user/authenticate HTTP/1.1\r\nHost: a\r\n", "X-Slow: 1\r\n"},
                      Trickle{"body", "POST /v1/user/authenticate HTTP/1.1\r\nHost: a\r\nContent-Length: 100\r\n\r\n", "{"},
                      Trickle{"chunked", "POST /v1/user/authenticate HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n",
                              "1\r\n \r\n"}),
    [](const ::testing::TestParamInfo<Trickle>& info) { return std::string(info.param.name); });

// Past its cap an address's connections are answered 503 and closed, with a log line; others are
// served meanwhile, and once its connections close the address is served again.
TEST_F(ConnectionLimits, ConnectionsFromOneAddressPastTheCapAreRefused) {
    std::vector<int> held;
    for (int i = 0; i < 8; ++i) held.push_back(ConnectFrom("127.0.0.3", server.port));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int extra = ConnectFrom("127.0.0.3", server.port);
    ASSERT_GE(extra, 0);
    const std::string refused = ReplyUntilClosed(extra, std::chrono::milliseconds(900));
    ::close(extra);
    EXPECT_TRUE(refused.starts_with("HTTP/1.1 503")) << refused;
    EXPECT_NE(refused.find("too many connections from one address"), std::string::npos) << refused;
    EXPECT_TRUE(Logged("refused a connection from 127.0.0.3: 8 open from that address already"));
    const auto [status, seconds] = TimedLogin();
    EXPECT_EQ(status, 200);
    EXPECT_LT(seconds, 5.0);

    for (const int socket : held) ::close(socket);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int again = ConnectFrom("127.0.0.3", server.port);
    const std::string request = "GET /v1/timestamp HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n";
    ::send(again, request.data(), request.size(), MSG_NOSIGNAL);
    const std::string answer = ReplyUntilClosed(again, std::chrono::seconds(5));
    ::close(again);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
}

// Chunked bodies, which are read on workers, take only so many of them: past that they are
// refused at once, and whole requests are still served.
TEST_F(ConnectionLimits, ChunkedBodiesTakeOnlySoManyWorkers) {
    BackendServer::Options options = Limits(this);
    options.bodiesReadOnWorkers = 4;
    testing_support::LocalBackEnd fewWorkers({}, std::move(options));
    const Trickle chunked{"chunked", "POST /v1/user/authenticate HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n",
                          "1\r\n \r\n"};
    std::vector<CutOff> cuts(8);
    std::vector<std::thread> slow;
    for (std::size_t i = 0; i < cuts.size(); ++i)
        slow.emplace_back([&, i] { cuts[i] = TrickleUntilCutOff("127.0.0." + std::to_string(60 + i), fewWorkers.port, chunked); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto [status, seconds] = TimedLogin(fewWorkers.port);
    for (auto& thread : slow) thread.join();
    EXPECT_EQ(status, 200);
    EXPECT_LT(seconds, 5.0);
    int busy = 0;
    for (const CutOff& cut : cuts) busy += cut.reply.find("the server is busy") != std::string::npos;
    EXPECT_EQ(busy, 4);
    EXPECT_TRUE(Logged("refused a chunked request from 127.0.0.6"));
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
    BackendServer server(api);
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
    BackendServer server(api);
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
