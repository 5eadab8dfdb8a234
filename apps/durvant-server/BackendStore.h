#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BoardPeriod.h"

// The server's storage: players, their session tokens (kept as digests only), scores, each
// player's best per board and period, stored values and mailboxes. Every value from a request
// reaches SQL as a bound parameter. One object is one connection and is not thread-safe; the
// server serialises the calls of each and reads through connections of their own.
class BackendStore {
public:
    struct ScoreRow {
        std::string userId;
        std::string name;
        std::string country;
        std::int64_t score = 0;
        std::int64_t rank = 0;
    };
    struct Field {
        std::string userId;
        std::string name;
        std::string valueJson;  // the stored value as compact JSON
    };
    struct Message {
        std::string messageId;
        std::string senderId;
        std::string senderName;
        std::int64_t sendTime = 0;
        std::string contentType;
        std::string payload;
    };
    struct LinkedPlayer {
        std::string userId;
        std::string name;
        std::string facebookId;
    };
    // The last score a session posted: its counter and signature.
    struct ScoreCounter {
        std::int64_t seq = 0;
        std::string signature;
    };

    using Log = std::function<void(const std::string& line)>;

    // "postgresql://..." or "postgres://..." (or libpq's "key=value" words starting with
    // "dbname=" or "host=") opens a PostgreSQL database; anything else is a SQLite file, or
    // ":memory:".
    static std::unique_ptr<BackendStore> Open(const std::string& location, const Log& log = {});
    static bool IsPostgresLocation(std::string_view location);

    virtual ~BackendStore() = default;
    BackendStore() = default;
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    // Another connection to the same data, for reads beside the writer; none when the data
    // cannot be shared (a SQLite store in memory).
    virtual std::unique_ptr<BackendStore> OpenReader() = 0;

    // Players. A social key identifies the player of a social-network login; guests have none.
    virtual std::optional<std::string> FindUserBySocialKey(std::string_view socialKey) = 0;
    virtual void CreateUser(std::string_view id, std::string_view name, std::string_view socialKey) = 0;
    virtual std::optional<std::string> NameOf(std::string_view userId) = 0;
    // A guest's credential to log in again, kept as a digest.
    virtual void SetGuestSecret(std::string_view userId, std::string_view secretDigest) = 0;
    virtual std::optional<std::string> GuestSecretOf(std::string_view userId) = 0;

    // Social-network ids: a player is linked to at most one, an id to at most one player.
    virtual void SetFacebookId(std::string_view userId, std::string_view facebookId) = 0;
    virtual std::optional<std::string> FacebookIdOf(std::string_view userId) = 0;
    virtual std::vector<LinkedPlayer> UsersWithFacebookIds(const std::vector<std::string>& facebookIds) = 0;

    // Sessions, by the digest of their token; a player keeps only the newest few.
    virtual void AddSession(std::string_view tokenDigest, std::string_view userId, std::int64_t expires) = 0;
    virtual std::optional<std::string> UserOfSession(std::string_view tokenDigest, std::int64_t now) = 0;
    // Drops the sessions expired by `now` with their score counters, and the counts of messages
    // sent more than a day ago; how many sessions went.
    virtual std::int64_t ForgetExpired(std::int64_t now) = 0;

    virtual ScoreCounter ScoreCounterOf(std::string_view tokenDigest) = 0;
    virtual void SetScoreCounter(std::string_view tokenDigest, const ScoreCounter& counter) = 0;
    // A score kept apart from the boards, for someone to look at.
    virtual void HoldScore(std::string_view userId, std::string_view leaderboard, std::int64_t score,
                           std::string_view country, std::int64_t now) = 0;

    // Scores: every posted score is kept, and counts for the player's best of each period it
    // falls in, in its country and in all.
    virtual void AddScore(std::string_view userId, std::string_view leaderboard, std::int64_t score,
                          std::string_view country, std::string_view signature, std::int64_t now) = 0;
    // Each player's best of the period, ranked from 1; an empty country takes every country.
    virtual std::vector<ScoreRow> RankedScores(std::string_view leaderboard, const BoardPeriod& period,
                                               std::string_view country, std::int64_t firstRank,
                                               std::int64_t lastRank) = 0;
    // The player's row with up to `spread` rows either side; none when it has no score there.
    virtual std::vector<ScoreRow> RowsAround(std::string_view userId, std::string_view leaderboard,
                                             const BoardPeriod& period, std::string_view country,
                                             std::int64_t spread) = 0;

    // Stored values.
    virtual int FieldCount(std::string_view userId) = 0;
    virtual bool HasField(std::string_view userId, std::string_view name) = 0;
    virtual void StoreField(std::string_view userId, std::string_view name, std::string_view valueJson,
                            bool isPublic) = 0;
    // All of the player's values, or only the public ones; an empty list of names takes every name.
    virtual std::vector<Field> Fields(std::string_view userId, const std::vector<std::string>& names,
                                      bool publicOnly) = 0;

    // Mailboxes. Each message sent is counted for its sender (a day's worth is kept).
    virtual int MessageCount(std::string_view recipientId) = 0;
    virtual void AddMessage(const Message& message, std::string_view recipientId) = 0;
    virtual int MessagesSentSince(std::string_view senderId, std::int64_t since) = 0;  // after `since`
    virtual std::vector<Message> Messages(std::string_view recipientId) = 0;
    virtual std::optional<Message> FindMessage(std::string_view recipientId, std::string_view messageId) = 0;
    virtual void DeleteMessage(std::string_view recipientId, std::string_view messageId) = 0;

    // Everything between its start and Commit as one; rolled back when it ends uncommitted.
    class Transaction {
    public:
        // write: takes the store's write lock at once (waiting for it; across every process of
        // a shared database), else a read's snapshot.
        Transaction(BackendStore& store, bool write) : store_(store) { store_.Begin(write); }
        ~Transaction() {
            if (open_) store_.Rollback();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit() {
            store_.Commit();
            open_ = false;
        }

    private:
        BackendStore& store_;
        bool open_ = true;
    };

    // A part of a write transaction that can be undone alone: rolled back when it ends
    // unreleased. Undo throws when the store lost the transaction around it.
    class Savepoint {
    public:
        explicit Savepoint(BackendStore& store) : store_(store) { store_.BeginSavepoint(); }
        ~Savepoint() {
            if (open_) store_.RollbackToSavepoint(std::nothrow);
        }
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        void Release() {
            open_ = false;
            store_.ReleaseSavepoint();
        }
        void Undo() {
            open_ = false;
            store_.RollbackToSavepoint();
        }

    private:
        BackendStore& store_;
        bool open_ = true;
    };

    static constexpr int kSessionsPerUser = 8;
    static constexpr std::int64_t kSentMessagesKept = 24 * 3600;
    // Version 1: a score may be posted again. Version 2: each player's best per board, period
    // and country; a guest's credential. Version 3: the bests counted by score, for ranks.
    static constexpr int kSchemaVersion = 3;

protected:
    virtual void Begin(bool write) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;
    virtual void BeginSavepoint() = 0;
    virtual void ReleaseSavepoint() = 0;
    virtual void RollbackToSavepoint() = 0;  // and releases it
    void RollbackToSavepoint(std::nothrow_t) noexcept;
};
