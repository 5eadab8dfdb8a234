#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/online/GooglePlusImplementation.h"
#include "game/online/SocialPictureCache.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"

// The second sign-in, kept across scene loads. A completed login runs a chain: the user's data,
// an access token for the user's e-mail address, the user's picture; when the login, the data
// and a valid token all passed, the social back end logs in with the token. It also fetches
// other users' pictures by sign-in id, keeping the latest 100. Only answers to requests made are
// taken: a login the service reports on its own is ignored.
class GooglePlusManager : public engine::Component {
public:
    using Callback = std::function<void(bool)>;
    static constexpr std::size_t kFBPicturesCap = SocialPictureCache::kFBPicturesCap;

    static GooglePlusManager* Instance() { return instance; }
    bool IsLoggedIn() const { return isLoggedIn; }
    const GooglePlusUser& User() const { return user; }
    const engine::render::Sprite& UserPicture() const { return userPicture; }
    const SocialPictureCache& OtherUsersPicturesByUserId() const { return otherUsersPicturesByUserId; }

    void Login(Callback callback);
    // Calls back false at once while nobody is logged in.
    void RequestOtherUsersPicure(std::vector<std::string> idsList, Callback callback);

    // The steps of the login chain.
    void RequestUserData(Callback callback);
    void RequestAccessToken(Callback callback);
    void RequestUserPicture(Callback callback);

    // The implementation's answers.
    void OnLoginCompleted(bool loggedInSuccessfully);
    void OnUserDataRequestCompleted(const GooglePlusUser& answer);
    void OnAccessTokenRequestCompleted(const std::string& token, bool accessTokenIsValid);
    void OnOtherUsersPicureUrlRequestCompleted(const GooglePlusPictureUrls& pictures);

    void FinalizeLogin(bool loggedInSuccessfully);
    // Calls a copy, so that the callback may replace itself.
    static void TriggerCallback(Callback callback, bool outcome);

    void awake() override;
    void onDestroy() override;

private:
    void OnLoginChainDone(bool loggedIn, bool userData, bool tokenValid, bool picture);
    engine::Routine DownloadUserPicture(std::string address);
    engine::Routine DownloadOtherUsersPictures(GooglePlusPictureUrls pictures);

    static inline GooglePlusManager* instance = nullptr;
    GooglePlusImplementation* implementation = nullptr;  // a component on this object
    GooglePlusManagerCallbacksContainer managerCallbacks;
    bool isLoggedIn = false;
    GooglePlusUser user;
    engine::render::Sprite userPicture;
    std::string accessToken = "n/a";  // a secret: never logged
    SocialPictureCache otherUsersPicturesByUserId;
    // Requests made and not yet answered, by kind: other answers are ignored.
    bool loginPending = false;
    bool userDataPending = false;
    bool accessTokenPending = false;
    int pictureUrlRequestsPending = 0;
};
