// The local back end's database file: every signed score kept, older files upgraded, files it
// cannot use left as they are.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BackendApi.h"
#include "BackendServer.h"
#include "SqliteStore.h"
#include "LocalBackEnd.h"
#include "TempDir.h"
#include "platform/codec/Hmac.h"
#include "platform/codec/Json.h"

namespace {

using engine::codec::Json;

// A plain connection to the file, to set it up and read it as it is on disk.
class RawFile {
public:
    // Opening creates the file when it is missing, so the same class can lay out an old file
    // before the store sees it and read what the store left afterwards. The connection lasts as
    // long as the object, so a temporary closes at the end of its statement.
    explicit RawFile(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawFile() { sqlite3_close(db_); }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    // One call runs every statement in the string, which is how a whole old schema goes in at
    // once. The assertion returns from this function only, so the calling test carries on after a
    // failure.
    void Execute(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    // Gives the first column of the first row. No row, or SQL that does not compile such as a
    // query on a missing table, gives -1, so it cannot pass for a count of 0. Only the first
    // statement of the string is run.
    std::int64_t Number(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        const std::int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    }

private:
    // Owned by this object and closed once in the destructor, which is why copying is deleted.
    sqlite3* db_ = nullptr;
};

// The tables as the first servers made them: a signature could be posted only once.
constexpr const char* kFirstFormat =
    "CREATE TABLE users (id TEXT PRIMARY KEY, name TEXT NOT NULL, social_key TEXT UNIQUE);"
    "CREATE TABLE scores (user_id TEXT NOT NULL REFERENCES users(id), leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL, country TEXT NOT NULL, signature TEXT NOT NULL, posted INTEGER NOT NULL,"
    " UNIQUE (user_id, signature));"
    "CREATE INDEX scores_by_board ON scores (leaderboard, posted);"
    "CREATE TABLE best (user_id TEXT NOT NULL REFERENCES users(id), leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL, reached INTEGER NOT NULL, PRIMARY KEY (user_id, leaderboard));"
    "INSERT INTO users VALUES ('ann', 'Ann', NULL);"
    "INSERT INTO scores VALUES ('ann', 'eu', 500, '', 'sig-500', 1000), ('ann', 'ny', 300, 'PT', 'sig-300', 1001);"
    "INSERT INTO best VALUES ('ann', 'eu', 500, 1000), ('ann', 'ny', 300, 1001);";

// The tables as the servers of version 1 made them: each player's best of all time only, weeks
// and months ranked from the raw scores.
constexpr const char* kVersion1 =
    "CREATE TABLE users (id TEXT PRIMARY KEY, name TEXT NOT NULL, social_key TEXT UNIQUE);"
    "CREATE TABLE sessions (digest TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id), expires INTEGER NOT NULL);"
    "CREATE INDEX sessions_by_user ON sessions (user_id, expires);"
    "CREATE TABLE scores (user_id TEXT NOT NULL REFERENCES users(id), leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL, country TEXT NOT NULL, signature TEXT NOT NULL, posted INTEGER NOT NULL);"
    "CREATE INDEX scores_by_board ON scores (leaderboard, posted);"
    "CREATE TABLE best (user_id TEXT NOT NULL REFERENCES users(id), leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL, reached INTEGER NOT NULL, PRIMARY KEY (user_id, leaderboard));"
    "CREATE TABLE fields (user_id TEXT NOT NULL REFERENCES users(id), name TEXT NOT NULL,"
    " value TEXT NOT NULL, public INTEGER NOT NULL, PRIMARY KEY (user_id, name));"
    "CREATE TABLE messages (id TEXT PRIMARY KEY, recipient_id TEXT NOT NULL REFERENCES users(id),"
    " sender_id TEXT NOT NULL, sender_name TEXT NOT NULL, send_time INTEGER NOT NULL, content_type TEXT NOT NULL,"
    " payload TEXT NOT NULL, seq INTEGER NOT NULL);"
    "CREATE TABLE score_counters (digest TEXT PRIMARY KEY, seq INTEGER NOT NULL, signature TEXT NOT NULL);"
    "CREATE TABLE held_scores (user_id TEXT NOT NULL, leaderboard TEXT NOT NULL, score INTEGER NOT NULL,"
    " country TEXT NOT NULL, posted INTEGER NOT NULL);"
    "CREATE TABLE sent_messages (sender_id TEXT NOT NULL, sent INTEGER NOT NULL);"
    "CREATE TABLE facebook_ids (user_id TEXT PRIMARY KEY REFERENCES users(id), facebook_id TEXT NOT NULL UNIQUE);"
    "PRAGMA user_version = 1;";

// Reads in binary so that two snapshots can be compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets its own folder, and the database file does not exist until the test writes it or
// opens a store on it.
class BackendStoreTest : public ::testing::Test {
protected:
    // Opens the store on the file, closes it again and returns the lines it reported while doing
    // so. The tests read one line as one upgrade, and no lines as a file that was already current.
    std::vector<std::string> Open() {
        std::vector<std::string> lines;
        SqliteStore store(file, [&](const std::string& line) { lines.push_back(line); });
        return lines;
    }

    // Declared before the file path, which is built from it; members are initialised in the order
    // of their declaration.
    testing_support::TempDir dir;
    std::filesystem::path file = dir / "server.sqlite";
};

TEST_F(BackendStoreTest, EveryCorrectlySignedScoreIsKept) {
    {
        // The inner block closes the store before the rows are counted through a separate
        // connection.
        SqliteStore store(file);
        BackendApi api(store, testing_support::ClientAndScoresKeys([] { return std::int64_t{1'800'000'000}; }));
        const Json login = engine::codec::parseJson(api.Handle("user/authenticate", R"({"api_key":"client"})").body).value();
        const std::string user = login["data"]["user_id"];
        std::int64_t seq = 0;
        // Builds a properly signed body and then puts the given signature over its own, so each
        // case decides what is signed. The sequence number still rises with each post, so a repeat
        // differs from the first in that number and not in its signature.
        const auto post = [&](std::int64_t score, const std::string& board, const std::string& bacon) {
            Json body = testing_support::SignedScore("scores", login["data"]["token"], user, score, board, ++seq);
            body["bacon"] = bacon;
            return engine::codec::parseJson(api.Handle("scores/store", engine::codec::writeJson(body)).body).value()["error"];
        };
        // The signature covers the user and the score, here the user's id followed by ":700", but
        // not the board. It therefore holds for both eu and ny, and fails as soon as the score
        // becomes 701.
        const std::string signature = engine::codec::hmacMd5Hex("scores", user + ":700");
        EXPECT_EQ(post(700, "eu", signature), "ok");
        EXPECT_EQ(post(700, "eu", signature), "ok");
        EXPECT_EQ(post(700, "ny", signature), "ok");
        EXPECT_EQ(post(701, "eu", signature), "bad_bacon");
        EXPECT_EQ(post(700, "eu", engine::codec::hmacMd5Hex("other key", user + ":700")), "bad_bacon");
    }
    // Three posts were accepted, two on eu and one on ny. A total of 3 shows that the two refused
    // posts left no row.
    RawFile raw(file);
    EXPECT_EQ(raw.Number("SELECT COUNT(*) FROM scores WHERE leaderboard = 'eu' AND score = 700"), 2);
    EXPECT_EQ(raw.Number("SELECT COUNT(*) FROM scores WHERE leaderboard = 'ny' AND score = 700"), 1);
    EXPECT_EQ(raw.Number("SELECT COUNT(*) FROM scores"), 3);
}

TEST_F(BackendStoreTest, AFileOfTheFirstFormatKeepsItsRowsAndTakesAnEqualScore) {
    // The temporary connection is closed before the store opens the file. The script sets no
    // user_version, so SQLite reports 0, the version named in the upgrade line below.
    RawFile(file).Execute(kFirstFormat);
    const auto lines = Open();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("from schema version 0 to 3"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("2 scores kept"), std::string::npos) << lines[0];
    {
        SqliteStore store(file);
        store.AddScore("ann", "eu", 500, "", "sig-500", 2000);  // refused by the first format
        // Two rows of 500 now exist for Ann, but a board ranks players and not posts, so she
        // appears once.
        const auto board = store.RankedScores("eu", BoardPeriod::AllTime(), "", 1, 10);
        ASSERT_EQ(board.size(), 1u);
        EXPECT_EQ(board[0].score, 500);
        // The old best table has no country column, so finding Ann's 300 under PT means her
        // country was taken over from the raw score.
        EXPECT_EQ(store.RankedScores("ny", BoardPeriod::AllTime(), "PT", 1, 10).at(0).score, 300);
    }
    RawFile raw(file);
    EXPECT_EQ(raw.Number("PRAGMA user_version"), 3);
    // Two rows with one signature can exist only once the first format's unique constraint is
    // gone.
    EXPECT_EQ(raw.Number("SELECT COUNT(*) FROM scores WHERE signature = 'sig-500'"), 2);
    EXPECT_EQ(raw.Number("SELECT COUNT(*) FROM scores WHERE leaderboard = 'ny' AND country = 'PT' AND posted = 1001"), 1);
    // In SQLite an index disappears with its table, so a rebuilt scores table needs it made again,
    // once and under the same name.
    EXPECT_EQ(raw.Number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'scores_by_board'"), 1);
    EXPECT_TRUE(Open().empty());  // upgraded once
}

// Friday 2027-01-15 08:00 UTC: this week began on Monday the 11th, this month on the 1st.
// Ann's 900 is of December, Bob's 700 of last week; this week Cid made 500, Ann 400, Bob 300.
TEST_F(BackendStoreTest, AFileOfVersion1KeepsEverythingAndRanksWeeksAndMonthsByEachPlayersBest) {
    constexpr std::int64_t kNow = 1'800'000'000;
    constexpr std::int64_t kDay = 24 * 3600;
    {
        RawFile raw(file);
        raw.Execute(kVersion1);
        raw.Execute("INSERT INTO users VALUES ('ann', 'Ann', NULL), ('bob', 'Bob', NULL), ('cid', 'Cid', NULL);");
        // Counted back from the 15th, Ann's 900 falls on 26 December and her 400 on Wednesday the
        // 13th. Bob's 700 falls on the 5th and his 300 an hour before now, and Cid's 500 on
        // Tuesday the 12th.
        const std::string values = "INSERT INTO scores VALUES ('ann', 'eu', 900, 'PT', 'a', " +
                                   std::to_string(kNow - 20 * kDay) + "), ('ann', 'eu', 400, 'PT', 'b', " +
                                   std::to_string(kNow - 2 * kDay) + "), ('bob', 'eu', 700, 'US', 'c', " +
                                   std::to_string(kNow - 10 * kDay) + "), ('bob', 'eu', 300, 'US', 'd', " +
                                   std::to_string(kNow - 3600) + "), ('cid', 'eu', 500, 'PT', 'e', " +
                                   std::to_string(kNow - 3 * kDay) + ");";
        raw.Execute(values.c_str());
        // The sessions table holds a keyed digest and not the token itself, so the row gets the
        // digest while the requests below send the plain "ann-token". The key text here has to
        // match the one the server hashes with, or no request would find the session. It expires a
        // day after the fixed clock.
        const std::string session = "INSERT INTO sessions VALUES ('" +
                                    engine::codec::hmacMd5Hex("durvant-server session", "ann-token") + "', 'ann', " +
                                    std::to_string(kNow + kDay) + ");";
        raw.Execute(session.c_str());
        // One row each in two tables that have nothing to do with scores; the mailbox and data
        // requests further down look for them.
        raw.Execute("INSERT INTO fields VALUES ('ann', 'level', '7', 1);"
                    "INSERT INTO messages VALUES ('m1', 'ann', 'bob', 'Bob', 1, 'gift_fuel_notification', '1', 1);");
    }
    const auto lines = Open();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("from schema version 1 to 3"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("5 scores kept"), std::string::npos) << lines[0];

    SqliteStore store(file);
    // The clock stands still, so the limits of the week and the month are the same whenever the
    // test runs.
    BackendApi api(store, testing_support::ClientAndScoresKeys([] { return kNow; }));
    BackendServer server(api);
    // Port 0 lets the system choose a free port, and Bind returns the one chosen. It has to be
    // known before the first client connects.
    const int port = server.Bind("127.0.0.1", 0);
    server.ListenInBackground();
    const auto post = [&](const std::string& method, const Json& body) {
        httplib::Client client("127.0.0.1", port);
        const auto reply = client.Post("/v1/" + method, engine::codec::writeJson(body), "application/json");
        return reply ? engine::codec::parseJson(reply->body).value_or(Json()) : Json();
    };
    // Joins the rows into one string such as "ann:900 bob:700 ", so a single comparison checks who
    // is on the board, in what order and with which score. Each row ends with a space, hence the
    // one at the end of the expected strings.
    const auto board = [&](const std::string& type, const std::string& country) {
        const Json reply = post("scores/retrieve", Json{{"token", "ann-token"}, {"topscores", true}, {"type", type},
                                                        {"spread", 9}, {"country", country}, {"leaderboard", "eu"}});
        std::string rows;
        for (const Json& row : reply.value("data", Json::array()))
            rows += row.value("user_id", "?") + ":" + std::to_string(row.value("score", -1)) + " ";
        return rows;
    };
    // The type "latest" ranks the bests of all time, so December's 900 still leads.
    EXPECT_EQ(board("latest", "all"), "ann:900 bob:700 cid:500 ");
    // Ann's 900 is from the month before, which leaves her 400. Bob's 700 of the 5th still counts.
    EXPECT_EQ(board("monthly", "all"), "bob:700 cid:500 ann:400 ");
    // Bob's 700 was made before Monday the 11th, so his 300 takes its place and he drops from
    // first to last.
    EXPECT_EQ(board("weekly", "all"), "cid:500 ann:400 bob:300 ");
    EXPECT_EQ(board("weekly", "PT"), "cid:500 ann:400 ");
    EXPECT_EQ(board("latest", "US"), "bob:700 ");
    // With topscores off and a spread of 0 the reply holds Ann's own row alone. Her 400 is second
    // this week, behind Cid's 500.
    const Json own = post("scores/retrieve", Json{{"token", "ann-token"}, {"topscores", false}, {"type", "weekly"},
                                                  {"spread", 0}, {"leaderboard", "eu"}});
    ASSERT_EQ(own["data"].size(), 1u);
    EXPECT_EQ(own["data"][0]["rank"], 2);
    EXPECT_EQ(post("mailbox/list", Json{{"token", "ann-token"}})["data"].size(), 1u);
    // The field was stored as the text '7' and comes back as a number.
    EXPECT_EQ(post("data/retrieve", Json{{"token", "ann-token"}})["data"][0]["data"][0]["value"], 7);
    server.Stop();

    RawFile raw(file);
    EXPECT_EQ(raw.Number("PRAGMA user_version"), 3);
    EXPECT_EQ(raw.Number("SELECT COUNT(*) FROM scores"), 5);
    EXPECT_EQ(raw.Number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'best'"), 0);
}

// A file of version 2 kept each player's best but no counts of them: they are counted once, and
// the ranks read from the counts are those of the bests.
TEST_F(BackendStoreTest, AFileOfVersion2CountsItsBestsForTheRanks) {
    {
        // A version 2 file is made backwards: a current store fills it, then what version 3 added
        // is dropped and the version number set back.
        SqliteStore store(file);
        // The scores run from 5 to 700,000 and include a tie, Bob and Dan. The user is created
        // first because the score refers to it.
        for (const auto& [user, score] : std::vector<std::pair<std::string, std::int64_t>>{
                 {"ann", 900}, {"bob", 700'000}, {"cid", 64}, {"dan", 700'000}, {"eve", 5}})
            store.CreateUser(user, user, ""), store.AddScore(user, "eu", score, "PT", "", 1'800'000'000);
        // Raises Eve's best from 5 to 2,000,000, so the count must hold her new best and not her
        // old one as well.
        store.AddScore("eve", "eu", 2'000'000, "PT", "", 1'800'000'001);
    }
    RawFile(file).Execute("DROP TRIGGER bests_counted; DROP TRIGGER bests_counted_again; DROP TABLE best_counts;"
                          " PRAGMA user_version = 2;");
    const auto lines = Open();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("from schema version 2 to 3 (the bests counted for ranks)"), std::string::npos) << lines[0];
    SqliteStore store(file);
    store.AddScore("cid", "eu", 800'000, "", "", 1'800'000'002);  // counted as it is raised
    std::string rows;
    // The bests are now Eve 2,000,000, Cid 800,000, Bob and Dan 700,000 and Ann 900. Two places
    // either side of Dan leave out Eve, and only Ann is below him. Equal scores do not share a
    // rank: Bob is 3 and Dan 4.
    for (const auto& row : store.RowsAround("dan", "eu", BoardPeriod::WeekOf(1'800'000'000), "", 2))
        rows += row.userId + "@" + std::to_string(row.rank) + " ";
    EXPECT_EQ(rows, "cid@2 bob@3 dan@4 ann@5 ");
    // Cid's 800,000 was posted without a country and does not count under PT, so Ann is fourth
    // there, though fifth on the whole board.
    EXPECT_EQ(store.RowsAround("ann", "eu", BoardPeriod::AllTime(), "PT", 0).at(0).rank, 4);
    EXPECT_TRUE(Open().empty());  // upgraded once
}

TEST_F(BackendStoreTest, AFileItCannotUseThrowsAClearErrorAndIsLeftAsItIs) {
    // Each case writes a file the store must refuse, and then checks through its own means that
    // the contents are still there.
    struct Case {
        const char* name;
        std::function<void()> write;
        std::function<void()> check;
    };
    const std::string garbage = std::string("not a database, ") + std::string(5000, 'x');
    const std::vector<Case> cases{
        {"broken", [&] { std::ofstream(file, std::ios::binary) << garbage; },
         [&] { EXPECT_EQ(Contents(file), garbage); }},
        {"from a newer server",
         [&] { RawFile(file).Execute("CREATE TABLE scores (x INTEGER); INSERT INTO scores VALUES (7); PRAGMA user_version = 9;"); },
         [&] {
             RawFile raw(file);
             EXPECT_EQ(raw.Number("PRAGMA user_version"), 9);
             EXPECT_EQ(raw.Number("SELECT x FROM scores"), 7);
         }},
        {"a scores table the upgrade cannot read",
         [&] {
             // The version is 0, so this is taken for an old file, but its scores table lacks
             // columns such as leaderboard and posted. The upgrade has to fail on it and undo
             // whatever it had begun.
             RawFile(file).Execute("CREATE TABLE scores (user_id TEXT, score INTEGER, UNIQUE (user_id, score));"
                                   "INSERT INTO scores VALUES ('ann', 5);");
         },
         [&] {
             RawFile raw(file);
             EXPECT_EQ(raw.Number("PRAGMA user_version"), 0);
             EXPECT_EQ(raw.Number("SELECT score FROM scores WHERE user_id = 'ann'"), 5);
             EXPECT_EQ(raw.Number("SELECT COUNT(*) FROM sqlite_master WHERE name = 'scores_version0'"), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so each starts without the file of the one before.
        std::filesystem::remove(file);
        c.write();
        // Taken after the writing connection has closed, so any later difference comes from the
        // attempt to open the store.
        const std::string before = Contents(file);
        try {
            SqliteStore store(file);
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find("left as it is"), std::string::npos) << message;
        }
        c.check();
        EXPECT_TRUE(Contents(file) == before);  // not a byte changed, not even the journal mode
        // SQLite keeps this companion file beside a database in write-ahead mode; a refused file
        // must not be given one.
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    }
}

}  // namespace
