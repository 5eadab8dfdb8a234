#include "platform/services/LocalSocialNetwork.h"

#include <utility>

#include "platform/engine/Log.h"

namespace engine::services {
namespace {

codec::Json friendList(const std::vector<LocalSocialNetwork::Friend>& friends) {
    codec::Json data = codec::Json::array();
    for (const auto& f : friends)
        data.push_back({{"id", f.id}, {"name", f.name}, {"picture", {{"data", {{"url", f.pictureUrl}}}}}});
    return {{"data", data}};
}

}  // namespace

void LocalSocialNetwork::initialize(std::function<void()> onInitialized) {
    deferred_.post([this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        if (onInitialized) onInitialized();
    });
}

std::optional<SocialAccessToken> LocalSocialNetwork::accessToken() const {
    if (!loggedIn_) return std::nullopt;
    return SocialAccessToken{user_->id, user_->token};
}

void LocalSocialNetwork::loginWithReadPermissions(std::vector<std::string> /*permissions*/,
                                                  std::function<void(const SocialLoginResponse&)> onAnswer) {
    deferred_.post([this, onAnswer = std::move(onAnswer)] {
        SocialLoginResponse response;
        if (loginError_) {
            response.error = *std::exchange(loginError_, std::nullopt);
        } else {
            loggedIn_ = user_.has_value();
            response.loggedIn = loggedIn_;
        }
        if (onAnswer) onAnswer(response);
    });
}

void LocalSocialNetwork::respond(ResponseHandler onAnswer, std::function<SocialResponse()> answer) {
    deferred_.post([this, onAnswer = std::move(onAnswer), answer = std::move(answer)] {
        SocialResponse response = loggedIn_ ? answer() : SocialResponse{"Not logged in", {}};
        if (onAnswer) onAnswer(response);
    });
}

SocialResponse LocalSocialNetwork::answerGraph(const std::string& path) const {
    if (path == "/me") return {"", {{"id", user_->id}, {"name", user_->name}, {"locale", user_->locale}}};
    if (path == "/me/friends") return {"", friendList(user_->friends)};
    if (path == "/me/invitable_friends") return {"", friendList(user_->invitableFriends)};
    return {"Unknown graph path " + path, {}};
}

void LocalSocialNetwork::graphGet(std::string_view path, ResponseHandler onAnswer) {
    respond(std::move(onAnswer), [this, path = std::string(path)] { return answerGraph(path); });
}

void LocalSocialNetwork::postToFeed(const FeedPost& post, ResponseHandler onAnswer) {
    respond(std::move(onAnswer), [link = post.link] {
        logInfo("Local social network: feed post of ", link);
        return SocialResponse{"", {{"id", "local-post"}}};
    });
}

void LocalSocialNetwork::sendAppRequest(const AppRequest& request, ResponseHandler onAnswer) {
    respond(std::move(onAnswer), [this, recipients = request.recipients] {
        ++requestsSent_;
        return SocialResponse{"", {{"request", "local-request-" + std::to_string(requestsSent_)}, {"to", recipients}}};
    });
}

void LocalSocialNetwork::logAppEvent(std::string_view name, const codec::Json& /*parameters*/) {
    logDebug("Local social network: app event ", name);
}

}  // namespace engine::services
