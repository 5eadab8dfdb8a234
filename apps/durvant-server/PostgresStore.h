#pragma once

#include <string>
#include <unordered_map>

#include "BackendStore.h"

struct pg_conn;
struct pg_result;

// The store in a PostgreSQL database, which several server processes share: sessions, limits
// and score counters live in the database, and every write transaction holds one lock of the
// database, so the processes take turns as the threads of one process do.
class PostgresStore final : public BackendStore {
public:
    // connection: libpq's connection text ("postgresql://..." or "host=... dbname=..."). The
    // tables are made when missing; a database of a newer schema throws and is left as it is.
    explicit PostgresStore(std::string connection, const Log& log = {});
    ~PostgresStore() override;

    std::unique_ptr<BackendStore> OpenReader() override;

    std::optional<std::string> FindUserBySocialKey(std::string_view socialKey) override;
    void CreateUser(std::string_view id, std::string_view name, std::string_view socialKey) override;
    std::optional<std::string> NameOf(std::string_view userId) override;
    void SetGuestSecret(std::string_view userId, std::string_view secretDigest) override;
    std::optional<std::string> GuestSecretOf(std::string_view userId) override;

    void SetFacebookId(std::string_view userId, std::string_view facebookId) override;
    std::optional<std::string> FacebookIdOf(std::string_view userId) override;
    std::vector<LinkedPlayer> UsersWithFacebookIds(const std::vector<std::string>& facebookIds) override;

    void AddSession(std::string_view tokenDigest, std::string_view userId, std::int64_t expires) override;
    std::optional<std::string> UserOfSession(std::string_view tokenDigest, std::int64_t now) override;
    std::int64_t ForgetExpired(std::int64_t now) override;

    ScoreCounter ScoreCounterOf(std::string_view tokenDigest) override;
    void SetScoreCounter(std::string_view tokenDigest, const ScoreCounter& counter) override;
    void HoldScore(std::string_view userId, std::string_view leaderboard, std::int64_t score, std::string_view country,
                   std::int64_t now) override;

    void AddScore(std::string_view userId, std::string_view leaderboard, std::int64_t score, std::string_view country,
                  std::string_view signature, std::int64_t now) override;
    std::vector<ScoreRow> RankedScores(std::string_view leaderboard, const BoardPeriod& period, std::string_view country,
                                       std::int64_t firstRank, std::int64_t lastRank) override;
    std::vector<ScoreRow> RowsAround(std::string_view userId, std::string_view leaderboard, const BoardPeriod& period,
                                     std::string_view country, std::int64_t spread) override;

    int FieldCount(std::string_view userId) override;
    bool HasField(std::string_view userId, std::string_view name) override;
    void StoreField(std::string_view userId, std::string_view name, std::string_view valueJson, bool isPublic) override;
    std::vector<Field> Fields(std::string_view userId, const std::vector<std::string>& names, bool publicOnly) override;

    int MessageCount(std::string_view recipientId) override;
    void AddMessage(const Message& message, std::string_view recipientId) override;
    int MessagesSentSince(std::string_view senderId, std::int64_t since) override;
    std::vector<Message> Messages(std::string_view recipientId) override;
    std::optional<Message> FindMessage(std::string_view recipientId, std::string_view messageId) override;
    void DeleteMessage(std::string_view recipientId, std::string_view messageId) override;

protected:
    void Begin(bool write) override;
    void Commit() override;
    void Rollback() noexcept override;
    void BeginSavepoint() override;
    void ReleaseSavepoint() override;
    void RollbackToSavepoint() override;

private:
    class Result;
    // A value bound to a parameter, as text.
    struct Value {
        Value(std::string_view text) : text(text) {}
        Value(const std::string& text) : text(text) {}
        Value(const char* text) : text(text) {}
        Value(std::int64_t number) : text(std::to_string(number)) {}
        std::string text;
    };

    struct Connect {};
    PostgresStore(std::string connection, Connect);
    void Execute(const char* sql);  // without parameters
    Result Run(const std::string& sql, std::initializer_list<Value> values);
    void CreateTables(const Log& log);

    std::string connection_;
    pg_conn* db_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;  // SQL to its statement's name
};
