/*
 * Declares a leaderboard service that works from a list of players in this process.
 * currentPlayerId_ records who is logged in, and the private helpers find players through it,
 * through a login key or through an id. A request is described as an Action that returns an error
 * or nothing, with its error handler passed beside it. Calls held in deferred_ run from poll(), so
 * the owner has to keep polling.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/DeferredCalls.h"
#include "platform/services/LeaderboardService.h"

namespace engine::services {

// A leaderboard service on this machine alone: players, profiles and statistics kept in memory
// and, given a file, in a JSON document saved after every change. Social tokens are kept only as
// digests. Tests script failures.
class LocalLeaderboardService : public LeaderboardService {
public:
    // explicit stops a bare path from turning silently into a service.
    explicit LocalLeaderboardService(std::filesystem::path file = {}, std::uint64_t delayMilliseconds = 100);

    void loginWithDeviceId(std::string_view deviceId, bool createAccount, ResultHandler<LoginResult> onSuccess,
                           ErrorHandler onError) override;
    void loginWithSocialToken(std::string_view accessToken, bool createAccount, ResultHandler<LoginResult> onSuccess,
                              ErrorHandler onError) override;
    void linkSocialAccount(std::string_view accessToken, bool forceLink, DoneHandler onSuccess,
                           ErrorHandler onError) override;
    void getPlayerProfile(std::string_view playerId, ResultHandler<PlayerProfile> onSuccess,
                          ErrorHandler onError) override;
    void updateDisplayName(std::string_view name, DoneHandler onSuccess, ErrorHandler onError) override;
    void updateAvatarUrl(std::string_view url, DoneHandler onSuccess, ErrorHandler onError) override;
    void updateStatistics(std::vector<StatisticValue> statistics, DoneHandler onSuccess,
                          ErrorHandler onError) override;
    void getLeaderboard(std::string_view statistic, int startPosition, int maxResults,
                        ResultHandler<std::vector<LeaderboardEntry>> onSuccess, ErrorHandler onError) override;
    void getLeaderboardAroundPlayer(std::string_view statistic, int maxResults,
                                    ResultHandler<std::vector<LeaderboardEntry>> onSuccess,
                                    ErrorHandler onError) override;
    void writePlayerEvent(std::string_view eventName, std::vector<std::pair<std::string, std::string>> body,
                          std::chrono::system_clock::time_point timestamp, DoneHandler onSuccess,
                          ErrorHandler onError) override;
    void poll() override { deferred_.runDue(); }

    // Scripting
    void failNextRequests(int count, std::string report = "Service unavailable");
    // The names of the events written, oldest first; the last 100 are kept, in memory only.
    const std::vector<std::string>& playerEvents() const { return playerEvents_; }

private:
    // deviceIds and socialKeys have the same type, so a pointer to either member fits login() and
    // findByKey(). Changing the type of one breaks that.
    struct Player {
        std::string id;
        std::string displayName;
        std::string avatarUrl;
        std::vector<std::string> deviceIds;
        std::vector<std::string> socialKeys;  // digests of the tokens
        // std::less<> allows lookup by string_view without building a std::string first.
        std::map<std::string, int, std::less<>> statistics;
    };
    using Action = std::function<std::optional<ServiceError>()>;

    // The action hands its error back as the return value; an empty optional means that there is
    // none.
    void request(bool needsLogin, ErrorHandler onError, Action action);
    // keys picks the list to match, &Player::deviceIds or &Player::socialKeys, so one function can
    // serve both kinds of login. For socialKeys, key has to be the digest and not the token
    // itself.
    std::optional<ServiceError> login(std::vector<std::string> Player::*keys, const std::string& key,
                                      bool createAccount, const ResultHandler<LoginResult>& onSuccess);
    // Don't hold a pointer to an element of players_ while adding players: a vector that
    // reallocates leaves such pointers dangling.
    Player* findPlayer(std::string_view id);
    Player* findByKey(std::vector<std::string> Player::*keys, const std::string& key);
    // Looks the player up afresh on each call, so growth of players_ does not matter here.
    Player* currentPlayer() { return findPlayer(currentPlayerId_); }
    PlayerProfile profileOf(const Player& player) const;
    std::vector<LeaderboardEntry> ranking(std::string_view statistic, bool withCurrentPlayer);
    void load();
    void save() const;

    std::filesystem::path file_;
    std::uint64_t delay_;
    std::vector<Player> players_;
    std::string currentPlayerId_;
    std::vector<std::string> playerEvents_;
    int failuresLeft_ = 0;
    std::string failureReport_;
    // Declared last and so destroyed first: calls still waiting go before the members they may
    // use.
    DeferredCalls deferred_;
};

}  // namespace engine::services
