// The back end's friends: players linked to the social-network ids of a player's friends.
#include "BackendApi.h"

using engine::codec::Json;

// Called at each social-network login with the player and the token sent.
void BackendApi::LinkSocialAccount(const std::string& userId, const std::string& facebookToken) {
    if (!settings_.socialNetwork) return;
    if (const SocialDirectory::User* user = settings_.socialNetwork->FindByToken(facebookToken))
        store_.SetFacebookId(userId, user->id);
}

// Without a known social-network id the list is empty.
Json BackendApi::Friends(const Json& request) {
    const std::string user = UserOf(request);
    Json reply = Json::object();
    reply["error"] = "ok";
    Json& data = reply["data"] = Json::array();
    const std::optional<std::string> facebookId = store_.FacebookIdOf(user);
    const SocialDirectory* network = settings_.socialNetwork.get();
    const SocialDirectory::User* entry = facebookId && network ? network->FindById(*facebookId) : nullptr;
    if (!entry) return reply;
    for (const auto& player : store_.UsersWithFacebookIds(entry->friendIds)) {
        if (player.userId == user) continue;
        Json row = Json::object();
        row["user_id"] = player.userId;
        row["name"] = player.name;
        row["facebook_id"] = player.facebookId;
        data.push_back(std::move(row));
    }
    return reply;
}
