#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::services {

struct ServiceError {
    std::string report;  // safe to log: never holds a token
};

struct LoginResult {
    std::string playerId;
    std::string sessionTicket;
    bool newlyCreated = false;
};

struct StatisticValue {
    std::string name;
    int value = 0;
};

struct LinkedAccount {
    std::string platformUserId;
};

struct PlayerProfile {
    std::string playerId;
    std::string displayName;
    std::string avatarUrl;
    std::vector<LinkedAccount> linkedAccounts;  // the service's own account first
    std::vector<StatisticValue> statistics;
};

struct LeaderboardEntry {
    std::string playerId;
    std::string displayName;
    int statValue = 0;
    int position = 0;  // 0 = first
    PlayerProfile profile;
};

using ErrorHandler = std::function<void(const ServiceError&)>;
template <class Result>
using ResultHandler = std::function<void(const Result&)>;
using DoneHandler = std::function<void()>;

// The leaderboard and profile service: login, account linking, display name and avatar,
// statistics and leaderboards. Every request answers through exactly one of its two handlers,
// later, from poll on the main thread. Requests other than logins need a login first.
class LeaderboardService {
public:
    virtual ~LeaderboardService() = default;
    virtual void loginWithDeviceId(std::string_view deviceId, bool createAccount, ResultHandler<LoginResult> onSuccess,
                                   ErrorHandler onError) = 0;
    virtual void loginWithSocialToken(std::string_view accessToken, bool createAccount,
                                      ResultHandler<LoginResult> onSuccess, ErrorHandler onError) = 0;
    virtual void linkSocialAccount(std::string_view accessToken, bool forceLink, DoneHandler onSuccess,
                                   ErrorHandler onError) = 0;
    virtual void getPlayerProfile(std::string_view playerId, ResultHandler<PlayerProfile> onSuccess,
                                  ErrorHandler onError) = 0;
    virtual void updateDisplayName(std::string_view name, DoneHandler onSuccess, ErrorHandler onError) = 0;
    virtual void updateAvatarUrl(std::string_view url, DoneHandler onSuccess, ErrorHandler onError) = 0;
    virtual void updateStatistics(std::vector<StatisticValue> statistics, DoneHandler onSuccess,
                                  ErrorHandler onError) = 0;
    virtual void getLeaderboard(std::string_view statistic, int startPosition, int maxResults,
                                ResultHandler<std::vector<LeaderboardEntry>> onSuccess, ErrorHandler onError) = 0;
    virtual void getLeaderboardAroundPlayer(std::string_view statistic, int maxResults,
                                            ResultHandler<std::vector<LeaderboardEntry>> onSuccess,
                                            ErrorHandler onError) = 0;
    // One event of the logged-in player: a name, a body of name-value texts and when it happened.
    virtual void writePlayerEvent(std::string_view eventName, std::vector<std::pair<std::string, std::string>> body,
                                  std::chrono::system_clock::time_point timestamp, DoneHandler onSuccess,
                                  ErrorHandler onError) = 0;
    virtual void poll() = 0;
};

// The process-wide service: the one installed last, or else a LocalLeaderboardService kept in
// the persistent data folder (in memory while no folder is set), made anew when the folder changes.
LeaderboardService& leaderboardService();
void installLeaderboardService(std::unique_ptr<LeaderboardService> replacement);

}  // namespace engine::services
