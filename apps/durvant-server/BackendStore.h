#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The server's SQLite storage: players, their session tokens (kept as digests only), scores,
// stored values and mailboxes. Every value from a request reaches SQL as a bound parameter.
// Not thread-safe: one connection; the server serialises the calls of each.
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

    using Log = std::function<void(const std::string& line)>;

    // ":memory:" keeps everything in memory. A file of an older version is upgraded in place
    // (one line to the log); one that cannot be read or upgraded throws and is left untouched.
    explicit BackendStore(const std::filesystem::path& file, const Log& log = {});
    ~BackendStore();
    const std::filesystem::path& File() const { return file_; }
    bool InMemory() const { return file_ == ":memory:" || file_.empty(); }
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    // Players. A social key identifies the player of a social-network login; guests have none.
    std::optional<std::string> FindUserBySocialKey(std::string_view socialKey);
    void CreateUser(std::string_view id, std::string_view name, std::string_view socialKey);
    std::optional<std::string> NameOf(std::string_view userId);

    // Social-network ids: a player is linked to at most one, an id to at most one player.
    struct LinkedPlayer {
        std::string userId;
        std::string name;
        std::string facebookId;
    };
    void SetFacebookId(std::string_view userId, std::string_view facebookId);
    std::optional<std::string> FacebookIdOf(std::string_view userId);
    std::vector<LinkedPlayer> UsersWithFacebookIds(const std::vector<std::string>& facebookIds);

    // Sessions, by the digest of their token; a player keeps only the newest few.
    void AddSession(std::string_view tokenDigest, std::string_view userId, std::int64_t expires);
    std::optional<std::string> UserOfSession(std::string_view tokenDigest, std::int64_t now);

    // The last score a session posted: its counter and signature.
    struct ScoreCounter {
        std::int64_t seq = 0;
        std::string signature;
    };
    ScoreCounter ScoreCounterOf(std::string_view tokenDigest);
    void SetScoreCounter(std::string_view tokenDigest, const ScoreCounter& counter);
    // A score kept apart from the boards, for someone to look at.
    void HoldScore(std::string_view userId, std::string_view leaderboard, std::int64_t score, std::string_view country,
                   std::int64_t now);

    // Scores: every posted score is kept; each player's best per board is ranked.
    void AddScore(std::string_view userId, std::string_view leaderboard, std::int64_t score, std::string_view country,
                  std::string_view signature, std::int64_t now);
    // Each player's best since `since`, ranked from 1; an empty country takes every country.
    std::vector<ScoreRow> RankedScores(std::string_view leaderboard, std::int64_t since, std::string_view country,
                                       std::int64_t firstRank, std::int64_t lastRank);
    std::optional<std::int64_t> RankOf(std::string_view userId, std::string_view leaderboard, std::int64_t since,
                                       std::string_view country);

    // Stored values.
    int FieldCount(std::string_view userId);
    bool HasField(std::string_view userId, std::string_view name);
    void StoreField(std::string_view userId, std::string_view name, std::string_view valueJson, bool isPublic);
    // All of the player's values, or only the public ones; an empty list of names takes every name.
    std::vector<Field> Fields(std::string_view userId, const std::vector<std::string>& names, bool publicOnly);

    // Mailboxes. Each message sent is counted for its sender (a day's worth is kept).
    int MessageCount(std::string_view recipientId);
    void AddMessage(const Message& message, std::string_view recipientId);
    int MessagesSentSince(std::string_view senderId, std::int64_t since);  // after `since`
    std::vector<Message> Messages(std::string_view recipientId);
    std::optional<Message> FindMessage(std::string_view recipientId, std::string_view messageId);
    void DeleteMessage(std::string_view recipientId, std::string_view messageId);

    // Everything between its start and Commit as one; rolled back when it ends uncommitted.
    class Transaction {
    public:
        // write: takes the file's write lock at once (waiting for it), else a read's snapshot.
        Transaction(BackendStore& store, bool write);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        BackendStore& store_;
        bool open_ = true;
    };

    static constexpr int kSessionsPerUser = 8;
    static constexpr std::int64_t kSentMessagesKept = 24 * 3600;

private:
    class Statement;

    void Execute(const char* sql);
    std::int64_t Count(const char* sql);
    void CheckVersion();  // throws for a file of a newer schema
    void Upgrade(const Log& log);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};
