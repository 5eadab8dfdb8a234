// Two server processes on one throwaway PostgreSQL cluster serve the same players: sessions,
// boards, gifts, the senders' limits and the score counters are the database's, so a player
// may reach either process. Two of the game's HTTP back ends talk to one process each.
#include <gtest/gtest.h>

#include <httplib.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <tuple>
#include <utility>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "BackEndServers.h"
#include "EngineFixture.h"
#include "LocalBackEnd.h"
#include "PostgresCluster.h"
#include "PostgresStore.h"
#include "SqliteStore.h"
#include "TempDir.h"
#include "game/online/HttpQxSocialApiImplementation.h"
#include "platform/codec/Hmac.h"
#include "platform/codec/Json.h"
#include "platform/web/CurrentWebClient.h"

namespace {

using engine::codec::Json;
using QxSocialApiUtils::LoginData;
using QxSocialApiUtils::LoginType;
using QxSocialApiUtils::ScoreType;

// durvant-server as a process of its own; stopped (SIGTERM) on destruction.
class ServerProcess {
public:
    // Starts the program with its standard output connected to a pipe. If the pipe cannot be made,
    // pid_ stays -1 and output_ null, so WaitForPort returns 0 and the destructor does nothing.
    explicit ServerProcess(std::vector<std::string> arguments) {
        // Inserted before any pointer is taken, since the insertion can move the strings that argv
        // points into.
        arguments.insert(arguments.begin(), DURVANT_SERVER_PROGRAM);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        int pipe[2];
        if (::pipe(pipe) != 0) return;
        // The child puts the pipe in place of its standard output and becomes the server. If execv
        // fails it leaves through _exit, so it never runs on into the tests or the parent's exit
        // handlers. The parent closes its copy of the write end; otherwise reading would not reach
        // the end of the output when the server dies.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipe[1], 1);
            ::close(pipe[0]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(pipe[1]);
        output_ = ::fdopen(pipe[0], "r");
    }
    ~ServerProcess() {
        // The check matters: kill with -1 would signal every process the user may signal. Waiting
        // reaps the child and ensures that the server is gone before the fixture takes the cluster
        // down.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        // Closed after the wait, so that the server still has a reader for whatever it prints
        // while stopping.
        if (output_) std::fclose(output_);
    }
    // A copy would stop the same process and close the same stream a second time.
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Reads its output up to the line that names its port; 0 when it ended before.
    int WaitForPort() {
        char line[512];
        while (output_ && std::fgets(line, sizeof line, output_)) {
            const std::string text = line;
            const auto at = text.find("listening on http://127.0.0.1:");
            if (at != std::string::npos) return port_ = std::atoi(text.c_str() + at + 30);
        }
        return 0;
    }
    // Meaningful only after WaitForPort has succeeded; until then the port is 0.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    int port_ = 0;
};

// Adds nothing to Component; it only gives the game's HTTP back ends a component to be constructed
// with.
class Host : public engine::Component {};

class SharedDatabase : public testing_support::EngineTest {
protected:
    // Web answers are delivered while the engine runs its systems, so without this one NextAnswer
    // would wait in vain.
    SharedDatabase() { engine.addSystem(polling); }
    // The engine, a member of the base, outlives `polling` and must let go of it first.
    ~SharedDatabase() override { engine.removeSystem(polling); }

    // A back end of the game on one process, its answers named in `answers`.
    std::unique_ptr<HttpQxSocialApiImplementation> Game(const ServerProcess& server) {
        auto game = std::make_unique<HttpQxSocialApiImplementation>(host, server.url());
        // Every game shares the same callbacks, so an answer does not tell which game it came
        // from. Tests therefore send one request at a time and wait for its answer.
        game->SetCallbacksHandler(slots);
        return game;
    }
    void Record() {
        // Makes a callback that appends a fixed text. The text is captured by value because the
        // callback outlives this call.
        auto note = [this](std::string what) { return [this, what] { answers.push_back(what); }; };
        // The data is kept before the name is added: NextAnswer returns once `answers` grows, and
        // the test reads the data right after. The next login overwrites it, so a test that needs
        // two logins has to copy the first.
        slots->loginSuccessCallback.Set([this](const LoginData& data) { login = data, answers.push_back("login"); });
        slots->loginFailCallback.Set(note("login failed"));
        slots->getFriendsSuccessCallback.Set([this](const auto& list) {
            friends = list.size(), answers.push_back("friends");
        });
        slots->getFriendsFailCallback.Set(note("friends failed"));
        slots->getScoresSuccessCallback.Set([this](const auto& rows) { scores = rows, answers.push_back("scores"); });
        slots->getScoresFailCallback.Set(note("scores failed"));
        slots->postScoreSuccessCallback.Set(note("posted"));
        slots->postScoreFailCallback.Set(note("post failed"));
        slots->sendNotificationSuccessCallback.Set(note("sent"));
        slots->sendNotificationFailCallback.Set(note("send failed"));
        slots->receiveAllNotificationsSuccessCallback.Set([this](const auto& list) {
            messages = list, answers.push_back("messages");
        });
        slots->receiveAllNotificationsFailCallback.Set(note("messages failed"));
        slots->deleteNotificationSuccessCallback.Set([this](const auto&) { answers.push_back("deleted"); });
        slots->deleteNotificationFailCallback.Set(note("delete failed"));
    }
    std::string NextAnswer() {
        // Counted when the wait begins, so answers to earlier requests are not taken for this one.
        // An answer is delivered only while the engine runs, hence not between sending the request
        // and this line.
        const std::size_t before = answers.size();
        return testing_support::WaitInRealTime(engine, [&] { return answers.size() > before; }) ? answers.back()
                                                                                               : "(no answer)";
    }
    // The board as "<user>:<score>@<rank>" rows.
    std::string Board() {
        std::string rows;
        // Each row ends with a space, the last one too, and the expected texts in the tests do the
        // same.
        for (const auto& row : scores) rows += row.Id + ":" + std::to_string(row.Score) + "@" + std::to_string(row.Rank) + " ";
        return rows;
    }

    // Holds a way to open the store instead of an open one, so that each is created only when its
    // turn in the loop comes.
    struct StoreCase {
        const char* name;
        std::function<std::unique_ptr<BackendStore>()> open;
    };
    // A store in memory, and one in the cluster.
    std::vector<StoreCase> Stores() {
        // Each ":memory:" database is new and private to its connection, so this case begins
        // empty.
        return {{"SQLite", [] { return std::make_unique<SqliteStore>(":memory:"); }},
                {"PostgreSQL", [this] { return std::make_unique<PostgresStore>(cluster.Connection()); }}};
    }

    // Declared before the cluster, which is built inside it; destruction runs the other way and
    // ends the cluster before its folder is removed.
    testing_support::TempDir folder;
    testing_support::PostgresCluster cluster{folder.path()};
    engine::web::WebPolling polling;
    Host& host = engine.createObject("Host").addComponent<Host>();
    std::shared_ptr<QxSocialApiCallbacksHandler> slots = std::make_shared<QxSocialApiCallbacksHandler>();
    std::vector<std::string> answers;
    LoginData login;
    std::size_t friends = 0;
    std::vector<QxSocialApiUtils::ScoreData> scores;
    std::vector<QxSocialApiUtils::ReceivedNotification> messages;
};

// Talks to one process directly, past the game's client, so a test can repeat or alter a request.
// A missing reply and a body that does not parse both give a default Json.
Json Post(int port, const std::string& method, const Json& body) {
    httplib::Client client("127.0.0.1", port);
    const auto reply = client.Post("/v1/" + method, engine::codec::writeJson(body), "application/json");
    return reply ? engine::codec::parseJson(reply->body).value_or(Json()) : Json();
}

// The back end's error text, where "ok" means success.
std::string Error(int port, const std::string& method, const Json& body) {
    return Post(port, method, body).value("error", "(none)");
}

TEST_F(SharedDatabase, TwoServerProcessesServeTheSamePlayersBoardsAndGifts) {
    // Checked first, so a cluster that did not start is reported with its own reason instead of as
    // failed connections.
    ASSERT_EQ(cluster.Failure(), "");
    const std::string network = (folder / "network.json").string();
    // Two users who are each other's friends. The unnamed stream closes at the end of the
    // statement, so the file is complete before either server reads it.
    std::ofstream(network) << R"([{"id":"100","token":"t-100","friends":[{"id":"200"}]},)"
                              R"({"id":"200","token":"t-200","friends":[{"id":"100"}]}])";
    // Both start together on an empty database: one makes the tables, the other waits for it.
    const std::vector<std::string> arguments{"--port", "0", "--db", cluster.Connection(), "--social-users", network};
    // Both are launched before either is waited for, so that their start-ups overlap. Port 0 lets
    // the system choose a free port, which WaitForPort then reads from the output.
    ServerProcess first(arguments), second(arguments);
    ASSERT_NE(first.WaitForPort(), 0);
    ASSERT_NE(second.WaitForPort(), 0);
    auto annsGame = Game(first);
    auto bobsGame = Game(second);
    Record();

    annsGame->Login("durvant-client-key", LoginType::Facebook, "t-100");
    ASSERT_EQ(NextAnswer(), "login");
    const LoginData ann = login;
    bobsGame->Login("durvant-client-key", LoginType::Facebook, "t-200");
    ASSERT_EQ(NextAnswer(), "login");
    const LoginData bob = login;
    bobsGame->GetFriends(ann.Token());  // Ann's session, from the other process
    ASSERT_EQ(NextAnswer(), "friends");
    EXPECT_EQ(friends, 1u);

    // Boards: each posts on its own process; both read the same board.
    annsGame->PostScore(ann.Token(), "durvant-score-key", ann.Id(), 1500, "leaderboard_eu", "current");
    ASSERT_EQ(NextAnswer(), "posted");
    bobsGame->PostScore(bob.Token(), "durvant-score-key", bob.Id(), 700, "leaderboard_eu", "current");
    ASSERT_EQ(NextAnswer(), "posted");
    const std::string expected = ann.Id() + ":1500@1 " + bob.Id() + ":700@2 ";
    // Six reads, all with Bob's token: Ann's process accepts his session too, and every period
    // holds both fresh scores.
    for (auto* game : {annsGame.get(), bobsGame.get()}) {
        for (const ScoreType type : {ScoreType::Latest, ScoreType::Weekly, ScoreType::Monthly}) {
            game->GetScores(bob.Token(), true, false, type, 9, "leaderboard_eu", "");
            ASSERT_EQ(NextAnswer(), "scores");
            EXPECT_EQ(Board(), expected);
        }
    }
    annsGame->GetScores(ann.Token(), false, true, ScoreType::Latest, 0, "leaderboard_eu", "");
    ASSERT_EQ(NextAnswer(), "scores");
    EXPECT_EQ(Board(), expected);  // Ann and her friend

    // Gifts: Ann's on her process reaches Bob's mailbox on his.
    annsGame->SendNotification(ann.Token(), bob.Id(), "gift_fuel_notification", "1");
    ASSERT_EQ(NextAnswer(), "sent");
    bobsGame->ListNotifications(bob.Token());
    ASSERT_EQ(NextAnswer(), "messages");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].senderId, ann.Id());
    bobsGame->DeleteNotification(bob.Token(), messages[0].messageId);
    ASSERT_EQ(NextAnswer(), "deleted");
    // Bob's token again, now on Ann's process: the gift is already gone there as well.
    annsGame->DeleteNotification(bob.Token(), messages[0].messageId);
    ASSERT_EQ(NextAnswer(), "delete failed");  // taken once, whichever process is asked

    // The sender's daily limit counts on both processes together.
    const Json gift{{"token", ann.Token()}, {"recipient_id", bob.Id()}, {"content_type", "gift_fuel_notification"},
                    {"payload", "1"}};
    // With the gift sent earlier these 19 make twenty. Odd ones go to the second process and even
    // ones to the first, so neither has seen the full number by itself.
    for (int sent = 1; sent < 20; ++sent)
        ASSERT_EQ(Error(sent % 2 ? second.port() : first.port(), "mailbox/send", gift), "ok") << sent;
    EXPECT_EQ(Error(first.port(), "mailbox/send", gift), "max_quota_exceeded");
    EXPECT_EQ(Error(second.port(), "mailbox/send", gift), "max_quota_exceeded");

    // The score counter is the session's in the database: what one process took, the other
    // refuses as a replay or as out of order, and takes the same body again only once.
    const std::int64_t seq = 4'000'000'000'000;
    const Json score = testing_support::SignedScore("durvant-score-key", bob.Token(), bob.Id(), 900, "leaderboard_eu", seq);
    ASSERT_EQ(Error(first.port(), "scores/store", score), "ok");
    EXPECT_EQ(Error(second.port(), "scores/store", score), "ok");  // a retry: not counted again
    // The same number with another score is not a retry, so it is refused.
    EXPECT_EQ(Error(second.port(), "scores/store",
                    testing_support::SignedScore("durvant-score-key", bob.Token(), bob.Id(), 950, "leaderboard_eu", seq)),
              "bad_bacon");
    // A lower number is refused even though its score would be a new best.
    EXPECT_EQ(Error(second.port(), "scores/store",
                    testing_support::SignedScore("durvant-score-key", bob.Token(), bob.Id(), 960, "leaderboard_eu", seq - 1)),
              "bad_bacon");
    // The same number and score for another board: the whole request has to match, not just the
    // score.
    EXPECT_EQ(Error(first.port(), "scores/store",
                    testing_support::SignedScore("durvant-score-key", bob.Token(), bob.Id(), 900, "leaderboard_ny", seq)),
              "bad_bacon");
    PostgresStore database(cluster.Connection());
    const auto board = database.RankedScores("leaderboard_eu", BoardPeriod::AllTime(), "", 1, 10);
    ASSERT_EQ(board.size(), 2u);
    // Bob's 900 replaced his 700, and the refused 950 and 960 left no trace. Ann's 1500 keeps the
    // first row.
    EXPECT_EQ(board[1].score, 900);

    // A guest made on one process logs in again on the other with its credential.
    const Json guest = Post(first.port(), "user/authenticate", Json{{"api_key", "durvant-client-key"}});
    const std::string guestId = guest["data"].value("user_id", "");
    const Json again = Post(second.port(), "user/authenticate",
                            Json{{"api_key", "durvant-client-key"}, {"user_id", guestId},
                                 {"guest_secret", guest["data"].value("guest_secret", "")}});
    EXPECT_EQ(again.value("error", ""), "ok");
    EXPECT_EQ(again["data"].value("user_id", ""), guestId);
}

// For each store: a guest logs in again with its credential after its session has ended, the
// ended session and its score counter are forgotten, and the week's and the month's boards
// start empty with their period.
TEST_F(SharedDatabase, EachStoreLetsAGuestBackInForgetsEndedSessionsAndStartsEachPeriodAfresh) {
    ASSERT_EQ(cluster.Failure(), "");
    const std::vector<StoreCase> cases = Stores();
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t now = 1'800'000'000;  // Friday 2027-01-15
        const std::unique_ptr<BackendStore> store = c.open();
        BackendApi::Settings settings;
        // Captured by reference, so adding to `now` moves the server's clock without waiting.
        settings.now = [&now] { return now; };
        // The API uses the store and the server uses the API, so they are declared in this order
        // and destroyed in reverse.
        BackendApi api(*store, settings);
        BackendServer server(api);
        const int port = server.Bind("127.0.0.1", 0);
        server.ListenInBackground();
        // Puts a board into one text: the error, a colon, then each score after a space. Two rows
        // give "ok: 800 600", an empty board "ok:", and a refused session "invalid_token:".
        const auto board = [&](const std::string& token, const std::string& type, const std::string& country = "all") {
            const Json reply = Post(port, "scores/retrieve", Json{{"token", token}, {"topscores", true}, {"type", type},
                                                                  {"spread", 9}, {"country", country}, {"leaderboard", "eu"}});
            std::string rows = reply.value("error", "?") + ":";
            for (const Json& row : reply.value("data", Json::array())) {
                rows += ' ';
                rows += std::to_string(row.value("score", -1));
            }
            return rows;
        };

        const Json guest = Post(port, "user/authenticate", Json{{"api_key", "durvant-client-key"}});
        const std::string id = guest["data"].value("user_id", ""), token = guest["data"].value("token", "");
        const std::string secret = guest["data"].value("guest_secret", "");
        ASSERT_EQ(secret.size(), 32u);
        const std::string board1 = "eu";
        ASSERT_EQ(Error(port, "scores/store", testing_support::SignedScore("durvant-score-key", token, id, 800, board1, 1)), "ok");
        const Json other = Post(port, "user/authenticate", Json{{"api_key", "durvant-client-key"}});
        // Three pairs that must fail alike: the first guest with a different credential, the
        // second guest with the first one's, and a user that does not exist.
        for (const auto& [user, credential] : std::vector<std::pair<std::string, std::string>>{
                 {id, std::string(32, '0')}, {other["data"].value("user_id", ""), secret}, {"nobody", secret}})
            EXPECT_EQ(Error(port, "user/authenticate",
                            Json{{"api_key", "durvant-client-key"}, {"user_id", user}, {"guest_secret", credential}}),
                      "invalid_token");
        const std::string otherToken = other["data"].value("token", "");
        // This score carries the country "PT" and the first guest's carries none, so the PT board
        // shows 600 alone while the board for all shows both.
        ASSERT_EQ(Error(port, "scores/store", testing_support::SignedScore("durvant-score-key", otherToken,
                                                                           other["data"].value("user_id", ""), 600,
                                                                           board1, 1, "PT")),
                  "ok");
        EXPECT_EQ(board(token, "weekly"), "ok: 800 600");
        EXPECT_EQ(board(token, "weekly", "PT"), "ok: 600");

        now += 8 * 24 * 3600;  // Saturday of the next week
        EXPECT_EQ(board(token, "weekly"), "ok:");
        // Eight days on it is still January, so the month's board keeps what the week's has
        // dropped.
        EXPECT_EQ(board(token, "monthly"), "ok: 800 600");
        EXPECT_EQ(board(token, "monthly", "PT"), "ok: 600");

        now += 23 * 24 * 3600;  // February, past the session's 30 days
        // 8 and 23 days make 31 since the login, one more than the session lasts.
        EXPECT_EQ(board(token, "latest"), "invalid_token:");
        const Json again = Post(port, "user/authenticate",
                                Json{{"api_key", "durvant-client-key"}, {"user_id", id}, {"guest_secret", secret}});
        ASSERT_EQ(again.value("error", ""), "ok");
        EXPECT_EQ(again["data"].value("user_id", ""), id);
        // The credential is handed out only when the guest is made, so a client has to keep it
        // from that first reply.
        EXPECT_FALSE(again["data"].contains("guest_secret"));
        const std::string renewed = again["data"].value("token", "");
        EXPECT_EQ(board(renewed, "monthly"), "ok:");
        // The all-time board survives both changes of period and the end of the session that
        // posted to it.
        EXPECT_EQ(board(renewed, "latest"), "ok: 800 600");
        // The length is given because a plain C string would end at the NUL. PostgreSQL text
        // cannot hold that character, so the request is refused in front of both stores.
        const Json withNul{{"token", renewed}, {"fields", {{{"name", std::string("a\0b", 3)}, {"value", 1}}}}};
        EXPECT_EQ(Error(port, "data/store", withNul), "bad_request");  // a text either store would keep alike
        // Stopped before the test reads the store itself, so the server's background work no
        // longer shares it.
        server.Stop();
        // Sessions are kept under a keyed digest of the token, not the token itself, so the test
        // computes the same digest to look one up.
        const std::string ended = engine::codec::hmacMd5Hex("durvant-server session", token);
        EXPECT_FALSE(store->UserOfSession(ended, 0));
        // The first guest posted with number 1, so 0 shows that its counter is gone and not merely
        // unused.
        EXPECT_EQ(store->ScoreCounterOf(ended).seq, 0);
    }
}

// For each store: the rows around a player and its rank read as sorting every player's best
// gives them (higher score first, then the earlier, then the lower id), on a board of scores
// far apart, close together and equal, raised and posted lower, with and without a country.
TEST_F(SharedDatabase, EachStoreRanksTheRowsAroundAPlayerAsSortingTheBestsDoes) {
    ASSERT_EQ(cluster.Failure(), "");
    const std::vector<StoreCase> cases = Stores();
    struct Best {
        // Starting at -1 lets a first score of 0 count as a best.
        std::int64_t score = -1, reached = 0;
        std::string country;
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<BackendStore> store = c.open();
        // What the store should hold, kept independently of it: every player's best, and the same
        // for the players posting from PT.
        std::map<std::string, Best> bests, inPt;
        // A fixed seed declared inside the loop: both stores get the same players and posts, and a
        // failure can be repeated.
        std::uint64_t random = 2463534242;
        // A xorshift generator. The commas apply the three steps in order, and the last one yields
        // the new state.
        const auto next = [&random] { return random ^= random << 13, random ^= random >> 17, random ^= random << 5; };
        {
            // All 4500 posts go into one transaction instead of one each. The enclosing block ends
            // it before the reads below begin.
            BackendStore::Transaction transaction(*store, true);
            for (int i = 0; i < 1500; ++i) {
                // The ids run from "rank1000" to "rank2499", all of one length, so comparing them
                // as text orders them as their numbers do.
                const std::string id = "rank" + std::to_string(1000 + i);
                store->CreateUser(id, id, "");
                // Every third player, 500 of the 1500, posts from PT.
                const std::string country = i % 3 ? "" : "PT";
                for (int post = 0; post < 3; ++post) {
                    const std::uint64_t kind = next() % 4;
                    // Mixes four spreads: up to a billion, below 5000, only 4096 to 4098, and
                    // below 300,000. The third makes many equal scores, so the order by time and
                    // then by id is really exercised.
                    const std::int64_t score = kind == 0   ? static_cast<std::int64_t>(next() % 1'000'000'000)
                                               : kind == 1 ? static_cast<std::int64_t>(next() % 5000)
                                               : kind == 2 ? 4096 + static_cast<std::int64_t>(next() % 3)
                                                           : static_cast<std::int64_t>(next() % 300'000);
                    // Only 50 different seconds for 4500 posts, so equal scores often share their
                    // time as well and the id has to decide.
                    const std::int64_t now = 1'800'000'000 + static_cast<std::int64_t>(next() % 50);
                    store->AddScore(id, "ranks", score, country, "", now);
                    for (auto* kept : {&bests, &inPt}) {
                        if (kept == &inPt && country != "PT") continue;
                        Best& best = (*kept)[id];
                        // Strictly greater: repeating the best keeps the time it was first posted
                        // with, and a lower score changes nothing.
                        if (score > best.score) best = {score, now, country};
                    }
                }
            }
            transaction.Commit();
        }
        for (const auto* kept : {&bests, &inPt}) {
            const std::string country = kept == &inPt ? "PT" : "";
            std::vector<std::pair<std::string, Best>> sorted(kept->begin(), kept->end());
            std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
                // The scores are compared crosswise so that the higher comes first, while time and
                // id ascend. Of two scores of 4097, the one reached at second 5 stands before the
                // one reached at 9.
                return std::tie(b.second.score, a.second.reached, a.first) < std::tie(a.second.score, b.second.reached, b.first);
            });
            BackendStore::Transaction transaction(*store, false);
            // Starts with the leader and moves on by 1 to 40 places, which covers the top edge and
            // a sample of the board.
            for (std::size_t at = 0; at < sorted.size(); at += 1 + next() % 40) {
                const auto rows = store->RowsAround(sorted[at].first, "ranks", BoardPeriod::AllTime(), country, 3);
                std::string expected, read;
                // Up to three rows on either side: place 10 gives 7 to 13, ranks 8 to 14, and
                // place 0 gives only 0 to 3. The test for at < 3 keeps the unsigned subtraction
                // from wrapping round. Equal scores still get ranks of their own.
                for (std::size_t i = at < 3 ? 0 : at - 3; i < std::min(sorted.size(), at + 4); ++i)
                    expected += sorted[i].first + ":" + std::to_string(sorted[i].second.score) + "@" + std::to_string(i + 1) + " ";
                for (const auto& row : rows) read += row.userId + ":" + std::to_string(row.score) + "@" + std::to_string(row.rank) + " ";
                ASSERT_EQ(read, expected) << "country " << country << ", at " << at;
            }
            const auto top = store->RankedScores("ranks", BoardPeriod::AllTime(), country, 1, 1);
            ASSERT_EQ(top.size(), 1u);
            EXPECT_EQ(top[0].userId, sorted[0].first);
        }
        EXPECT_TRUE(store->RowsAround("nobody", "ranks", BoardPeriod::AllTime(), "", 3).empty());
    }
}

// A database of a newer schema is refused before anything in it changes.
TEST_F(SharedDatabase, ADatabaseOfANewerSchemaIsRefusedAndLeftAsItIs) {
    ASSERT_EQ(cluster.Failure(), "");
    // A connection of the test's own, used to prepare the database and to look at it without going
    // through the store.
    PGconn* raw = PQconnectdb(cluster.Connection().c_str());
    ASSERT_EQ(PQstatus(raw), CONNECTION_OK);
    // Returns the first cell as text, or "-" when the statement fails or gives no row, as with the
    // CREATE and INSERT below. The text is copied before PQclear frees the result it points into.
    const auto number = [raw](const char* sql) {
        PGresult* result = PQexec(raw, sql);
        const std::string text = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) ? PQgetvalue(result, 0, 0) : "-";
        PQclear(result);
        return text;
    };
    number("CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (9)");
    // Counted after the version table is made, so that any further table would have to come from
    // the refused opening.
    const std::string tablesBefore = number("SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'");
    try {
        PostgresStore store(cluster.Connection());
        // Reached only if the constructor does not throw, which would mean the newer schema was
        // accepted.
        ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("schema version 9 is newer"), std::string::npos) << message;
        EXPECT_NE(message.find("left as it is"), std::string::npos) << message;
    }
    // Read through the raw connection: the version is still 9 and no table has been added.
    EXPECT_EQ(number("SELECT version FROM schema_version"), "9");
    EXPECT_EQ(number("SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'"), tablesBefore);
    PQfinish(raw);
}

}  // namespace
