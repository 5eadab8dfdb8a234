#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>

#include "BackendStore.h"
#include "WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

// The store in one SQLite file (or in memory): the default, with nothing to set up. Reads run
// beside the writer on connections of their own, which the write-ahead log allows.
class SqliteStore final : public BackendStore {
public:
    // ":memory:" keeps everything in memory. A file of an older version is upgraded in place
    // (one line to the log); one that cannot be read or upgraded throws and is left untouched.
    explicit SqliteStore(const std::filesystem::path& file, const Log& log = {});
    struct Reader {};
    SqliteStore(const std::filesystem::path& file, Reader);  // a connection for reads beside the writer
    static constexpr int kWriterCheckpointPages = 10'000;  // of the log: 40 MB of 4 KiB pages
    ~SqliteStore() override;
    // For a process whose threads use SQLite at once: before any store opens (no memory
    // statistics, which take one lock for every allocation).
    static void TuneProcess();
    const std::filesystem::path& File() const { return file_; }
    bool InMemory() const { return file_ == ":memory:" || file_.empty(); }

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
    class Statement;
    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };

    void Close() noexcept;
    void Execute(const char* sql);
    std::int64_t Count(const char* sql);
    void CheckVersion();  // throws for a file of a newer schema
    void Upgrade(const Log& log);
    void FillBestsFromScores();
    // The score as the best of each of its periods, in its country and in all.
    void AddBests(Statement& upsert, std::string_view userId, std::string_view leaderboard, std::int64_t score,
                  std::string_view country, std::int64_t posted);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::mutex preparedMutex_;  // a test may read the store beside the server's threads
    std::unordered_map<std::string, Prepared> prepared_;  // by SQL text
    std::unique_ptr<WalCheckpointer> checkpointer_;       // of the writer's connection to a file
};
