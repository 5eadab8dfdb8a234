/*
 * Keeps the server's players, sessions, scores, fields and messages in PostgreSQL through one
 * libpq connection per store object. Query methods hand SQL and values to Run, which prepares each
 * text once, binds the values and throws on failure; a Result then owns the reply while its rows
 * are copied out. Execute carries fixed SQL without parameters, such as the transaction commands
 * and the table script. Several methods issue two or more statements that must succeed or fail
 * together, so they count on a transaction opened with Begin and closed with Commit or Rollback.
 * Best scores are kept by AddScore's upsert, and a database trigger counts them.
 */
#include "PostgresStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "BoardQueries.h"

// One reply of the database, freed when it goes.
class PostgresStore::Result {
public:
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    // The source is left with null, which PQclear ignores, so each reply is freed once although
    // Run returns its Result by value.
    Result(Result&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result& operator=(Result&&) = delete;

    int Rows() const { return PQntuples(result_); }
    // A NULL column reads as an empty string here, so a query whose column may be NULL has to
    // filter it out or ask IsNull first.
    std::string Text(int row, int column) const {
        return {PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column))};
    }
    // std::stoll throws on empty text, so a NULL number raises an exception instead of passing for
    // 0; COALESCE in the SQL avoids that where no value is normal.
    std::int64_t Integer(int row, int column) const { return std::stoll(PQgetvalue(result_, row, column)); }
    bool IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
    // A null reply, which libpq gives when it runs out of memory or cannot send the command, has
    // the status PGRES_FATAL_ERROR and so counts as failed too.
    bool Failed() const {
        const ExecStatusType status = PQresultStatus(result_);
        return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
    }
    // PQcmdTuples gives empty text for commands that touch no rows; std::atoll turns that into 0
    // where std::stoll would throw.
    std::int64_t Changed() const { return std::atoll(PQcmdTuples(result_)); }

private:
    PGresult* result_;
};

namespace {

// Every process's write transactions take this lock of the database first.
constexpr const char* kBeginWrite = "BEGIN ISOLATION LEVEL READ COMMITTED; SELECT pg_advisory_xact_lock(8787001)";

// Run at every start, so each statement has to do nothing when its object exists. IF NOT EXISTS
// looks at the name alone: a column added to a CREATE TABLE here does not reach a table already
// made, which needs its own ALTER and a step by version in CreateTables.
constexpr const char* kTables =
    "CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, name TEXT NOT NULL, social_key TEXT UNIQUE,"
    " guest_secret TEXT);"
    "CREATE TABLE IF NOT EXISTS sessions (digest TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id),"
    " expires BIGINT NOT NULL, created BIGSERIAL);"
    "CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions (user_id, expires);"
    "CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions (expires);"
    "CREATE TABLE IF NOT EXISTS scores (user_id TEXT NOT NULL REFERENCES users(id), leaderboard TEXT NOT NULL,"
    " score BIGINT NOT NULL, country TEXT NOT NULL, signature TEXT NOT NULL, posted BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (leaderboard, posted);"
    "CREATE TABLE IF NOT EXISTS bests (leaderboard TEXT NOT NULL, span TEXT NOT NULL, start BIGINT NOT NULL,"
    " country TEXT NOT NULL, user_id TEXT NOT NULL REFERENCES users(id), score BIGINT NOT NULL,"
    " reached BIGINT NOT NULL, PRIMARY KEY (leaderboard, span, start, country, user_id));"
    "CREATE INDEX IF NOT EXISTS bests_by_rank ON bests (leaderboard, span, start, country, score DESC, reached, user_id);"
    "CREATE TABLE IF NOT EXISTS fields (user_id TEXT NOT NULL REFERENCES users(id), name TEXT NOT NULL,"
    " value TEXT NOT NULL, public BOOLEAN NOT NULL, PRIMARY KEY (user_id, name));"
    "CREATE TABLE IF NOT EXISTS messages (id TEXT PRIMARY KEY, recipient_id TEXT NOT NULL REFERENCES users(id),"
    " sender_id TEXT NOT NULL, sender_name TEXT NOT NULL, send_time BIGINT NOT NULL, content_type TEXT NOT NULL,"
    " payload TEXT NOT NULL, seq BIGSERIAL);"
    "CREATE INDEX IF NOT EXISTS messages_by_recipient ON messages (recipient_id, seq);"
    "CREATE TABLE IF NOT EXISTS score_counters (digest TEXT PRIMARY KEY, seq BIGINT NOT NULL, signature TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS held_scores (user_id TEXT NOT NULL, leaderboard TEXT NOT NULL, score BIGINT NOT NULL,"
    " country TEXT NOT NULL, posted BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sent_messages (sender_id TEXT NOT NULL, sent BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS sent_messages_by_sender ON sent_messages (sender_id, sent);"
    "CREATE INDEX IF NOT EXISTS sent_messages_by_time ON sent_messages (sent);"
    "CREATE TABLE IF NOT EXISTS facebook_ids (user_id TEXT PRIMARY KEY REFERENCES users(id),"
    " facebook_id TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS best_counts (leaderboard TEXT NOT NULL, span TEXT NOT NULL, start BIGINT NOT NULL,"
    " country TEXT NOT NULL, level INTEGER NOT NULL, bucket BIGINT NOT NULL, n BIGINT NOT NULL,"
    " PRIMARY KEY (leaderboard, span, start, country, level, bucket));";

// The bests counted by score as they are made and raised.
std::string CountTrigger() {
    // The trigger fires for each row inserted into bests or given a new score. An upsert whose
    // WHERE turns the update down changes no row and leaves the counts alone. Deletes do not fire
    // it, so code that removes bests must correct best_counts itself. RETURN NULL is fine because
    // PostgreSQL ignores the result of an AFTER row trigger.
    std::string sql = "CREATE OR REPLACE FUNCTION count_best() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                      " IF TG_OP = 'UPDATE' THEN ";
    sql += board_queries::kRecountRaisedBest;
    sql += " ELSE ";
    sql += board_queries::kCountNewBest;
    sql += " END IF; RETURN NULL; END $$;"
           " CREATE OR REPLACE TRIGGER bests_counted AFTER INSERT OR UPDATE OF score ON bests"
           " FOR EACH ROW EXECUTE FUNCTION count_best();";
    return sql;
}

// The score, and the best of each of its periods in its country and in all, in one statement:
// $1 user, $2 board, $3 score, $4 country, $5 signature, $6 time, $7 and $8 its week and month.
constexpr const char* kAddScore =
    "WITH posted AS (INSERT INTO scores (user_id, leaderboard, score, country, signature, posted)"
    " VALUES ($1, $2, $3, $4, $5, $6))"
    " INSERT INTO bests (leaderboard, span, start, country, user_id, score, reached)"
    " SELECT $2::text, p.span, p.start, c.country, $1::text, $3::bigint, $6::bigint"
    " FROM (VALUES ('all', 0::bigint), ('week', $7::bigint), ('month', $8::bigint)) AS p (span, start)"
    " CROSS JOIN (SELECT DISTINCT unnest(ARRAY['', $4::text]) AS country) AS c"
    " ON CONFLICT (leaderboard, span, start, country, user_id) DO UPDATE SET score = excluded.score,"
    " reached = excluded.reached WHERE excluded.score > bests.score";

// MessageAt reads these columns by position, so the order here and there must change together.
constexpr const char* kMessageColumns = "SELECT id, sender_id, sender_name, send_time, content_type, payload FROM messages";

// Call it before anything else uses the connection: the next command, even a ROLLBACK, replaces
// the text PQerrorMessage returns. libpq ends its messages with a newline, which is trimmed so
// that the text can stand inside a longer one.
[[noreturn]] void Fail(const char* what, pg_conn* db) {
    std::string message = "postgresql ";
    message += what;
    message += ": ";
    message += PQerrorMessage(db);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    throw std::runtime_error(message);
}

}  // namespace

// Connects without touching the tables; the public constructor adds CreateTables, and OpenReader
// uses this one alone.
PostgresStore::PostgresStore(std::string connection, Connect) : connection_(std::move(connection)) {
    db_ = PQconnectdb(connection_.c_str());
    if (PQstatus(db_) != CONNECTION_OK) {
        std::string message = "cannot reach the PostgreSQL store: ";
        message += PQerrorMessage(db_);
        while (!message.empty() && message.back() == '\n') message.pop_back();
        // The error text is copied first because PQfinish frees it with the connection. No
        // constructor has completed at this point, so the destructor will not run and the
        // connection is closed by hand.
        PQfinish(db_);
        throw std::runtime_error(message);
    }
    // IF NOT EXISTS raises a notice for every object already there, and libpq prints notices to
    // stderr by default.
    Execute("SET client_min_messages = warning");
}

PostgresStore::PostgresStore(std::string connection, const Log& log) : PostgresStore(std::move(connection), Connect{}) {
    try {
        CreateTables(log);
    } catch (const std::exception& error) {
        // The connection is closed by the destructor: the delegated constructor has ended.
        std::string message = "cannot use the PostgreSQL store (";
        message += error.what();
        message += "); it is left as it is";
        throw std::runtime_error(message);
    }
}

PostgresStore::~PostgresStore() { PQfinish(db_); }

// The version is read before anything is made; the processes starting together take turns.
void PostgresStore::CreateTables(const Log& log) {
    // The write lock makes a second process wait here until the first has committed; it then finds
    // the tables and the version in place. PostgreSQL rolls back table creation like other
    // changes, so a failure below leaves no half-made schema.
    Begin(true);
    try {
        std::int64_t was = 0;
        // to_regclass gives NULL for a missing table, where selecting from it would raise an error
        // and abort the transaction. Booleans arrive as the text "t" or "f".
        if (!Run("SELECT to_regclass('schema_version') IS NULL", {}).Text(0, 0).starts_with("t")) {
            const Result version = Run("SELECT COALESCE(MAX(version), 0) FROM schema_version", {});
            was = version.Integer(0, 0);
            // Thrown before any table or trigger is changed, since an older server's CREATE OR
            // REPLACE could overwrite the newer schema's function.
            if (was > kSchemaVersion) {
                std::string message = "its schema version ";
                message += version.Text(0, 0);
                message += " is newer than this server's";
                throw std::runtime_error(message);
            }
        }
        Execute(kTables);
        Execute(CountTrigger().c_str());
        // No version row means the store is new; the row is written below, so this has to be asked
        // first.
        const bool made = Run("SELECT COUNT(*) FROM schema_version", {}).Integer(0, 0) == 0;
        // A store at version 2 has its existing bests counted once, here; at version 3 the trigger
        // has already been counting, and running this again would be wasted or double work.
        if (!made && was < 3) Execute(board_queries::kCountAllBests);  // bests kept before they were counted
        // Delete and insert leave exactly one row, whatever was there, and they commit together
        // with the schema they describe.
        Run("DELETE FROM schema_version", {});
        Run("INSERT INTO schema_version (version) VALUES ($1)", {std::int64_t{kSchemaVersion}});
        Commit();
        // Logged after the commit, so the message is not written for a store that was rolled back.
        if (made && log) log("the PostgreSQL store is made at schema version " + std::to_string(kSchemaVersion));
    } catch (...) {
        Rollback();
        throw;
    }
}

// The reader gets its own connection, as libpq does not let two threads use one at the same time,
// and with it its own prepared statements. The tables are not checked again. std::make_unique
// could not reach the private constructor.
std::unique_ptr<BackendStore> PostgresStore::OpenReader() {
    return std::unique_ptr<BackendStore>(new PostgresStore(connection_, Connect{}));
}

// PQexec accepts several statements in one text, which PQprepare does not, so scripts such as
// kTables come here. It stops at the first error and returns that reply; otherwise it returns the
// last one.
void PostgresStore::Execute(const char* sql) {
    const Result result(PQexec(db_, sql));
    if (result.Failed()) Fail("exec", db_);
}

// Each SQL text is prepared once a connection; the values go as bound parameters.
PostgresStore::Result PostgresStore::Run(const std::string& sql, std::initializer_list<Value> values) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        // Names follow the size of the map: the first text is s0, the third s2. Entries may
        // therefore be cleared together but not erased singly, or a name still in use would be
        // given out again. Prepared statements outlive a rollback, so the map stays true after
        // one.
        std::string name = std::to_string(prepared_.size());
        name.insert(0, 1, 's');
        // No parameter types are given, so the server infers them from the SQL; where the context
        // does not settle one, the text needs a cast such as $3::bigint.
        const Result prepared(PQprepare(db_, name.c_str(), sql.c_str(), 0, nullptr));
        if (prepared.Failed()) Fail("prepare", db_);
        // Remembered only once prepared, so a text that failed is prepared anew the next time.
        found = prepared_.emplace(sql, std::move(name)).first;
    }
    std::vector<const char*> texts;
    texts.reserve(values.size());
    // These pointers reach into the strings held by values, which live until the caller's full
    // expression ends, after the query has run.
    for (const Value& value : values) texts.push_back(value.text.c_str());
    Result result(PQexecPrepared(db_, found->second.c_str(), static_cast<int>(texts.size()), texts.data(), nullptr,
                                 nullptr, 0));
    if (result.Failed()) Fail("query", db_);
    return result;
}

// A connection lost (the database restarted) is made again before the next transaction; its
// prepared statements went with it.
void PostgresStore::Begin(bool write) {
    // PQstatus does not probe the server; it tells what the last exchange found. A transaction
    // that meets a lost connection throws, and the following Begin reconnects.
    if (PQstatus(db_) != CONNECTION_OK) {
        PQreset(db_);
        prepared_.clear();
        if (PQstatus(db_) != CONNECTION_OK) Fail("reconnect", db_);
    }
    if (!write) {
        // Every statement of the transaction reads one snapshot, so the separate queries of
        // RowsAround agree with each other. No advisory lock is taken, so readers do not queue
        // behind writers.
        Execute("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        return;
    }
    // Each statement sees what the writers before it committed while it waited for the lock.
    try {
        Execute(kBeginWrite);
    } catch (...) {
        // BEGIN may have succeeded before the lock failed; without this the connection would stay
        // inside an aborted transaction and refuse later work.
        Rollback();
        throw;
    }
}

void PostgresStore::Commit() { Execute("COMMIT"); }

// The outcome is dropped so that catch blocks can call this without losing their own exception. If
// the connection is gone, the server discards the open transaction anyway.
void PostgresStore::Rollback() noexcept { PQclear(PQexec(db_, "ROLLBACK")); }

// In PostgreSQL one failed statement blocks the whole transaction; a savepoint lets the work after
// it be undone while the work before it survives.
void PostgresStore::BeginSavepoint() { Execute("SAVEPOINT request"); }

void PostgresStore::ReleaseSavepoint() { Execute("RELEASE SAVEPOINT request"); }

// ROLLBACK TO keeps the savepoint itself, so it is released as well; otherwise savepoints of the
// same name would pile up in the transaction.
void PostgresStore::RollbackToSavepoint() { Execute("ROLLBACK TO SAVEPOINT request; RELEASE SAVEPOINT request"); }

// ---- Players and sessions

std::optional<std::string> PostgresStore::FindUserBySocialKey(std::string_view socialKey) {
    const Result found = Run("SELECT id FROM users WHERE social_key = $1", {socialKey});
    if (found.Rows() > 0) return found.Text(0, 0);
    return std::nullopt;
}

void PostgresStore::CreateUser(std::string_view id, std::string_view name, std::string_view socialKey) {
    // A social key or id already in use breaks a uniqueness rule, and Run throws. guest_secret
    // stays NULL until SetGuestSecret.
    Run("INSERT INTO users (id, name, social_key) VALUES ($1, $2, NULLIF($3, ''))", {id, name, socialKey});
}

std::optional<std::string> PostgresStore::NameOf(std::string_view userId) {
    const Result found = Run("SELECT name FROM users WHERE id = $1", {userId});
    if (found.Rows() > 0) return found.Text(0, 0);
    return std::nullopt;
}

void PostgresStore::SetGuestSecret(std::string_view userId, std::string_view secretDigest) {
    Run("UPDATE users SET guest_secret = $1 WHERE id = $2", {secretDigest, userId});
}

std::optional<std::string> PostgresStore::GuestSecretOf(std::string_view userId) {
    // The NULL test makes a player without a secret yield no row, and so nullopt, rather than an
    // empty string that looks like a stored digest.
    const Result found = Run("SELECT guest_secret FROM users WHERE id = $1 AND guest_secret IS NOT NULL", {userId});
    if (found.Rows() > 0) return found.Text(0, 0);
    return std::nullopt;
}

void PostgresStore::SetFacebookId(std::string_view userId, std::string_view facebookId) {
    // Both columns are unique, so both old links must go first. If A holds 1 and B holds 2, giving
    // 2 to A removes both rows, leaving A with 2 and B with none.
    Run("DELETE FROM facebook_ids WHERE facebook_id = $1 OR user_id = $2", {facebookId, userId});
    Run("INSERT INTO facebook_ids (user_id, facebook_id) VALUES ($1, $2)", {userId, facebookId});
}

std::optional<std::string> PostgresStore::FacebookIdOf(std::string_view userId) {
    const Result found = Run("SELECT facebook_id FROM facebook_ids WHERE user_id = $1", {userId});
    if (found.Rows() > 0) return found.Text(0, 0);
    return std::nullopt;
}

std::vector<BackendStore::LinkedPlayer> PostgresStore::UsersWithFacebookIds(const std::vector<std::string>& facebookIds) {
    std::vector<LinkedPlayer> players;
    // Ids without a player are skipped, and the result follows the order of the input, repeating a
    // player whose id is repeated.
    for (const std::string& facebookId : facebookIds) {
        const Result found = Run("SELECT users.id, users.name FROM facebook_ids JOIN users ON users.id = facebook_ids.user_id"
                                 " WHERE facebook_ids.facebook_id = $1",
                                 {facebookId});
        if (found.Rows() > 0) players.push_back({found.Text(0, 0), found.Text(0, 1), facebookId});
    }
    return players;
}

// The sessions past the newest few go, with their score counters.
void PostgresStore::AddSession(std::string_view tokenDigest, std::string_view userId, std::int64_t expires) {
    // Newest means latest to expire, with created breaking ties. With a limit of 2 and expiries
    // 10, 20 and 30, the session expiring at 10 goes, even if it is the one just added.
    Run("INSERT INTO sessions (digest, user_id, expires) VALUES ($1, $2, $3)", {tokenDigest, userId, expires});
    constexpr const char* kOlder =
        " (SELECT digest FROM sessions WHERE user_id = $1 AND digest NOT IN (SELECT digest FROM sessions"
        " WHERE user_id = $1 ORDER BY expires DESC, created DESC LIMIT $2))";
    const std::int64_t kept = kSessionsPerUser;
    // Counters go before sessions because the subquery finds their digests in sessions; in the
    // other order they would stay behind.
    Run(std::string("DELETE FROM score_counters WHERE digest IN") + kOlder, {userId, kept});
    Run(std::string("DELETE FROM sessions WHERE digest IN") + kOlder, {userId, kept});
}

std::optional<std::string> PostgresStore::UserOfSession(std::string_view tokenDigest, std::int64_t now) {
    // The exact opposite of ForgetExpired's test: a session with expires 100 is valid at 99 and
    // gone at 100.
    const Result found = Run("SELECT user_id FROM sessions WHERE digest = $1 AND expires > $2", {tokenDigest, now});
    if (found.Rows() > 0) return found.Text(0, 0);
    return std::nullopt;
}

std::int64_t PostgresStore::ForgetExpired(std::int64_t now) {
    Run("DELETE FROM score_counters WHERE digest IN (SELECT digest FROM sessions WHERE expires <= $1)", {now});
    // Only the sessions are counted in the result, not the score counters or sent-message records
    // removed beside them.
    const std::int64_t forgotten = Run("DELETE FROM sessions WHERE expires <= $1", {now}).Changed();
    Run("DELETE FROM sent_messages WHERE sent < $1", {now - kSentMessagesKept});
    return forgotten;
}

// ---- Scores

BackendStore::ScoreCounter PostgresStore::ScoreCounterOf(std::string_view tokenDigest) {
    const Result found = Run("SELECT seq, signature FROM score_counters WHERE digest = $1", {tokenDigest});
    if (found.Rows() > 0) return {found.Integer(0, 0), found.Text(0, 1)};
    return {};
}

void PostgresStore::SetScoreCounter(std::string_view tokenDigest, const ScoreCounter& counter) {
    // The stored counter is replaced without comparing seq, so a caller that needs it to grow must
    // check ScoreCounterOf first, in the same write transaction.
    Run("INSERT INTO score_counters (digest, seq, signature) VALUES ($1, $2, $3) ON CONFLICT (digest)"
        " DO UPDATE SET seq = excluded.seq, signature = excluded.signature",
        {tokenDigest, counter.seq, counter.signature});
}

void PostgresStore::HoldScore(std::string_view userId, std::string_view leaderboard, std::int64_t score,
                              std::string_view country, std::int64_t now) {
    // Written to held_scores alone, so the score gets no row in bests and does not move the best
    // counts.
    Run("INSERT INTO held_scores (user_id, leaderboard, score, country, posted) VALUES ($1, $2, $3, $4, $5)",
        {userId, leaderboard, score, country, now});
}

void PostgresStore::AddScore(std::string_view userId, std::string_view leaderboard, std::int64_t score,
                             std::string_view country, std::string_view signature, std::int64_t now) {
    // One score gives up to six rows in bests: three periods, each for two country entries.
    // DISTINCT merges the entries when they are equal, since an upsert may not touch a row twice.
    // The update needs a strictly higher score, so 500 at time 10 followed by 500 at time 20 keeps
    // reached at 10.
    Run(kAddScore, {userId, leaderboard, score, country, signature, now, BoardPeriod::WeekOf(now).start,
                    BoardPeriod::MonthOf(now).start});
}

std::vector<BackendStore::ScoreRow> PostgresStore::RankedScores(std::string_view leaderboard, const BoardPeriod& period,
                                                                std::string_view country, std::int64_t firstRank,
                                                                std::int64_t lastRank) {
    std::vector<ScoreRow> rows;
    if (lastRank < firstRank || lastRank < 1) return rows;
    // Ranks start at 1 and both ends are included: 11 to 20 asks for 10 rows after skipping 10,
    // and -3 to 5 becomes 1 to 5. The check above has already ruled out a last rank below 1, so
    // the row count stays positive.
    firstRank = std::max<std::int64_t>(firstRank, 1);
    const Result found = Run(board_queries::kRows, {leaderboard, period.span, period.start, country,
                                                    lastRank - firstRank + 1, firstRank - 1});
    for (int row = 0; row < found.Rows(); ++row)
        rows.push_back({found.Text(row, 0), found.Text(row, 1), "", found.Integer(row, 2), firstRank + row});
    return rows;
}

std::vector<BackendStore::ScoreRow> PostgresStore::RowsAround(std::string_view userId, std::string_view leaderboard,
                                                              const BoardPeriod& period, std::string_view country,
                                                              std::int64_t spread) {
    const Result own = Run(board_queries::kOwnRow, {leaderboard, period.span, period.start, country, userId});
    // A player without a best in this period and country has no place to look around from, so the
    // list is empty.
    if (own.Rows() == 0) return {};
    const ScoreRow mine{std::string(userId), own.Text(0, 3), "", own.Integer(0, 1), own.Integer(0, 0)};
    const std::int64_t reached = own.Integer(0, 2);
    std::vector<ScoreRow> rows;
    // Score, reached and user id together mark the player's exact place, so neighbours with an
    // equal score fall on the right side. Rows come nearest first, and step counts their ranks
    // away from the player's; a spread of 0 or less leaves the player's row alone.
    const auto read = [&](const char* sql, std::int64_t step) {
        if (spread <= 0) return;
        const Result found = Run(sql, {leaderboard, period.span, period.start, country, mine.score, reached, userId, spread});
        for (int row = 0; row < found.Rows(); ++row)
            rows.push_back({found.Text(row, 0), found.Text(row, 1), "", found.Integer(row, 2), mine.rank + step * (row + 1)});
    };
    read(board_queries::kRowsAbove, -1);
    // Reversed before the player's own row is added, as the whole vector is turned. For rank 5 and
    // spread 2 the rows above arrive as 4, 3 and become 3, 4; then 5, 6 and 7 follow.
    std::reverse(rows.begin(), rows.end());
    rows.push_back(mine);
    read(board_queries::kRowsBelow, 1);
    return rows;
}

// ---- Stored values

int PostgresStore::FieldCount(std::string_view userId) {
    // COUNT gives one row even when nothing matches, so row 0 can be read without a check.
    return static_cast<int>(Run("SELECT COUNT(*) FROM fields WHERE user_id = $1", {userId}).Integer(0, 0));
}

bool PostgresStore::HasField(std::string_view userId, std::string_view name) {
    return Run("SELECT 1 FROM fields WHERE user_id = $1 AND name = $2", {userId, name}).Rows() > 0;
}

void PostgresStore::StoreField(std::string_view userId, std::string_view name, std::string_view valueJson,
                               bool isPublic) {
    // Storing an existing name replaces its visibility along with its value, so a public field
    // becomes private if isPublic is false.
    Run("INSERT INTO fields (user_id, name, value, public) VALUES ($1, $2, $3, $4)"
        " ON CONFLICT (user_id, name) DO UPDATE SET value = excluded.value, public = excluded.public",
        {userId, name, valueJson, isPublic ? "true" : "false"});
}

std::vector<BackendStore::Field> PostgresStore::Fields(std::string_view userId, const std::vector<std::string>& names,
                                                       bool publicOnly) {
    // With publicOnly false the condition holds for every row; with true it leaves the public
    // ones. The "C" collation sorts by bytes, so the order does not depend on the database's
    // locale.
    const Result found = Run("SELECT name, value FROM fields WHERE user_id = $1 AND (NOT $2::boolean OR public)"
                             " ORDER BY name COLLATE \"C\"",
                             {userId, publicOnly ? "true" : "false"});
    std::vector<Field> fields;
    for (int row = 0; row < found.Rows(); ++row) {
        std::string name = found.Text(row, 0);
        // An empty list of names means all fields. Otherwise unknown names are simply absent, and
        // the order remains that of the query, not of the list.
        if (!names.empty() && std::find(names.begin(), names.end(), name) == names.end()) continue;
        fields.push_back({std::string(userId), std::move(name), found.Text(row, 1)});
    }
    return fields;
}

// ---- Mailboxes

int PostgresStore::MessageCount(std::string_view recipientId) {
    return static_cast<int>(Run("SELECT COUNT(*) FROM messages WHERE recipient_id = $1", {recipientId}).Integer(0, 0));
}

void PostgresStore::AddMessage(const Message& message, std::string_view recipientId) {
    Run("INSERT INTO messages (id, recipient_id, sender_id, sender_name, send_time, content_type, payload)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7)",
        {message.messageId, recipientId, message.senderId, message.senderName, message.sendTime, message.contentType,
         message.payload});
    // sent_messages is kept apart from messages so that a recipient deleting mail does not lower
    // the sender's count. Records older than the kept span are dropped as the sender writes again.
    Run("DELETE FROM sent_messages WHERE sender_id = $1 AND sent < $2",
        {message.senderId, message.sendTime - kSentMessagesKept});
    Run("INSERT INTO sent_messages (sender_id, sent) VALUES ($1, $2)", {message.senderId, message.sendTime});
}

int PostgresStore::MessagesSentSince(std::string_view senderId, std::int64_t since) {
    // The count is complete only if since lies within kSentMessagesKept of the present, because
    // older records are deleted.
    return static_cast<int>(
        Run("SELECT COUNT(*) FROM sent_messages WHERE sender_id = $1 AND sent > $2", {senderId, since}).Integer(0, 0));
}

namespace {

// The parameter is auto because Result is a private class of PostgresStore, which a free function
// cannot name.
BackendStore::Message MessageAt(const auto& found, int row) {
    return {found.Text(row, 0), found.Text(row, 1), found.Text(row, 2), found.Integer(row, 3), found.Text(row, 4),
            found.Text(row, 5)};
}

}  // namespace

std::vector<BackendStore::Message> PostgresStore::Messages(std::string_view recipientId) {
    // seq rises with each insert, which gives messages with the same send_time a steady order.
    const Result found = Run(std::string(kMessageColumns) + " WHERE recipient_id = $1 ORDER BY seq", {recipientId});
    std::vector<Message> messages;
    for (int row = 0; row < found.Rows(); ++row) messages.push_back(MessageAt(found, row));
    return messages;
}

std::optional<BackendStore::Message> PostgresStore::FindMessage(std::string_view recipientId,
                                                                std::string_view messageId) {
    // Matching the recipient as well as the id makes another player's message look the same as a
    // missing one.
    const Result found = Run(std::string(kMessageColumns) + " WHERE recipient_id = $1 AND id = $2", {recipientId, messageId});
    if (found.Rows() == 0) return std::nullopt;
    return MessageAt(found, 0);
}

void PostgresStore::DeleteMessage(std::string_view recipientId, std::string_view messageId) {
    // An unknown id, or a message in another mailbox, deletes nothing and raises no error.
    Run("DELETE FROM messages WHERE recipient_id = $1 AND id = $2", {recipientId, messageId});
}
