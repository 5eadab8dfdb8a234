#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/DeferredCalls.h"
#include "platform/services/SocialNetwork.h"

namespace engine::services {

// A social network on this machine alone. It initialises at once and declines every login
// unless a user is scripted; a logged-in user answers "/me", "/me/friends" and
// "/me/invitable_friends" from the scripted lists.
class LocalSocialNetwork : public SocialNetwork {
public:
    struct Friend {
        std::string id;
        std::string name;
        std::string pictureUrl;
    };
    struct User {
        std::string id;
        std::string name;
        std::string token;
        std::string locale = "en_US";
        std::vector<Friend> friends;
        std::vector<Friend> invitableFriends;
    };

    void initialize(std::function<void()> onInitialized) override;
    bool isInitialized() const override { return initialized_; }
    bool isLoggedIn() const override { return loggedIn_; }
    std::string appId() const override { return "local"; }
    std::optional<SocialAccessToken> accessToken() const override;
    void loginWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(const SocialLoginResponse&)> onAnswer) override;
    void logout() override { loggedIn_ = false; }
    void graphGet(std::string_view path, ResponseHandler onAnswer) override;
    void postToFeed(const FeedPost& post, ResponseHandler onAnswer) override;
    void sendAppRequest(const AppRequest& request, ResponseHandler onAnswer) override;
    void logAppEvent(std::string_view name, const codec::Json& parameters) override;
    void poll() override { deferred_.runDue(); }

    // Scripting
    void setUser(User user) { user_ = std::move(user); }  // logins then succeed as this user
    void failNextLogin(std::string error) { loginError_ = std::move(error); }

private:
    SocialResponse answerGraph(const std::string& path) const;
    void respond(ResponseHandler onAnswer, std::function<SocialResponse()> answer);

    bool initialized_ = false;
    bool loggedIn_ = false;
    std::optional<User> user_;
    std::optional<std::string> loginError_;
    int requestsSent_ = 0;
    DeferredCalls deferred_;
};

}  // namespace engine::services
