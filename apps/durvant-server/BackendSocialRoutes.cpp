// The back end's friends: players linked to the social-network ids of a player's friends.
#include "BackendApi.h"

#include <algorithm>

using engine::codec::Json;

// Called at each social-network login with the player and the token sent.
void BackendApi::LinkSocialAccount(BackendStore& db, const std::string& userId, const std::string& facebookToken) {
    // With no social network configured, a login links nothing and the token goes unread.
    if (!settings_.socialNetwork) return;
    // A token that matches nobody leaves any earlier link as it was, since the store is written
    // only on a match.
    if (const SocialDirectory::User* user = settings_.socialNetwork->FindByToken(facebookToken))
        db.SetFacebookId(userId, user->id);
}

// Without a known social-network id there are none.
std::vector<BackendStore::LinkedPlayer> BackendApi::FriendsOf(BackendStore& db, const std::string& userId) {
    const std::optional<std::string> facebookId = db.FacebookIdOf(userId);
    const SocialDirectory* network = settings_.socialNetwork.get();
    const SocialDirectory::User* entry = facebookId && network ? network->FindById(*facebookId) : nullptr;
    if (!entry) return {};
    std::vector<BackendStore::LinkedPlayer> players = db.UsersWithFacebookIds(entry->friendIds);
    // A friend list may name the player too. FriendsBoard puts the player in first itself, so
    // leaving them here would give it two rows for one player.
    std::erase_if(players, [&](const BackendStore::LinkedPlayer& player) { return player.userId == userId; });
    return players;
}

// The player's best and their friends' on the board, ranked among them.
std::vector<BackendStore::ScoreRow> BackendApi::FriendsBoard(BackendStore& db, const std::string& userId, std::string_view leaderboard,
                                                             const BoardPeriod& period, std::string_view country) {
    std::vector<std::string> players{userId};
    for (const auto& player : FriendsOf(db, userId)) players.push_back(player.userId);
    std::vector<BackendStore::ScoreRow> rows;
    for (const std::string& player : players) {
        // A spread of 0 asks for the player's own row alone, or nothing without a score, so
        // checking before each player keeps the rows within kMaxRows. The cap cuts by list order,
        // not by score; the player comes first and is not cut off by friends.
        if (rows.size() >= static_cast<std::size_t>(kMaxRows)) break;
        for (auto& row : db.RowsAround(player, leaderboard, period, country, 0)) rows.push_back(std::move(row));
    }
    // The rows arrive with their ranks on the whole board, which give the order before they are
    // overwritten: ranks 40, 7 and 912 sort to 7, 40, 912 and become 1, 2, 3.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<std::int64_t>(i) + 1;
    return rows;
}

Json BackendApi::Friends(BackendStore& db, const Json& request) {
    const std::string user = UserOf(db, request);
    Json reply = Json::object();
    reply["error"] = "ok";
    // A reference into the reply, so the rows pushed below land there; without friends it stays an
    // empty array.
    Json& data = reply["data"] = Json::array();
    for (const auto& player : FriendsOf(db, user)) {
        Json row = Json::object();
        row["user_id"] = player.userId;
        row["name"] = player.name;
        row["facebook_id"] = player.facebookId;
        data.push_back(std::move(row));
    }
    return reply;
}
