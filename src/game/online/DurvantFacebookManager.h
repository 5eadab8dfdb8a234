#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/online/FacebookImplementation.h"
#include "game/online/InvitableFriend.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

// The game's one way to the social network, kept across scene loads: it checks that the network
// is initialised or logged in, times out initialisation and login, and gives feed stories the
// game's texts and links. Start-up initialises it; the start page shows its loading popup while
// that is in progress.
class DurvantFacebookManager : public engine::Component {
public:
    using InvitableFriend = ::InvitableFriend;
    using Callback = FacebookImplementation::Callback;

    static constexpr float kInitializationTimeOut = 4;       // seconds of master time
    static constexpr float kInitializationFailDelay = 5.5f;  // seconds of game time
    static constexpr float kLoginTimeOut = 4;                // seconds of master time
    static constexpr const char* kLoginPermission = "user_friends";

    static void describe(auto& c) {
        c.routine("InitializationFail", &DurvantFacebookManager::DelayedInitializationFail);
    }

    static DurvantFacebookManager* Instance() { return instance_; }

    // Scene data: the feed stories' picture and the short store link.
    std::string iconAddress = "https://content.durvant.example/images/smartphone/icons/durvanticon.png";
    std::string bitLyLink = "https://durvant.example/store";

    bool IsLoggedIn() const;
    bool IsInitialized() const;
    // The logged-in user's social-network id; empty while logged out.
    std::string UserId() const;
    bool IsInitInProgress() const { return isInitInProgress_; }
    std::string Token() const;  // a secret: never logged
    std::string Country() const;
    std::string Gender() const;
    std::string Birthday() const;
    std::string UserName() const;
    std::string MeAndFriendsIdxsCommaSeparated() const;
    engine::render::Sprite UserPicture() const;
    std::map<std::string, std::string> FriendsDictionary() const;
    bool AreInvitablePicturesReady() const;
    std::string AppId() const;
    std::string StoreName() const;
    const std::string& BitLyLink() const { return bitLyLink; }

    // Asks the social network to initialise; a time-out and a later failure call end the wait
    // whatever the network does.
    void InitFacebook();
    // Exactly one of the callbacks follows: the error at once when the network is not
    // initialised, or when no login exists 4 s after the call.
    void Login(Callback success, Callback fail, Callback error);
    void Logout();
    void GetFacebookFriends();
    void DownloadPictures(const std::vector<std::string>& userIds, Callback picturesReady);
    engine::render::Sprite GetUsersPicture(const std::string& facebookId) const;  // none: no texture
    void ClearPictures();
    // A story on the player's feed, or on a friend's; the callback says whether it was posted.
    void Feed(const std::string& feedMessage, std::function<void(bool)> callback);
    void FeedToUserId(const std::string& userId, const std::string& feedMessage, std::function<void(bool)> callback);
    bool UserIsFriend(const std::string& userId) const;
    void RequestInvitableFriends(FacebookImplementation::FriendsReady callback);
    void InviteFriend(const InvitableFriend& invitable, FacebookImplementation::InviteAnswer callback);

    // Another implementation on the manager's object in place of the social network's.
    template <class Implementation>
    Implementation& InstallImplementation() {
        Implementation& implementation = gameObject().addComponent<Implementation>();
        implementation_ = &implementation;
        implementationComponent_ = &implementation;
        return implementation;
    }

    void awake() override;
    void onDestroy() override;

private:
    FacebookImplementation* Implementation() const;
    void OnInitializedWithLogin();
    void InitializationFinished();
    void InitializationFail();
    engine::Routine DelayedInitializationFail();
    engine::Routine InitializationTimeOut();
    engine::Routine LoginTimeOut(Callback error);

    bool isInitInProgress_ = false;
    FacebookImplementation* implementation_ = nullptr;
    engine::Ref<engine::Component> implementationComponent_;  // the same object, to see it go
    static inline DurvantFacebookManager* instance_ = nullptr;
};
