#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Json.h"

namespace engine::services {

// An answer of the social network: an error text (empty on success) and the parsed result.
struct SocialResponse {
    std::string error;
    codec::Json result;
    bool ok() const { return error.empty(); }
};

struct SocialLoginResponse {
    std::string error;       // empty unless the login failed
    bool loggedIn = false;   // false without an error: the player declined
};

struct SocialAccessToken {
    std::string userId;
    std::string token;  // a secret: never logged or stored in the clear
};

struct FeedPost {
    std::string toId;
    std::string link;
    std::string linkName;
    std::string linkCaption;
    std::string linkDescription;
    std::string picture;
    std::string mediaSource;
};

struct AppRequest {
    std::string message;
    std::vector<std::string> recipients;
    std::string data;
    std::string title;
};

// The social network: login with read permissions, graph reads by path, feed posts, app requests
// and app events. Answers arrive later, from poll on the main thread.
class SocialNetwork {
public:
    using ResponseHandler = std::function<void(const SocialResponse&)>;

    virtual ~SocialNetwork() = default;
    virtual void initialize(std::function<void()> onInitialized) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isLoggedIn() const = 0;
    virtual std::string appId() const = 0;
    // Where public pictures are: "<graph address>/<id>/picture?width=..&height=..". Empty when the
    // network has none.
    virtual std::string graphAddress() const = 0;
    virtual std::optional<SocialAccessToken> accessToken() const = 0;  // none while logged out
    virtual void loginWithReadPermissions(std::vector<std::string> permissions,
                                          std::function<void(const SocialLoginResponse&)> onAnswer) = 0;
    virtual void logout() = 0;
    virtual void graphGet(std::string_view path, ResponseHandler onAnswer) = 0;
    virtual void postToFeed(const FeedPost& post, ResponseHandler onAnswer) = 0;
    virtual void sendAppRequest(const AppRequest& request, ResponseHandler onAnswer) = 0;
    virtual void logAppEvent(std::string_view name, const codec::Json& parameters) = 0;
    virtual void poll() = 0;
};

// The process-wide social network: the one installed last, or a LocalSocialNetwork while none is
// (logged in as the player scripted in "local_social_network.json" of the persistent data folder,
// when that file is there).
SocialNetwork& socialNetwork();
void installSocialNetwork(std::unique_ptr<SocialNetwork> replacement);

}  // namespace engine::services
