#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "BackendStore.h"
#include "SocialDirectory.h"
#include "platform/codec/Json.h"

class GroupCommit;

// The social back end's operations: one JSON request body in, one JSON reply out, as
// {"error":"ok","data":...} or {"error":<code>,"error_list":[...]}. Logins hand out the server's
// own session tokens, which every other operation checks. Thread-safe: writes are committed in
// batches by one thread, reads of a store in a file run beside them.
class BackendApi {
public:
    struct Settings {
        std::string apiKey = "durvant-client-key";   // the client's key, sent with every login
        std::string hmacKey = "durvant-score-key";   // signs each posted score
        std::int64_t sessionSeconds = 30 * 24 * 3600;
        std::function<std::int64_t()> now;            // seconds since 1970; the system clock when unset
        std::shared_ptr<const SocialDirectory> socialNetwork;  // none: no player has friends
        int messagesPerSenderPerDay = 20;                      // mailbox messages a player may send a day
        // Scores above a board's bound (or the default bound) are held out of the boards and logged.
        std::int64_t maxPlausibleScore = 5'000'000;
        std::map<std::string, std::int64_t, std::less<>> maxPlausibleScoreByBoard;
        std::function<void(const std::string&)> log;           // none: nothing is logged
    };
    struct Reply {
        int status = 200;
        std::string body;
    };

    static constexpr int kMaxDepth = 8;              // of a request body's arrays and objects
    static constexpr std::size_t kMaxText = 1024;    // a stored value, a name list entry...
    static constexpr std::size_t kMaxPayload = 4096;  // a mailbox message
    static constexpr int kMaxFieldsPerUser = 64;
    static constexpr int kMaxMessagesPerMailbox = 100;
    static constexpr int kMaxRows = 100;
    static constexpr int kMaxIds = 100;

    static constexpr std::size_t kReaders = 8;  // connections that read beside the writer

    BackendApi(BackendStore& store, Settings settings);
    ~BackendApi();

    // method: the path after "/v1/", such as "user/authenticate"; body: the request's text.
    Reply Handle(std::string_view method, std::string_view body);

    // The score's signature over its board and the session's counter ("signature", beside the
    // "bacon" of "<user id>:<score>"): HMAC-MD5 of "<user id>:<board>:<score>:<seq>".
    static std::string SequencedSignature(std::string_view hmacKey, std::string_view userId,
                                          std::string_view leaderboard, std::int64_t score, std::int64_t seq);

private:
    using Json = engine::codec::Json;

    Json Login(BackendStore& db, const Json& request);
    Json Friends(BackendStore& db, const Json& request);
    std::vector<BackendStore::LinkedPlayer> FriendsOf(BackendStore& db, const std::string& userId);
    std::vector<BackendStore::ScoreRow> FriendsBoard(BackendStore& db, const std::string& userId, std::string_view leaderboard,
                                                     const BoardPeriod& period, std::string_view country);
    void LinkSocialAccount(BackendStore& db, const std::string& userId, const std::string& facebookToken);
    Json RetrieveScores(BackendStore& db, const Json& request);
    Json StoreScore(BackendStore& db, const Json& request);
    Json StoreData(BackendStore& db, const Json& request);
    Json RetrieveData(BackendStore& db, const Json& request);
    Json SendMessage(BackendStore& db, const Json& request);
    Json ListMessages(BackendStore& db, const Json& request);
    Json RetrieveMessage(BackendStore& db, const Json& request);

    std::string UserOf(BackendStore& db, const Json& request);  // the session's player; throws invalid_token
    void Log(const std::string& line) const;
    std::int64_t Now() const;
    static Json Row(const BackendStore::ScoreRow& row);

    BackendStore& LeaseReader();  // waits for a free one
    void ReturnReader(BackendStore& reader);

    BackendStore& store_;
    Settings settings_;
    std::unique_ptr<GroupCommit> writer_;
    std::vector<std::unique_ptr<BackendStore>> readers_;
    std::mutex readersMutex_;
    std::condition_variable readerFree_;
    std::vector<BackendStore*> freeReaders_;
};
