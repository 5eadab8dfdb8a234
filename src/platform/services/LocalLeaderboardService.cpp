/*
 * Plays the leaderboard and profile service from a list of players in memory, mirrored to one JSON
 * file when a path is given. The public methods copy what they need and queue an action through
 * request; once the delay has passed, the action finds or changes players and calls the success
 * handler, or returns an error for request to report. A login sets currentPlayerId_, on which the
 * other requests rely; it is not stored, so a new start needs a new login. Boards are built afresh
 * from players_ for each query.
 */
#include "platform/services/LocalLeaderboardService.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/codec/Hmac.h"
#include "platform/codec/Json.h"
#include "platform/engine/Log.h"
#include "platform/settings/MoveAside.h"

namespace engine::services {
namespace {

// Tokens are never kept: only this digest of them, enough to know the same token again.
std::string tokenKey(std::string_view token) { return codec::hmacMd5Hex("local-leaderboard", token); }

// Writes 16 hexadecimal digits, which with the closing zero fill the 17 characters. Index 0 gives
// 51A7000000000000 and index 10 gives 51A700000000000A.
std::string newPlayerId(std::size_t index) {
    char text[17];
    std::snprintf(text, sizeof text, "%016zX", 0x51A7000000000000u + index);
    return text;
}

// A missing member or one that is no array gives an empty list, and items that are no strings are
// passed over, so one bad item does not cost the player the rest.
std::vector<std::string> readStrings(const codec::Json& object, std::string_view key) {
    std::vector<std::string> result;
    if (const codec::Json* list = codec::findMember(object, key); list && list->is_array())
        for (const auto& item : *list)
            if (item.is_string()) result.push_back(item.get<std::string>());
    return result;
}

}  // namespace

LocalLeaderboardService::LocalLeaderboardService(std::filesystem::path file, std::uint64_t delayMilliseconds)
    : file_(std::move(file)), delay_(delayMilliseconds) {
    // Reads the stored players before any request can be queued. An empty path finds nothing here
    // and turns save into a no-op, which leaves the service in memory.
    load();
}

void LocalLeaderboardService::failNextRequests(int count, std::string report) {
    failuresLeft_ = count;
    failureReport_ = std::move(report);
}

// The one way in for the requests below. An action either calls its own success handler and
// returns nothing, or returns an error without calling it; that is what keeps the answer to a
// single handler.
void LocalLeaderboardService::request(bool needsLogin, ErrorHandler onError, Action action) {
    deferred_.post(
        [this, needsLogin, onError = std::move(onError), action = std::move(action)] {
            std::optional<ServiceError> error;
            // A scripted failure comes before the login check and the action, so a failed request
            // changes no player.
            if (failuresLeft_ > 0) {
                --failuresLeft_;
                error = ServiceError{failureReport_};
            } else if (needsLogin && !currentPlayer()) {
                error = ServiceError{"Not logged in"};
            } else {
                error = action();
            }
            if (error && onError) onError(*error);
        },
        delay_);
}

LocalLeaderboardService::Player* LocalLeaderboardService::findPlayer(std::string_view id) {
    auto found = std::find_if(players_.begin(), players_.end(), [&](const Player& p) { return p.id == id; });
    // The result points into players_, so changes made through it are changes to the stored
    // player; null means no such id.
    return found == players_.end() ? nullptr : &*found;
}

// The member pointer picks the list to search, device ids or social keys, so both kinds of login
// share one search.
LocalLeaderboardService::Player* LocalLeaderboardService::findByKey(std::vector<std::string> Player::*keys,
                                                                    const std::string& key) {
    for (auto& player : players_)
        if (std::ranges::find(player.*keys, key) != (player.*keys).end()) return &player;
    return nullptr;
}

std::optional<ServiceError> LocalLeaderboardService::login(std::vector<std::string> Player::*keys,
                                                           const std::string& key, bool createAccount,
                                                           const ResultHandler<LoginResult>& onSuccess) {
    Player* player = findByKey(keys, key);
    const bool created = !player;
    if (created) {
        // An unknown key without permission to create is an error, and nothing has been changed by
        // then.
        if (!createAccount) return ServiceError{"Account not found"};
        Player fresh;
        // The number of players before the new one is added serves as its index.
        fresh.id = newPlayerId(players_.size());
        (fresh.*keys).push_back(key);
        players_.push_back(std::move(fresh));
        // From here on the pointer means the stored player, since `fresh` has been moved from.
        player = &players_.back();
        // Saved only for a new player; logging in to a known one changes nothing that the file
        // holds.
        save();
    }
    // Set before the handler runs, so the handler already finds the player logged in.
    currentPlayerId_ = player->id;
    if (onSuccess) onSuccess({player->id, "local-session-" + player->id, created});
    return std::nullopt;
}

void LocalLeaderboardService::loginWithDeviceId(std::string_view deviceId, bool createAccount,
                                                ResultHandler<LoginResult> onSuccess, ErrorHandler onError) {
    request(false, std::move(onError),
            [this, key = std::string(deviceId), createAccount, onSuccess = std::move(onSuccess)] {
                return login(&Player::deviceIds, key, createAccount, onSuccess);
            });
}

void LocalLeaderboardService::loginWithSocialToken(std::string_view accessToken, bool createAccount,
                                                   ResultHandler<LoginResult> onSuccess, ErrorHandler onError) {
    // The digest is made right away, so the token itself does not wait in the queue.
    request(false, std::move(onError),
            [this, key = tokenKey(accessToken), createAccount, onSuccess = std::move(onSuccess)] {
                return login(&Player::socialKeys, key, createAccount, onSuccess);
            });
}

void LocalLeaderboardService::linkSocialAccount(std::string_view accessToken, bool forceLink, DoneHandler onSuccess,
                                                ErrorHandler onError) {
    request(true, std::move(onError),
            [this, key = tokenKey(accessToken), forceLink, onSuccess = std::move(onSuccess)]() -> std::optional<ServiceError> {
                // Three cases follow. A key nobody has is added, a key the player already has is
                // left alone so that it is not listed twice, and a key of another player is
                // refused or, with forceLink, moved over.
                Player* owner = findByKey(&Player::socialKeys, key);
                Player* current = currentPlayer();
                if (owner && owner != current) {
                    if (!forceLink) return ServiceError{"Account already linked to another player"};
                    // Taken from the old owner first, so a key belongs to one player and a later
                    // login with it finds the new owner.
                    std::erase(owner->socialKeys, key);
                }
                if (owner != current) current->socialKeys.push_back(key);
                save();
                if (onSuccess) onSuccess();
                return std::nullopt;
            });
}

PlayerProfile LocalLeaderboardService::profileOf(const Player& player) const {
    PlayerProfile profile{player.id, player.displayName, player.avatarUrl, {}, {}};
    // Device ids come before social keys, and a social account appears under its digest, not under
    // its token.
    for (const auto& device : player.deviceIds) profile.linkedAccounts.push_back({device});
    for (const auto& social : player.socialKeys) profile.linkedAccounts.push_back({social});
    for (const auto& [name, value] : player.statistics) profile.statistics.push_back({name, value});
    return profile;
}

void LocalLeaderboardService::getPlayerProfile(std::string_view playerId, ResultHandler<PlayerProfile> onSuccess,
                                               ErrorHandler onError) {
    request(true, std::move(onError),
            [this, id = std::string(playerId), onSuccess = std::move(onSuccess)]() -> std::optional<ServiceError> {
                // Looks up whichever player was asked for; the login check concerns the one who
                // asks.
                const Player* player = findPlayer(id);
                if (!player) return ServiceError{"Player not found"};
                if (onSuccess) onSuccess(profileOf(*player));
                return std::nullopt;
            });
}

void LocalLeaderboardService::updateDisplayName(std::string_view name, DoneHandler onSuccess, ErrorHandler onError) {
    request(true, std::move(onError), [this, name = std::string(name), onSuccess = std::move(onSuccess)] {
        // Used without a null check, because request has just confirmed the logged-in player. An
        // action queued with false could not rely on that.
        currentPlayer()->displayName = name;
        save();
        if (onSuccess) onSuccess();
        return std::optional<ServiceError>{};
    });
}

void LocalLeaderboardService::updateAvatarUrl(std::string_view url, DoneHandler onSuccess, ErrorHandler onError) {
    // Works as updateDisplayName does, with the same reliance on the login check.
    request(true, std::move(onError), [this, url = std::string(url), onSuccess = std::move(onSuccess)] {
        currentPlayer()->avatarUrl = url;
        save();
        if (onSuccess) onSuccess();
        return std::optional<ServiceError>{};
    });
}

void LocalLeaderboardService::writePlayerEvent(std::string_view eventName,
                                               std::vector<std::pair<std::string, std::string>>,
                                               std::chrono::system_clock::time_point, DoneHandler onSuccess,
                                               ErrorHandler onError) {
    // Keeps the name alone; the body and the time are dropped, and the events do not go into the
    // file.
    request(true, std::move(onError), [this, name = std::string(eventName), onSuccess = std::move(onSuccess)] {
        constexpr std::size_t kKeptEvents = 100;
        // Drops the oldest name before adding, so the list stays at 100 entries.
        if (playerEvents_.size() == kKeptEvents) playerEvents_.erase(playerEvents_.begin());
        playerEvents_.push_back(name);
        if (onSuccess) onSuccess();
        return std::optional<ServiceError>{};
    });
}

void LocalLeaderboardService::updateStatistics(std::vector<StatisticValue> statistics, DoneHandler onSuccess,
                                               ErrorHandler onError) {
    request(true, std::move(onError),
            [this, statistics = std::move(statistics), onSuccess = std::move(onSuccess)] {
                Player* player = currentPlayer();
                // A value replaces the stored one even when it is lower: 5 sent after 9 leaves 5.
                // Statistics not named in the request keep their values.
                for (const auto& statistic : statistics) player->statistics[statistic.name] = statistic.value;
                // One write covers the whole batch.
                save();
                if (onSuccess) onSuccess();
                return std::optional<ServiceError>{};
            });
}

// Every player with the statistic, highest first; `withCurrentPlayer` counts the logged-in
// player with 0 when it has none, so that a board around it always holds it.
std::vector<LeaderboardEntry> LocalLeaderboardService::ranking(std::string_view statistic, bool withCurrentPlayer) {
    std::vector<LeaderboardEntry> entries;
    for (const auto& player : players_) {
        auto value = player.statistics.find(statistic);
        // Players without the statistic are left out, except the logged-in one when the caller
        // asks for it.
        if (value == player.statistics.end() && !(withCurrentPlayer && player.id == currentPlayerId_)) continue;
        const int statValue = value == player.statistics.end() ? 0 : value->second;
        // The position is 0 for now, as it is not known until the list is sorted.
        entries.push_back({player.id, player.displayName, statValue, 0, profileOf(player)});
    }
    // Being stable, the sort leaves equal values in the order of players_, so repeated queries
    // page through the same order.
    std::ranges::stable_sort(entries, [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        return a.statValue > b.statValue;
    });
    // Ties still get positions of their own: values 50, 70 and 70 become 70 at 0, 70 at 1 and 50
    // at 2.
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].position = static_cast<int>(i);
    return entries;
}

void LocalLeaderboardService::getLeaderboard(std::string_view statistic, int startPosition, int maxResults,
                                             ResultHandler<std::vector<LeaderboardEntry>> onSuccess,
                                             ErrorHandler onError) {
    request(true, std::move(onError),
            [this, statistic = std::string(statistic), startPosition, maxResults, onSuccess = std::move(onSuccess)] {
                std::vector<LeaderboardEntry> all = ranking(statistic, false);
                // Start 10 with 5 results keeps positions 10 to 14. A start past the end leaves an
                // empty list, which still counts as success.
                std::erase_if(all, [&](const LeaderboardEntry& e) {
                    return e.position < startPosition || e.position >= startPosition + maxResults;
                });
                if (onSuccess) onSuccess(all);
                return std::optional<ServiceError>{};
            });
}

void LocalLeaderboardService::getLeaderboardAroundPlayer(std::string_view statistic, int maxResults,
                                                         ResultHandler<std::vector<LeaderboardEntry>> onSuccess,
                                                         ErrorHandler onError) {
    request(true, std::move(onError),
            [this, statistic = std::string(statistic), maxResults, onSuccess = std::move(onSuccess)] {
                std::vector<LeaderboardEntry> all = ranking(statistic, true);
                // Found for certain, since ranking was told to include the logged-in player.
                const auto own = std::ranges::find(all, currentPlayerId_, &LeaderboardEntry::playerId);
                const int size = static_cast<int>(all.size());
                // Keeps the count between 0 and the board's size, which also makes the upper limit
                // of the next clamp at least 0.
                const int count = std::clamp(maxResults, 0, size);
                // Puts the player in the middle, then slides the window back onto the board. With
                // 10 entries and 5 results, a player at 8 would start at 6 but gets 5, for entries
                // 5 to 9; a player at 1 starts at 0.
                const int start = std::clamp(static_cast<int>(own - all.begin()) - count / 2, 0, size - count);
                std::vector<LeaderboardEntry> around(all.begin() + start, all.begin() + start + count);
                if (onSuccess) onSuccess(around);
                return std::optional<ServiceError>{};
            });
}

void LocalLeaderboardService::load() {
    // No file is the normal state before the first save, so it gives no warning.
    if (file_.empty() || !std::filesystem::exists(file_)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<codec::Json> document = codec::parseJson(text.str());
    const codec::Json* players = document ? codec::findMember(*document, "players") : nullptr;
    // Text that does not parse and a document without a list of players are treated alike.
    if (!players || !players->is_array()) {
        std::string error;
        // Moved out of the way because the next save writes to this same path and would replace
        // it. The warning names where it went, or why it could not be moved.
        const auto aside = moveAside(file_, error);
        logWarning("Local leaderboard: ", file_.string(), " is damaged; starting afresh",
                   aside ? " (kept as " + aside->string() + ")" : " (" + error + ")");
        return;
    }
    for (const auto& item : *players) {
        Player player{codec::readString(item, "id"), codec::readString(item, "name"),
                      codec::readString(item, "avatar"), readStrings(item, "devices"), readStrings(item, "social"), {}};
        // An entry without an id is skipped and the others are still read, since lookups and the
        // login state go by id.
        if (player.id.empty()) continue;
        // Values that are not whole numbers are left out, without dropping the player.
        if (const codec::Json* statistics = codec::findMember(item, "statistics"); statistics && statistics->is_object())
            for (const auto& [name, value] : statistics->items())
                if (value.is_number_integer()) player.statistics[name] = value.get<int>();
        players_.push_back(std::move(player));
    }
}

// Writes all players anew each time, whatever changed. It reports trouble to the log and not to
// the caller, so a request succeeds in memory even when the disk fails.
void LocalLeaderboardService::save() const {
    if (file_.empty()) return;
    codec::Json players = codec::Json::array();
    for (const auto& player : players_) {
        codec::Json statistics = codec::Json::object();
        for (const auto& [name, value] : player.statistics) statistics[name] = value;
        // These member names have to match the ones load reads; one changed on a single side would
        // lose that field at the next start.
        players.push_back({{"id", player.id},
                           {"name", player.displayName},
                           {"avatar", player.avatarUrl},
                           {"devices", player.deviceIds},
                           {"social", player.socialKeys},
                           {"statistics", statistics}});
    }
    // Written beside the file and renamed over it, so a crash never leaves half a document.
    const std::filesystem::path partial = file_.string() + ".partial";
    {
        // Truncating clears what an interrupted save may have left. The braces close the stream
        // before the file is renamed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << codec::writeJsonIndented({{"players", players}});
        // Flushing forces buffered text out, so a full disk shows up here, before the good file is
        // replaced.
        if (!out.flush()) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            logError("Local leaderboard: cannot write ", partial.string(), "; the stored one is kept");
            return;
        }
    }
    std::error_code error;
    // With an error code the rename does not throw; when it fails, the log gets the reason and the
    // partial file is removed.
    std::filesystem::rename(partial, file_, error);
    if (!error) return;
    logError("Local leaderboard: cannot replace ", file_.string(), ": ", error.message());
    std::filesystem::remove(partial, error);
}

}  // namespace engine::services
