#include "SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include "BoardQueries.h"

// One prepared statement with its values bound in order.
class SqliteStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) Fail("prepare");
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(std::string_view text) {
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
        if (result != SQLITE_DONE) Fail("step");
        return false;
    }
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(statement_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement_, column)) : "";
    }
    std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }
    // Ready to be bound and stepped again.
    void Reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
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

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int bound_ = 0;
};

namespace {

constexpr const char* kScoresTable =
    "CREATE TABLE IF NOT EXISTS scores (user_id TEXT NOT NULL REFERENCES users(id), leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL, country TEXT NOT NULL, signature TEXT NOT NULL, posted INTEGER NOT NULL);";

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
    " facebook_id TEXT NOT NULL UNIQUE);";

constexpr const char* kUpsertBest =
    "INSERT INTO bests (leaderboard, span, start, country, user_id, score, reached) VALUES (?, ?, ?, ?, ?, ?, ?)"
    " ON CONFLICT (leaderboard, span, start, country, user_id) DO UPDATE SET score = excluded.score,"
    " reached = excluded.reached WHERE excluded.score > bests.score";

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file, const Log& log) : file_(file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        std::string message = "cannot open the store ";
        message += file.string();
        sqlite3_close(db_);
        throw std::runtime_error(message);
    }
    try {
        sqlite3_busy_timeout(db_, 2000);
        // Nothing changes the file before it is known to be usable: the write-ahead log comes
        // after the version check and the upgrade.
        CheckVersion();
        Upgrade(log);
        Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    } catch (const std::exception& error) {
        sqlite3_close(db_);
        std::string message = "cannot use the store ";
        message += file.string();
        message += " (";
        message += error.what();
        message += "); it is left as it is";
        throw std::runtime_error(message);
    }
}

std::int64_t SqliteStore::Count(const char* sql) {
    Statement count(db_, sql);
    count.Step();
    return count.Integer(0);
}

// Creates the tables of a new file, or brings an older file's to this version, in one
// transaction: a failure leaves the file as it was.
void SqliteStore::CheckVersion() {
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
    const bool upgrade = version < kSchemaVersion && hasScores;
    Execute("BEGIN IMMEDIATE");
    try {
        if (upgrade && version < 1) {
            // SQLite cannot drop a table's unique key: the table is made again with every row.
            Execute("DROP INDEX IF EXISTS scores_by_board; ALTER TABLE scores RENAME TO scores_version0;");
            Execute(kScoresTable);
            Execute("INSERT INTO scores (user_id, leaderboard, score, country, signature, posted)"
                    " SELECT user_id, leaderboard, score, country, signature, posted FROM scores_version0"
                    " ORDER BY rowid; DROP TABLE scores_version0;");
        }
        if (upgrade) Execute("ALTER TABLE users ADD COLUMN guest_secret TEXT");
        Execute(kScoresTable);
        Execute(kTables);
        if (upgrade) {
            FillBestsFromScores();
            Execute("DROP TABLE IF EXISTS best");
        }
        std::string setVersion = "PRAGMA user_version = ";
        setVersion += std::to_string(kSchemaVersion);
        Execute(setVersion.c_str());
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (upgrade && log) {
        std::string line = "the store is upgraded from schema version ";
        line += std::to_string(version);
        line += " to ";
        line += std::to_string(kSchemaVersion);
        line += " (each player's best per board, week and month): ";
        line += std::to_string(Count("SELECT COUNT(*) FROM scores"));
        line += " scores kept";
        log(line);
    }
}

void SqliteStore::FillBestsFromScores() {
    Statement scores(db_, "SELECT user_id, leaderboard, score, country, posted FROM scores ORDER BY rowid");
    Statement upsert(db_, kUpsertBest);
    while (scores.Step())
        AddBests(upsert, scores.Text(0), scores.Text(1), scores.Integer(2), scores.Text(3), scores.Integer(4));
}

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

SqliteStore::~SqliteStore() { sqlite3_close(db_); }

std::unique_ptr<BackendStore> SqliteStore::OpenReader() {
    if (InMemory()) return nullptr;
    return std::make_unique<SqliteStore>(file_);
}

void SqliteStore::Begin(bool write) { Execute(write ? "BEGIN IMMEDIATE" : "BEGIN"); }

void SqliteStore::Commit() { Execute("COMMIT"); }

void SqliteStore::Rollback() noexcept { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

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
    Statement release(db_, "DELETE FROM facebook_ids WHERE facebook_id = ? OR user_id = ?");
    release.Bind(facebookId).Bind(userId).Step();
    Statement link(db_, "INSERT INTO facebook_ids (user_id, facebook_id) VALUES (?, ?)");
    link.Bind(userId).Bind(facebookId).Step();
}

std::optional<std::string> SqliteStore::FacebookIdOf(std::string_view userId) {
    Statement find(db_, "SELECT facebook_id FROM facebook_ids WHERE user_id = ?");
    find.Bind(userId);
    if (find.Step()) return find.Text(0);
    return std::nullopt;
}

std::vector<BackendStore::LinkedPlayer> SqliteStore::UsersWithFacebookIds(const std::vector<std::string>& facebookIds) {
    std::vector<LinkedPlayer> players;
    for (const std::string& facebookId : facebookIds) {
        Statement find(db_,
                       "SELECT users.id, users.name FROM facebook_ids JOIN users ON users.id = facebook_ids.user_id"
                       " WHERE facebook_ids.facebook_id = ?");
        find.Bind(facebookId);
        if (find.Step()) players.push_back({find.Text(0), find.Text(1), facebookId});
    }
    return players;
}

std::optional<std::string> SqliteStore::FindUserBySocialKey(std::string_view socialKey) {
    Statement find(db_, "SELECT id FROM users WHERE social_key = ?");
    find.Bind(socialKey);
    if (find.Step()) return find.Text(0);
    return std::nullopt;
}

void SqliteStore::CreateUser(std::string_view id, std::string_view name, std::string_view socialKey) {
    Statement insert(db_, "INSERT INTO users (id, name, social_key) VALUES (?, ?, NULLIF(?, ''))");
    insert.Bind(id).Bind(name).Bind(socialKey).Step();
}

std::optional<std::string> SqliteStore::NameOf(std::string_view userId) {
    Statement find(db_, "SELECT name FROM users WHERE id = ?");
    find.Bind(userId);
    if (find.Step()) return find.Text(0);
    return std::nullopt;
}

void SqliteStore::SetGuestSecret(std::string_view userId, std::string_view secretDigest) {
    Statement update(db_, "UPDATE users SET guest_secret = ? WHERE id = ?");
    update.Bind(secretDigest).Bind(userId).Step();
}

std::optional<std::string> SqliteStore::GuestSecretOf(std::string_view userId) {
    Statement find(db_, "SELECT guest_secret FROM users WHERE id = ? AND guest_secret IS NOT NULL");
    find.Bind(userId);
    if (find.Step()) return find.Text(0);
    return std::nullopt;
}

// The sessions past the newest few go, with their score counters.
void SqliteStore::AddSession(std::string_view tokenDigest, std::string_view userId, std::int64_t expires) {
    Statement insert(db_, "INSERT INTO sessions (digest, user_id, expires) VALUES (?, ?, ?)");
    insert.Bind(tokenDigest).Bind(userId).Bind(expires).Step();
    constexpr const char* kOlder =
        " (SELECT digest FROM sessions WHERE user_id = ?1 AND digest NOT IN (SELECT digest FROM sessions"
        " WHERE user_id = ?1 ORDER BY expires DESC, rowid DESC LIMIT ?2))";
    std::string sql = "DELETE FROM score_counters WHERE digest IN";
    sql += kOlder;
    Statement counters(db_, sql.c_str());
    counters.Bind(userId).Bind(std::int64_t{kSessionsPerUser}).Step();
    sql = "DELETE FROM sessions WHERE digest IN";
    sql += kOlder;
    Statement trim(db_, sql.c_str());
    trim.Bind(userId).Bind(std::int64_t{kSessionsPerUser}).Step();
}

std::optional<std::string> SqliteStore::UserOfSession(std::string_view tokenDigest, std::int64_t now) {
    Statement find(db_, "SELECT user_id FROM sessions WHERE digest = ? AND expires > ?");
    find.Bind(tokenDigest).Bind(now);
    if (find.Step()) return find.Text(0);
    return std::nullopt;
}

std::int64_t SqliteStore::ForgetExpired(std::int64_t now) {
    Statement counters(db_,
                       "DELETE FROM score_counters WHERE digest IN (SELECT digest FROM sessions WHERE expires <= ?)");
    counters.Bind(now).Step();
    Statement sessions(db_, "DELETE FROM sessions WHERE expires <= ?");
    sessions.Bind(now).Step();
    const std::int64_t forgotten = sqlite3_changes(db_);
    Statement sent(db_, "DELETE FROM sent_messages WHERE sent < ?");
    sent.Bind(now - kSentMessagesKept).Step();
    return forgotten;
}

// ---- Scores

BackendStore::ScoreCounter SqliteStore::ScoreCounterOf(std::string_view tokenDigest) {
    Statement find(db_, "SELECT seq, signature FROM score_counters WHERE digest = ?");
    find.Bind(tokenDigest);
    if (find.Step()) return {find.Integer(0), find.Text(1)};
    return {};
}

void SqliteStore::SetScoreCounter(std::string_view tokenDigest, const ScoreCounter& counter) {
    Statement upsert(db_,
                     "INSERT INTO score_counters (digest, seq, signature) VALUES (?, ?, ?) ON CONFLICT (digest)"
                     " DO UPDATE SET seq = excluded.seq, signature = excluded.signature");
    upsert.Bind(tokenDigest).Bind(counter.seq).Bind(counter.signature).Step();
}

void SqliteStore::HoldScore(std::string_view userId, std::string_view leaderboard, std::int64_t score,
                             std::string_view country, std::int64_t now) {
    Statement insert(db_, "INSERT INTO held_scores (user_id, leaderboard, score, country, posted) VALUES (?, ?, ?, ?, ?)");
    insert.Bind(userId).Bind(leaderboard).Bind(score).Bind(country).Bind(now).Step();
}

void SqliteStore::AddScore(std::string_view userId, std::string_view leaderboard, std::int64_t score,
                           std::string_view country, std::string_view signature, std::int64_t now) {
    Statement insert(db_,
                     "INSERT INTO scores (user_id, leaderboard, score, country, signature, posted)"
                     " VALUES (?, ?, ?, ?, ?, ?)");
    insert.Bind(userId).Bind(leaderboard).Bind(score).Bind(country).Bind(signature).Bind(now).Step();
    Statement upsert(db_, kUpsertBest);
    AddBests(upsert, userId, leaderboard, score, country, now);
}

std::vector<BackendStore::ScoreRow> SqliteStore::RankedScores(std::string_view leaderboard, const BoardPeriod& period,
                                                              std::string_view country, std::int64_t firstRank,
                                                              std::int64_t lastRank) {
    std::vector<ScoreRow> rows;
    if (lastRank < firstRank || lastRank < 1) return rows;
    firstRank = std::max<std::int64_t>(firstRank, 1);
    Statement select(db_, board_queries::kRows);
    select.Bind(leaderboard).Bind(period.span).Bind(period.start).Bind(country);
    select.Bind(lastRank - firstRank + 1).Bind(firstRank - 1);
    for (std::int64_t rank = firstRank; select.Step(); ++rank)
        rows.push_back({select.Text(0), select.Text(1), "", select.Integer(2), rank});
    return rows;
}

std::optional<std::int64_t> SqliteStore::RankOf(std::string_view userId, std::string_view leaderboard,
                                                const BoardPeriod& period, std::string_view country) {
    Statement select(db_, board_queries::kRankOf);
    select.Bind(leaderboard).Bind(period.span).Bind(period.start).Bind(country).Bind(userId);
    if (select.Step()) return select.Integer(0);
    return std::nullopt;
}

// ---- Stored values

int SqliteStore::FieldCount(std::string_view userId) {
    Statement count(db_, "SELECT COUNT(*) FROM fields WHERE user_id = ?");
    count.Bind(userId).Step();
    return static_cast<int>(count.Integer(0));
}

bool SqliteStore::HasField(std::string_view userId, std::string_view name) {
    Statement find(db_, "SELECT 1 FROM fields WHERE user_id = ? AND name = ?");
    find.Bind(userId).Bind(name);
    return find.Step();
}

void SqliteStore::StoreField(std::string_view userId, std::string_view name, std::string_view valueJson,
                              bool isPublic) {
    Statement upsert(db_,
                     "INSERT INTO fields (user_id, name, value, public) VALUES (?, ?, ?, ?)"
                     " ON CONFLICT (user_id, name) DO UPDATE SET value = excluded.value, public = excluded.public");
    upsert.Bind(userId).Bind(name).Bind(valueJson).Bind(std::int64_t{isPublic ? 1 : 0}).Step();
}

std::vector<BackendStore::Field> SqliteStore::Fields(std::string_view userId, const std::vector<std::string>& names,
                                                      bool publicOnly) {
    Statement select(db_,
                     "SELECT name, value FROM fields WHERE user_id = ? AND (? = 0 OR public = 1) ORDER BY name");
    select.Bind(userId).Bind(std::int64_t{publicOnly ? 1 : 0});
    std::vector<Field> fields;
    while (select.Step()) {
        std::string name = select.Text(0);
        if (!names.empty() && std::find(names.begin(), names.end(), name) == names.end()) continue;
        fields.push_back({std::string(userId), std::move(name), select.Text(1)});
    }
    return fields;
}

// ---- Mailboxes

int SqliteStore::MessageCount(std::string_view recipientId) {
    Statement count(db_, "SELECT COUNT(*) FROM messages WHERE recipient_id = ?");
    count.Bind(recipientId).Step();
    return static_cast<int>(count.Integer(0));
}

void SqliteStore::AddMessage(const Message& message, std::string_view recipientId) {
    Statement insert(db_,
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
    Statement forget(db_, "DELETE FROM sent_messages WHERE sender_id = ? AND sent < ?");
    forget.Bind(message.senderId).Bind(message.sendTime - kSentMessagesKept).Step();
    Statement count(db_, "INSERT INTO sent_messages (sender_id, sent) VALUES (?, ?)");
    count.Bind(message.senderId).Bind(message.sendTime).Step();
}

int SqliteStore::MessagesSentSince(std::string_view senderId, std::int64_t since) {
    Statement count(db_, "SELECT COUNT(*) FROM sent_messages WHERE sender_id = ? AND sent > ?");
    count.Bind(senderId).Bind(since).Step();
    return static_cast<int>(count.Integer(0));
}

namespace {

constexpr const char* kMessageColumns = "SELECT id, sender_id, sender_name, send_time, content_type, payload FROM messages";

}  // namespace

std::vector<BackendStore::Message> SqliteStore::Messages(std::string_view recipientId) {
    std::string sql = kMessageColumns;
    sql += " WHERE recipient_id = ? ORDER BY seq";
    Statement select(db_, sql.c_str());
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
    sql += " WHERE recipient_id = ? AND id = ?";
    Statement select(db_, sql.c_str());
    select.Bind(recipientId).Bind(messageId);
    if (!select.Step()) return std::nullopt;
    return Message{select.Text(0), select.Text(1), select.Text(2), select.Integer(3), select.Text(4), select.Text(5)};
}

void SqliteStore::DeleteMessage(std::string_view recipientId, std::string_view messageId) {
    Statement remove(db_, "DELETE FROM messages WHERE recipient_id = ? AND id = ?");
    remove.Bind(recipientId).Bind(messageId).Step();
}
