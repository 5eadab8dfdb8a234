#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/online/InvitableFriend.h"
#include "platform/codec/Json.h"
#include "platform/render/Sprite.h"
#include "platform/services/SocialNetwork.h"

// A story posted to a feed (to the player's own when post.toId is empty); the network is given
// the post alone.
struct FeedStory {
    engine::services::FeedPost post;
    std::string actionName;
    std::string actionLink;
    std::string reference;
};

// What the social-network manager does with the social network. A picture without a texture is
// none.
class FacebookImplementation {
public:
    using Callback = std::function<void()>;
    using FriendsReady = std::function<void(const std::vector<InvitableFriend>*)>;  // null: no list
    using InviteAnswer = std::function<void(bool ok, const std::string& recipientId, const std::string& friendName)>;

    virtual ~FacebookImplementation() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::string UserId() const = 0;
    virtual std::string AccessToken() const = 0;  // a secret: never logged
    virtual std::string Country() const = 0;
    virtual std::string Gender() const = 0;
    virtual std::string Birthday() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string MeAndFriendsIdsCommaSeparated() const = 0;
    virtual engine::render::Sprite UserPicture() const = 0;
    virtual std::map<std::string, std::string> FriendsDictionary() const = 0;  // id -> name
    virtual bool AreInvitablePicturesReady() const = 0;

    // Exactly one of the callbacks follows, unless the network never initialises.
    virtual void InitFb(const std::string& appId, Callback initWithSuccessfulLogin, Callback initWithoutLogin) = 0;
    virtual void Login(const std::string& permission, Callback success, Callback fail, Callback error) = 0;
    virtual void GetFriends() = 0;
    virtual void Feed(const FeedStory& story, std::function<void(bool)> callback) = 0;
    virtual void Logout() = 0;
    virtual void DownloadPictures(const std::vector<std::string>& userIds, Callback picturesReady) = 0;
    virtual engine::render::Sprite GetUsersPicture(const std::string& facebookId) const = 0;
    virtual void ClearPictures() = 0;
    virtual bool UserIsFriend(const std::string& userId) const = 0;
    virtual void RequestInvitableFriends(FriendsReady invitableFriendsReady) = 0;
    virtual void InviteFriend(const InvitableFriend& invitable, InviteAnswer callback) = 0;
    virtual void LogEvent(const std::string& eventName, const engine::codec::Json& parameters) = 0;
};
