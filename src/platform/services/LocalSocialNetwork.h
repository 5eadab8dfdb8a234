#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/DeferredCalls.h"
#include "platform/services/SocialNetwork.h"

namespace engine::services {

// A social network on this machine alone. It initialises at once and declines every login
// unless a user is scripted (by a test, or by a settings file); a logged-in user answers "/me",
// "/me/friends" and "/me/invitable_friends" from the scripted lists, and the pictures are the
// files "<pictureFolder>/<id>/picture".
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
        std::string birthday;                // month/day/year; empty: not given
        std::filesystem::path pictureFolder;  // empty: no pictures
        bool loggedIn = false;                // a login kept from an earlier run
    };

    // A user scripted in a JSON file: {"id", "name", "token", "locale", "birthday", "pictures"
    // (a folder, relative to the file's), "friends" and "invitableFriends" (lists of {"id",
    // "name", "picture"}), "loggedIn" (a kept login)}. None, with a log line, when the file is broken; none without one
    // when there is no file.
    static std::optional<User> readUserFile(const std::filesystem::path& file);

    void initialize(std::function<void()> onInitialized) override;
    bool isInitialized() const override { return initialized_; }
    bool isLoggedIn() const override { return loggedIn_; }
    std::string appId() const override { return "local"; }
    std::string graphAddress() const override;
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
    // Logins then succeed as this user; one it kept is logged in already.
    void setUser(User user) {
        loggedIn_ = user.loggedIn;
        user_ = std::move(user);
    }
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
