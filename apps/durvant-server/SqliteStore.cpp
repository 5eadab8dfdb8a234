/*
 * Keeps the back-end's players, sessions, scores, stored values and mailboxes in one SQLite file.
 * The constructor checks the schema version, upgrades the tables in one transaction and only then
 * sets the connection's modes. The methods run their SQL through Statement, which borrows prepared
 * statements from a map shared under a mutex. A posted score is written raw and also raises the
 * player's bests, from which boards are read, while triggers keep the counts beside them. Methods
 * that take several statements open no transaction themselves, so the caller wraps them in Begin
 * and Commit, or in a savepoint.
 */
#include "SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include "BoardQueries.h"

// One statement with its values bound in order. Its preparation is kept by the store for the
// next use of the same SQL; one already in use (nested, or on another thread) is prepared for
// this use alone.
class SqliteStore::Statement {
public:
    // Takes the kept statement for this SQL when it is free, and otherwise prepares one with the
    // lock released, so that other users of the map need not wait for SQLite's parser. The
    // reference to the map's element is used again after relocking, so the map must be of a kind
    // that does not move its elements when others are inserted.
    Statement(SqliteStore& store, const char* sql) : store_(store), db_(store.db_) {
        std::unique_lock lock(store.preparedMutex_);
        Prepared& kept = store.prepared_[sql];
        if (kept.statement && !kept.inUse) {
            statement_ = kept.statement;
            kept_ = &kept;
            kept.inUse = true;
            return;
        }
        const bool keep = !kept.statement;
        if (keep) kept.inUse = true;  // being prepared
        lock.unlock();
        const int prepared = sqlite3_prepare_v3(db_, sql, -1, keep ? SQLITE_PREPARE_PERSISTENT : 0, &statement_, nullptr);
        lock.lock();
        // A constructor that throws gets no destructor call, so the statement and the mark on the
        // kept entry are undone by hand before Fail.
        if (prepared != SQLITE_OK) {
            sqlite3_finalize(statement_);
            if (keep) kept.inUse = false;
            lock.unlock();
            Fail("prepare");
        }
        if (!keep) return;
        kept.statement = statement_;
        kept_ = &kept;
    }
    ~Statement() {
        if (!kept_) {
            sqlite3_finalize(statement_);
            return;
        }
        // Resetting comes before the entry is marked free, so the next user never finds a
        // statement that is still running or holds old values. It also ends the read, which would
        // otherwise stay open on the connection.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        std::lock_guard lock(store_.preparedMutex_);
        kept_->inUse = false;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(std::string_view text) {
        // SQLite copies the text, so the view need not live until Step. Parameters count from 1,
        // hence the increment before use. A view whose data pointer is null is bound as NULL, not
        // as an empty text.
        sqlite3_bind_text(statement_, ++bound_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(std::int64_t number) {
        sqlite3_bind_int64(statement_, ++bound_, number);
        return *this;
    }
    // True while a row is there to read.
    bool Step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        // A lock still held when the busy timeout runs out ends here too, as an exception.
        if (result != SQLITE_DONE) Fail("step");
        return false;
    }
    std::string Text(int column) const {
        // The text is asked for before its byte count, so the count is that of the UTF-8 form. A
        // NULL column reads as an empty string, so a caller that must tell the two apart does it
        // in the SQL.
        const auto* text = sqlite3_column_text(statement_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement_, column)) : "";
    }
    std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }
    // Ready to be bound and stepped again.
    void Reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        // Without this the next Bind would go on after the last parameter instead of at the first.
        bound_ = 0;
    }

private:
    [[noreturn]] void Fail(const char* what) const {
        std::string message = "sqlite ";
        message += what;
        message += ": ";
        message += sqlite3_errmsg(db_);
        throw std::runtime_error(message);
    }

    SqliteStore& store_;
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    // Null while the statement belongs to this object alone, which then finalizes it; otherwise
    // the shared entry to hand back.
    Prepared* kept_ = nullptr;
    int bound_ = 0;
};

namespace {

// Apart from kTables because Upgrade also needs it alone, between renaming a version 0 table and
// copying its rows. It must run before kTables, whose index scores_by_board is on this table.
constexpr const char* kScoresTable =
    "CREATE TABLE IF NOT EXISTS scores (user_id TEXT NOT NULL REFERENCES users(id), leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL, country TEXT NOT NULL, signature TEXT NOT NULL, posted INTEGER NOT NULL);";

// Each statement leaves an existing table or index alone, so the text can run on every start; a
// column added to it reaches older files only through an ALTER in Upgrade. In bests the country ''
// marks the row that counts whatever the country. The index bests_by_rank puts higher scores first
// and, among equals, the one reached earlier.
constexpr const char* kTables =
    "CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, name TEXT NOT NULL, social_key TEXT UNIQUE,"
    " guest_secret TEXT);"
    "CREATE TABLE IF NOT EXISTS sessions (digest TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id),"
    " expires INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions (user_id, expires);"
    "CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions (expires);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (leaderboard, posted);"
    "CREATE TABLE IF NOT EXISTS bests (leaderboard TEXT NOT NULL, span TEXT NOT NULL, start INTEGER NOT NULL,"
    " country TEXT NOT NULL, user_id TEXT NOT NULL REFERENCES users(id), score INTEGER NOT NULL,"
    " reached INTEGER NOT NULL, PRIMARY KEY (leaderboard, span, start, country, user_id));"
    "CREATE INDEX IF NOT EXISTS bests_by_rank ON bests (leaderboard, span, start, country, score DESC, reached, user_id);"
    "CREATE TABLE IF NOT EXISTS fields (user_id TEXT NOT NULL REFERENCES users(id), name TEXT NOT NULL,"
    " value TEXT NOT NULL, public INTEGER NOT NULL, PRIMARY KEY (user_id, name));"
    "CREATE TABLE IF NOT EXISTS messages (id TEXT PRIMARY KEY, recipient_id TEXT NOT NULL REFERENCES users(id),"
    " sender_id TEXT NOT NULL, sender_name TEXT NOT NULL, send_time INTEGER NOT NULL, content_type TEXT NOT NULL,"
    " payload TEXT NOT NULL, seq INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS messages_by_recipient ON messages (recipient_id, seq);"
    "CREATE TABLE IF NOT EXISTS score_counters (digest TEXT PRIMARY KEY, seq INTEGER NOT NULL, signature TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS held_scores (user_id TEXT NOT NULL, leaderboard TEXT NOT NULL, score INTEGER NOT NULL,"
    " country TEXT NOT NULL, posted INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sent_messages (sender_id TEXT NOT NULL, sent INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS sent_messages_by_sender ON sent_messages (sender_id, sent);"
    "CREATE INDEX IF NOT EXISTS sent_messages_by_time ON sent_messages (sent);"
    "CREATE TABLE IF NOT EXISTS facebook_ids (user_id TEXT PRIMARY KEY REFERENCES users(id),"
    " facebook_id TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS best_counts (leaderboard TEXT NOT NULL, span TEXT NOT NULL, start INTEGER NOT NULL,"
    " country TEXT NOT NULL, level INTEGER NOT NULL, bucket INTEGER NOT NULL, n INTEGER NOT NULL,"
    " PRIMARY KEY (leaderboard, span, start, country, level, bucket));";

// The bests counted by score as they are made and raised.
std::string CountTriggers() {
    // As triggers, the counts follow every insert into bests and every changed score, from the
    // upgrade as from a new post, within the same transaction. The inserted texts must end their
    // own statements with a semicolon, since only END follows them.
    std::string sql = "CREATE TRIGGER IF NOT EXISTS bests_counted AFTER INSERT ON bests BEGIN ";
    sql += board_queries::kCountNewBest;
    sql += " END; CREATE TRIGGER IF NOT EXISTS bests_counted_again AFTER UPDATE OF score ON bests"
           " WHEN new.score <> old.score BEGIN ";
    sql += board_queries::kRecountRaisedBest;
    sql += " END;";
    return sql;
}

// Only a strictly higher score replaces a best. With 500 reached at time 10, another 500 at time
// 20 changes nothing and the row keeps time 10, while 600 at time 30 replaces both score and time.
constexpr const char* kUpsertBest =
    "INSERT INTO bests (leaderboard, span, start, country, user_id, score, reached) VALUES (?, ?, ?, ?, ?, ?, ?)"
    " ON CONFLICT (leaderboard, span, start, country, user_id) DO UPDATE SET score = excluded.score,"
    " reached = excluded.reached WHERE excluded.score > bests.score";

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file, const Log& log) : file_(file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string message = "cannot open the store ";
        message += file.string();
        // SQLite may hand out a connection even when opening fails, and it has to be closed all
        // the same.
        sqlite3_close(db_);
        throw std::runtime_error(message);
    }
    try {
        // A lock held by another connection is waited for up to two seconds before a statement
        // fails as busy.
        sqlite3_busy_timeout(db_, 2000);
        // Nothing changes the file before it is known to be usable: the write-ahead log comes
        // after the version check and the upgrade.
        CheckVersion();
        Upgrade(log);
        // The write-ahead mode stays with the file, but the other two settings hold for this
        // connection only. With NORMAL in this mode a commit does not wait for the disk: a power
        // cut may lose the last commits but leaves the file consistent.
        Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
        // Most of the checkpoints' work, with its syncs, on a thread of its own; the writer's
        // own, which may wait for a sync, only once the log holds kWriterCheckpointPages.
        if (!InMemory()) {
            checkpointer_ = std::make_unique<WalCheckpointer>(file_);
            sqlite3_wal_autocheckpoint(db_, kWriterCheckpointPages);
        }
    } catch (const std::exception& error) {
        // The destructor does not run for a constructor that throws, so the statements kept so far
        // and the connection are released here.
        Close();
        std::string message = "cannot use the store ";
        message += file.string();
        message += " (";
        message += error.what();
        message += "); it is left as it is";
        throw std::runtime_error(message);
    }
}

// For SQL that yields one row with a number first. The statement is reset on return, so no read is
// left open when Upgrade begins its transaction.
std::int64_t SqliteStore::Count(const char* sql) {
    Statement count(*this, sql);
    count.Step();
    return count.Integer(0);
}

// Creates the tables of a new file, or brings an older file's to this version, in one
// transaction: a failure leaves the file as it was.
void SqliteStore::CheckVersion() {
    // Only reads. A new file gives 0, just as a version 0 store does; Upgrade tells them apart by
    // whether the scores table exists.
    const std::int64_t version = Count("PRAGMA user_version");
    if (version > kSchemaVersion) {
        std::string message = "its schema version ";
        message += std::to_string(version);
        message += " is newer than this server's";
        throw std::runtime_error(message);
    }
}

// Version 0 kept a unique key on (user_id, signature); version 1 ranked the raw scores of a
// week or month on every read.
void SqliteStore::Upgrade(const Log& log) {
    const std::int64_t version = Count("PRAGMA user_version");
    const bool hasScores = Count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'scores'") > 0;
    // False for a new file, which only gets its tables, triggers and version. A version 0 store
    // has its scores table rebuilt and then goes through the version 1 steps: the new column, and
    // bests filled from the raw scores. A later but still older version only has its existing
    // bests counted.
    const bool upgrade = version < kSchemaVersion && hasScores;
    // Takes the write lock at once, so a store busy elsewhere fails here, before any table is
    // touched.
    Execute("BEGIN IMMEDIATE");
    try {
        if (upgrade && version < 1) {
            // SQLite cannot drop a table's unique key: the table is made again with every row.
            Execute("DROP INDEX IF EXISTS scores_by_board; ALTER TABLE scores RENAME TO scores_version0;");
            Execute(kScoresTable);
            // Copying in rowid order keeps the order of posting in the new rowids, which
            // FillBestsFromScores later goes by.
            Execute("INSERT INTO scores (user_id, leaderboard, score, country, signature, posted)"
                    " SELECT user_id, leaderboard, score, country, signature, posted FROM scores_version0"
                    " ORDER BY rowid; DROP TABLE scores_version0;");
        }
        // The CREATE TABLE in kTables skips a users table that exists, so an older one gets its
        // column here.
        if (upgrade && version < 2) Execute("ALTER TABLE users ADD COLUMN guest_secret TEXT");
        Execute(kScoresTable);
        Execute(kTables);
        // The triggers must stand before the bests are filled below, or the new rows would go
        // uncounted.
        Execute(CountTriggers().c_str());
        if (upgrade && version < 2) {
            FillBestsFromScores();  // counted as they are made
            Execute("DROP TABLE IF EXISTS best");
        } else if (upgrade) {
            // These bests were made before the triggers existed and fired none of them, so they
            // are counted in one go. Doing this after FillBestsFromScores as well would repeat
            // what the triggers did.
            Execute(board_queries::kCountAllBests);
        }
        std::string setVersion = "PRAGMA user_version = ";
        setVersion += std::to_string(kSchemaVersion);
        Execute(setVersion.c_str());
        Execute("COMMIT");
    } catch (...) {
        // The result is ignored so that the first error is the one thrown on.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (upgrade && log) {
        std::string line = "the store is upgraded from schema version ";
        line += std::to_string(version);
        line += " to ";
        line += std::to_string(kSchemaVersion);
        line += version < 2 ? " (each player's best per board, week and month): " : " (the bests counted for ranks): ";
        line += std::to_string(Count("SELECT COUNT(*) FROM scores"));
        line += " scores kept";
        log(line);
    }
}

// Replays the raw scores through the same upsert a new post uses. Rowid order matters for ties: of
// two equal scores the one stored first sets the time reached.
void SqliteStore::FillBestsFromScores() {
    Statement scores(*this, "SELECT user_id, leaderboard, score, country, posted FROM scores ORDER BY rowid");
    Statement upsert(*this, kUpsertBest);
    while (scores.Step())
        AddBests(upsert, scores.Text(0), scores.Text(1), scores.Integer(2), scores.Text(3), scores.Integer(4));
}

// Needs a statement prepared from kUpsertBest with nothing bound, and leaves it so for the next
// call. For each period that holds the posting time, a score from "PT" goes into two rows, one
// under '' and one under "PT"; a score without a country goes into the '' row only. The posting
// time both picks the periods and is stored as the time reached.
void SqliteStore::AddBests(Statement& upsert, std::string_view userId, std::string_view leaderboard,
                           std::int64_t score, std::string_view country, std::int64_t posted) {
    const std::string_view countries[] = {"", country};
    for (const BoardPeriod& period : BoardPeriod::Of(posted)) {
        for (std::size_t i = 0; i < (country.empty() ? 1u : 2u); ++i) {
            upsert.Bind(leaderboard).Bind(period.span).Bind(period.start).Bind(countries[i]).Bind(userId).Bind(score);
            upsert.Bind(posted).Step();
            upsert.Reset();
        }
    }
}

SqliteStore::~SqliteStore() {
    // The checkpointer works on the same file, so it ends before the store's own connection
    // closes.
    checkpointer_.reset();
    Close();
}

// sqlite3_close refuses a connection that still has statements, so the kept ones go first. No
// Statement may be alive by now, since its destructor would use an entry of the cleared map. A
// second call does nothing, as the map is empty and closing a null connection has no effect.
void SqliteStore::Close() noexcept {
    for (auto& [sql, kept] : prepared_) sqlite3_finalize(kept.statement);
    prepared_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
}

// SQLite accepts this setting only before it is initialized, so it must be called before the first
// store is opened. Without the statistics, allocations need not update counters shared by all
// threads.
void SqliteStore::TuneProcess() { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); }

// Expects a file the other constructor has already made and upgraded: it does not create one,
// checks no version and starts no checkpointer.
SqliteStore::SqliteStore(const std::filesystem::path& file, Reader) : file_(file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Close();
        throw std::runtime_error("cannot open the store " + file.string() + " for reads");
    }
    sqlite3_busy_timeout(db_, 2000);
}

std::unique_ptr<BackendStore> SqliteStore::OpenReader() {
    // A second connection to an in-memory store would see an empty database of its own, so there
    // is no reader and the caller has to cope with null.
    if (InMemory()) return nullptr;
    return std::make_unique<SqliteStore>(file_, Reader{});
}

// A writing transaction takes the write lock here, so it waits or fails before any work is done
// rather than at its first change. A plain BEGIN takes no lock until the first statement.
void SqliteStore::Begin(bool write) { Statement(*this, write ? "BEGIN IMMEDIATE" : "BEGIN").Step(); }

void SqliteStore::Commit() { Statement(*this, "COMMIT").Step(); }

// Goes straight to SQLite because a Statement would throw on failure, for instance when no
// transaction is open.
void SqliteStore::Rollback() noexcept { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

// The name is shared with the two methods below, so each savepoint must be ended by exactly one of
// them.
void SqliteStore::BeginSavepoint() { Statement(*this, "SAVEPOINT request").Step(); }

void SqliteStore::ReleaseSavepoint() { Statement(*this, "RELEASE request").Step(); }

void SqliteStore::RollbackToSavepoint() {
    // ROLLBACK TO undoes the changes but leaves the savepoint open, hence the release after it.
    Statement(*this, "ROLLBACK TO request").Step();
    ReleaseSavepoint();
}

// May hold several statements, which run in order up to the first that fails. Those before it keep
// their effect unless a transaction surrounds them. The error text is SQLite's own allocation and
// is freed before the throw.
void SqliteStore::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = "sqlite: ";
        message += error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// ---- Players and sessions

void SqliteStore::SetFacebookId(std::string_view userId, std::string_view facebookId) {
    // Both columns are unique, so a row with either value would block the insert. With A linked to
    // 1 and B to 2, linking A to 2 removes both rows and leaves A with 2 and B with none.
    Statement release(*this, "DELETE FROM facebook_ids WHERE facebook_id = ? OR user_id = ?");
    release.Bind(facebookId).Bind(userId).Step();
    Statement link(*this, "INSERT INTO facebook_ids (user_id, facebook_id) VALUES (?, ?)");
    link.Bind(userId).Bind(facebookId).Step();
}

std::optional<std::string> SqliteStore::FacebookIdOf(std::string_view userId) {
    Statement find(*this, "SELECT facebook_id FROM facebook_ids WHERE user_id = ?");
    find.Bind(userId);
    if (find.Step()) return find.Text(0);
    return std::nullopt;
}

std::vector<BackendStore::LinkedPlayer> SqliteStore::UsersWithFacebookIds(const std::vector<std::string>& facebookIds) {
    // The players come in the order of the ids asked for. An id nobody is linked to is skipped,
    // and one given twice is returned twice.
    std::vector<LinkedPlayer> players;
    for (const std::string& facebookId : facebookIds) {
        Statement find(*this,
                       "SELECT users.id, users.name FROM facebook_ids JOIN users ON users.id = facebook_ids.user_id"
                       " WHERE facebook_ids.facebook_id = ?");
        find.Bind(facebookId);
        if (find.Step()) players.push_back({find.Text(0), find.Text(1), facebookId});
    }
    return players;
}

std::optional<std::string> SqliteStore::FindUserBySocialKey(std::string_view socialKey) {
    Statement find(*this, "SELECT id FROM users WHERE social_key = ?");
    find.Bind(socialKey);
    if (find.Step()) return find.Text(0);
    return std::nullopt;
}

void SqliteStore::CreateUser(std::string_view id, std::string_view name, std::string_view socialKey) {
    // An empty social key is stored as NULL, because the column is unique: it admits any number of
    // NULLs but only one empty text.
    Statement insert(*this, "INSERT INTO users (id, name, social_key) VALUES (?, ?, NULLIF(?, ''))");
    insert.Bind(id).Bind(name).Bind(socialKey).Step();
}

std::optional<std::string> SqliteStore::NameOf(std::string_view userId) {
    Statement find(*this, "SELECT name FROM users WHERE id = ?");
    find.Bind(userId);
    if (find.Step()) return find.Text(0);
    return std::nullopt;
}

void SqliteStore::SetGuestSecret(std::string_view userId, std::string_view secretDigest) {
    Statement update(*this, "UPDATE users SET guest_secret = ? WHERE id = ?");
    update.Bind(secretDigest).Bind(userId).Step();
}

std::optional<std::string> SqliteStore::GuestSecretOf(std::string_view userId) {
    // Without the NULL test a player with no secret would come back as one with an empty secret.
    Statement find(*this, "SELECT guest_secret FROM users WHERE id = ? AND guest_secret IS NOT NULL");
    find.Bind(userId);
    if (find.Step()) return find.Text(0);
    return std::nullopt;
}

// The sessions past the newest few go, with their score counters.
void SqliteStore::AddSession(std::string_view tokenDigest, std::string_view userId, std::int64_t expires) {
    Statement insert(*this, "INSERT INTO sessions (digest, user_id, expires) VALUES (?, ?, ?)");
    insert.Bind(tokenDigest).Bind(userId).Bind(expires).Step();
    // Picks a player's sessions beyond the first kSessionsPerUser, ordered by latest expiry and
    // then by latest insertion. If the limit were 2, expiries 10, 20 and 30 would lose the 10. The
    // numbered parameters let the user id be bound once though it is used twice.
    constexpr const char* kOlder =
        " (SELECT digest FROM sessions WHERE user_id = ?1 AND digest NOT IN (SELECT digest FROM sessions"
        " WHERE user_id = ?1 ORDER BY expires DESC, rowid DESC LIMIT ?2))";
    std::string sql = "DELETE FROM score_counters WHERE digest IN";
    sql += kOlder;
    // The counters go first, since the subquery finds them through the session rows that the next
    // statement deletes.
    Statement counters(*this, sql.c_str());
    counters.Bind(userId).Bind(std::int64_t{kSessionsPerUser}).Step();
    sql = "DELETE FROM sessions WHERE digest IN";
    sql += kOlder;
    Statement trim(*this, sql.c_str());
    trim.Bind(userId).Bind(std::int64_t{kSessionsPerUser}).Step();
}

std::optional<std::string> SqliteStore::UserOfSession(std::string_view tokenDigest, std::int64_t now) {
    // A session ends at the very second it expires, matching the <= in ForgetExpired. An unknown
    // digest and an expired one give the same answer.
    Statement find(*this, "SELECT user_id FROM sessions WHERE digest = ? AND expires > ?");
    find.Bind(tokenDigest).Bind(now);
    if (find.Step()) return find.Text(0);
    return std::nullopt;
}

std::int64_t SqliteStore::ForgetExpired(std::int64_t now) {
    // Counters before sessions, as in AddSession: once the sessions are gone nothing tells which
    // counters were theirs.
    Statement counters(*this,
                       "DELETE FROM score_counters WHERE digest IN (SELECT digest FROM sessions WHERE expires <= ?)");
    counters.Bind(now).Step();
    Statement sessions(*this, "DELETE FROM sessions WHERE expires <= ?");
    sessions.Bind(now).Step();
    // Read at once, because the next DELETE would overwrite it; the result counts sessions only.
    const std::int64_t forgotten = sqlite3_changes(db_);
    Statement sent(*this, "DELETE FROM sent_messages WHERE sent < ?");
    sent.Bind(now - kSentMessagesKept).Step();
    return forgotten;
}

// ---- Scores

BackendStore::ScoreCounter SqliteStore::ScoreCounterOf(std::string_view tokenDigest) {
    Statement find(*this, "SELECT seq, signature FROM score_counters WHERE digest = ?");
    find.Bind(tokenDigest);
    if (find.Step()) return {find.Integer(0), find.Text(1)};
    // A session that has posted nothing yet has no row and gets a default counter.
    return {};
}

void SqliteStore::SetScoreCounter(std::string_view tokenDigest, const ScoreCounter& counter) {
    Statement upsert(*this,
                     "INSERT INTO score_counters (digest, seq, signature) VALUES (?, ?, ?) ON CONFLICT (digest)"
                     " DO UPDATE SET seq = excluded.seq, signature = excluded.signature");
    upsert.Bind(tokenDigest).Bind(counter.seq).Bind(counter.signature).Step();
}

void SqliteStore::HoldScore(std::string_view userId, std::string_view leaderboard, std::int64_t score,
                             std::string_view country, std::int64_t now) {
    // Goes into held_scores alone, without AddBests, so the score reaches no board and changes no
    // rank.
    Statement insert(*this, "INSERT INTO held_scores (user_id, leaderboard, score, country, posted) VALUES (?, ?, ?, ?, ?)");
    insert.Bind(userId).Bind(leaderboard).Bind(score).Bind(country).Bind(now).Step();
}

void SqliteStore::AddScore(std::string_view userId, std::string_view leaderboard, std::int64_t score,
                           std::string_view country, std::string_view signature, std::int64_t now) {
    // Every post is kept as a row of its own, even one that is no new best; only the bests depend
    // on its value. The two writes belong in one transaction, or a failure between them leaves a
    // score that no board shows.
    Statement insert(*this,
                     "INSERT INTO scores (user_id, leaderboard, score, country, signature, posted)"
                     " VALUES (?, ?, ?, ?, ?, ?)");
    insert.Bind(userId).Bind(leaderboard).Bind(score).Bind(country).Bind(signature).Bind(now).Step();
    Statement upsert(*this, kUpsertBest);
    AddBests(upsert, userId, leaderboard, score, country, now);
}

std::vector<BackendStore::ScoreRow> SqliteStore::RankedScores(std::string_view leaderboard, const BoardPeriod& period,
                                                              std::string_view country, std::int64_t firstRank,
                                                              std::int64_t lastRank) {
    std::vector<ScoreRow> rows;
    // Also keeps the row limit positive: ranks 5 to 3 would give a limit of -1, which SQLite takes
    // as no limit at all.
    if (lastRank < firstRank || lastRank < 1) return rows;
    firstRank = std::max<std::int64_t>(firstRank, 1);
    Statement select(*this, board_queries::kRows);
    select.Bind(leaderboard).Bind(period.span).Bind(period.start).Bind(country);
    // Ranks 11 to 20 become a limit of 10 and an offset of 10; ranks 0 to 10 are first raised to 1
    // to 10, with an offset of 0.
    select.Bind(lastRank - firstRank + 1).Bind(firstRank - 1);
    // Ranks are counted off row by row, so equal scores get different ranks in the order the query
    // returns them.
    for (std::int64_t rank = firstRank; select.Step(); ++rank)
        rows.push_back({select.Text(0), select.Text(1), "", select.Integer(2), rank});
    return rows;
}

std::vector<BackendStore::ScoreRow> SqliteStore::RowsAround(std::string_view userId, std::string_view leaderboard,
                                                            const BoardPeriod& period, std::string_view country,
                                                            std::int64_t spread) {
    Statement own(*this, board_queries::kOwnRow);
    own.Bind(leaderboard).Bind(period.span).Bind(period.start).Bind(country).Bind(userId);
    // A player with no best on this board, period and country gets an empty list, without any
    // neighbours.
    if (!own.Step()) return {};
    const ScoreRow mine{std::string(userId), own.Text(3), "", own.Integer(1), own.Integer(0)};
    const std::int64_t reached = own.Integer(2);
    std::vector<ScoreRow> rows;
    const auto read = [&](const char* sql, std::int64_t step) {
        // With no spread only the player's own row is returned; a negative one would otherwise act
        // as no limit.
        if (spread <= 0) return;
        Statement select(*this, sql);
        select.Bind(leaderboard).Bind(period.span).Bind(period.start).Bind(country);
        select.Bind(mine.score).Bind(reached).Bind(userId).Bind(spread);
        for (std::int64_t rank = mine.rank + step; select.Step(); rank += step)
            rows.push_back({select.Text(0), select.Text(1), "", select.Integer(2), rank});
    };
    // Rows above are read from the nearest outwards and then turned round. For a player at rank 5
    // with a spread of 2 the query gives 4 and 3, which become 3 and 4, then 5 is added, then 6
    // and 7 from below. Near the top or the bottom that side is simply shorter.
    read(board_queries::kRowsAbove, -1);
    std::reverse(rows.begin(), rows.end());
    rows.push_back(mine);
    read(board_queries::kRowsBelow, 1);
    return rows;
}

// ---- Stored values

int SqliteStore::FieldCount(std::string_view userId) {
    Statement count(*this, "SELECT COUNT(*) FROM fields WHERE user_id = ?");
    count.Bind(userId).Step();
    return static_cast<int>(count.Integer(0));
}

bool SqliteStore::HasField(std::string_view userId, std::string_view name) {
    Statement find(*this, "SELECT 1 FROM fields WHERE user_id = ? AND name = ?");
    find.Bind(userId).Bind(name);
    return find.Step();
}

void SqliteStore::StoreField(std::string_view userId, std::string_view name, std::string_view valueJson,
                              bool isPublic) {
    // Storing a name again replaces its public flag along with its value, so the caller must pass
    // the flag every time.
    Statement upsert(*this,
                     "INSERT INTO fields (user_id, name, value, public) VALUES (?, ?, ?, ?)"
                     " ON CONFLICT (user_id, name) DO UPDATE SET value = excluded.value, public = excluded.public");
    upsert.Bind(userId).Bind(name).Bind(valueJson).Bind(std::int64_t{isPublic ? 1 : 0}).Step();
}

std::vector<BackendStore::Field> SqliteStore::Fields(std::string_view userId, const std::vector<std::string>& names,
                                                      bool publicOnly) {
    // The first test on the flag lets one statement serve both cases: 0 passes every field, 1 only
    // the public ones.
    Statement select(*this,
                     "SELECT name, value FROM fields WHERE user_id = ? AND (? = 0 OR public = 1) ORDER BY name");
    select.Bind(userId).Bind(std::int64_t{publicOnly ? 1 : 0});
    std::vector<Field> fields;
    while (select.Step()) {
        std::string name = select.Text(0);
        // An empty list of names asks for all fields. Names the player lacks are left out without
        // notice, and the result is sorted by name, not in the order asked for.
        if (!names.empty() && std::find(names.begin(), names.end(), name) == names.end()) continue;
        fields.push_back({std::string(userId), std::move(name), select.Text(1)});
    }
    return fields;
}

// ---- Mailboxes

int SqliteStore::MessageCount(std::string_view recipientId) {
    Statement count(*this, "SELECT COUNT(*) FROM messages WHERE recipient_id = ?");
    count.Bind(recipientId).Step();
    return static_cast<int>(count.Integer(0));
}

void SqliteStore::AddMessage(const Message& message, std::string_view recipientId) {
    // The seq is one above the highest in the whole table, so messages with the same send time
    // still keep their order. With 7 and 8 stored and 8 deleted, the next is 8 again, which is
    // still above all that remain.
    Statement insert(*this,
                     "INSERT INTO messages (id, recipient_id, sender_id, sender_name, send_time, content_type, payload,"
                     " seq) VALUES (?, ?, ?, ?, ?, ?, ?, (SELECT COALESCE(MAX(seq), 0) + 1 FROM messages))");
    insert.Bind(message.messageId)
        .Bind(recipientId)
        .Bind(message.senderId)
        .Bind(message.senderName)
        .Bind(message.sendTime)
        .Bind(message.contentType)
        .Bind(message.payload)
        .Step();
    // Sends are noted apart from the mailbox, so a recipient who deletes a message does not lower
    // the sender's count. The sender's old notes are dropped on the way, measured from this
    // message's send time.
    Statement forget(*this, "DELETE FROM sent_messages WHERE sender_id = ? AND sent < ?");
    forget.Bind(message.senderId).Bind(message.sendTime - kSentMessagesKept).Step();
    Statement count(*this, "INSERT INTO sent_messages (sender_id, sent) VALUES (?, ?)");
    count.Bind(message.senderId).Bind(message.sendTime).Step();
}

int SqliteStore::MessagesSentSince(std::string_view senderId, std::int64_t since) {
    // Right only for times within kSentMessagesKept, as older sends are forgotten. A send exactly
    // at the given time is not counted.
    Statement count(*this, "SELECT COUNT(*) FROM sent_messages WHERE sender_id = ? AND sent > ?");
    count.Bind(senderId).Bind(since).Step();
    return static_cast<int>(count.Integer(0));
}

namespace {

// Messages and FindMessage read these columns by position and fill Message in the same order, so a
// change here has to be made in both.
constexpr const char* kMessageColumns = "SELECT id, sender_id, sender_name, send_time, content_type, payload FROM messages";

}  // namespace

std::vector<BackendStore::Message> SqliteStore::Messages(std::string_view recipientId) {
    std::string sql = kMessageColumns;
    sql += " WHERE recipient_id = ? ORDER BY seq";
    Statement select(*this, sql.c_str());
    select.Bind(recipientId);
    std::vector<Message> messages;
    while (select.Step())
        messages.push_back({select.Text(0), select.Text(1), select.Text(2), select.Integer(3), select.Text(4),
                            select.Text(5)});
    return messages;
}

std::optional<BackendStore::Message> SqliteStore::FindMessage(std::string_view recipientId,
                                                               std::string_view messageId) {
    std::string sql = kMessageColumns;
    // The recipient is part of the match, so the id of a message in another player's mailbox finds
    // nothing.
    sql += " WHERE recipient_id = ? AND id = ?";
    Statement select(*this, sql.c_str());
    select.Bind(recipientId).Bind(messageId);
    if (!select.Step()) return std::nullopt;
    return Message{select.Text(0), select.Text(1), select.Text(2), select.Integer(3), select.Text(4), select.Text(5)};
}

void SqliteStore::DeleteMessage(std::string_view recipientId, std::string_view messageId) {
    // Matched the same way as in FindMessage; when no row fits, nothing is deleted and no error is
    // raised.
    Statement remove(*this, "DELETE FROM messages WHERE recipient_id = ? AND id = ?");
    remove.Bind(recipientId).Bind(messageId).Step();
}
