#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/online/GooglePlusUser.h"

// Picture addresses by sign-in id, in the order the service listed them.
using GooglePlusPictureUrls = std::vector<std::pair<std::string, std::string>>;

// How a sign-in implementation reports its answers.
struct GooglePlusImplementationCallbacksContainer {
    std::function<void(bool loggedIn)> onLoginCompleted;
    std::function<void(const GooglePlusUser&)> onUserDataRequestCompleted;
    std::function<void(const std::string& accessToken, bool isValid)> onAccessTokenRequestCompleted;
    std::function<void(const GooglePlusPictureUrls&)> onOtherUsersPicureUrlRequestCompleted;
};

// The manager's pending callers, one per kind of request; a new request replaces its kind's.
struct GooglePlusManagerCallbacksContainer {
    using Callback = std::function<void(bool)>;
    Callback loginCallback;
    Callback userDataRequestCallback;
    Callback userPictureRequestCallback;
    Callback accessTokenRequestCallback;
    Callback otherUsersPicureUrlRequestCallback;
};

// The second sign-in service as the manager sees it. Each request returns at once; its answer
// arrives through the matching slot of the callbacks container.
class GooglePlusImplementation {
public:
    using Callbacks = std::shared_ptr<GooglePlusImplementationCallbacksContainer>;

    virtual ~GooglePlusImplementation() = default;
    virtual void SetCallbacksContainer(Callbacks container) = 0;
    virtual void Login() = 0;
    virtual void RequestUserData() = 0;
    virtual void RequestAccessToken(const std::string& userEmail) = 0;
    virtual void RequestOtherUsersPicureUrl(const std::vector<std::string>& idsList) = 0;
};
