/*
 * Plays a social network from one scripted user, read from a JSON file or set directly. Logins and
 * data requests are posted to deferred_ and answered when poll() runs them. Graph reads, feed
 * posts and app requests all pass through respond(), which checks the login before it builds an
 * answer. loggedIn_ is true only while user_ holds a value, and the code that dereferences user_
 * relies on this.
 */
#include "platform/services/LocalSocialNetwork.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/ScriptFile.h"

namespace engine::services {
namespace {

codec::Json friendList(const std::vector<LocalSocialNetwork::Friend>& friends) {
    // Starting from an explicit array makes an empty friend list come out as [] and not as null.
    codec::Json data = codec::Json::array();
    for (const auto& f : friends)
        data.push_back({{"id", f.id}, {"name", f.name}, {"picture", {{"data", {{"url", f.pictureUrl}}}}}});
    return {{"data", data}};
}

// Entries that aren't objects are skipped and missing keys become "", but a key of the wrong type
// throws; readUserFile() catches that.
std::vector<LocalSocialNetwork::Friend> readFriends(const codec::Json& list) {
    std::vector<LocalSocialNetwork::Friend> friends;
    if (!list.is_array()) return friends;
    for (const auto& entry : list)
        if (entry.is_object())
            friends.push_back({entry.value("id", ""), entry.value("name", ""), entry.value("picture", "")});
    return friends;
}

}  // namespace

std::optional<LocalSocialNetwork::User> LocalSocialNetwork::readUserFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = readScriptFile(file);
    if (!text) return std::nullopt;
    const std::optional<codec::Json> json = codec::parseJson(*text);
    // contains() must come before the lookup, since operator[] on a const Json requires the key to
    // exist.
    if (!json || !json->is_object() || !json->contains("id") || !(*json)["id"].is_string()) {
        logWarning("Local social network: ", file.filename().string(), " is not a scripted user; none is used");
        return std::nullopt;
    }
    // value() uses its default for a missing key but throws when the type doesn't fit, so
    // "locale": 5 rejects the whole user instead of giving a partly filled one.
    try {
        User user{json->value("id", ""), json->value("name", ""), json->value("token", ""),
                  json->value("locale", "en_US"), readFriends(json->value("friends", codec::Json::array())),
                  readFriends(json->value("invitableFriends", codec::Json::array())), json->value("birthday", ""), {},
                  json->value("loggedIn", false)};
        // For a file /data/user.json, "pics" becomes /data/pics; an absolute path replaces the
        // parent folder altogether.
        if (const std::string pictures = json->value("pictures", ""); !pictures.empty())
            user.pictureFolder = file.parent_path() / pictures;
        return user;
    } catch (const codec::Json::exception&) {
        logWarning("Local social network: ", file.filename().string(), " has a value of the wrong kind; none is used");
        return std::nullopt;
    }
}

std::string LocalSocialNetwork::graphAddress() const {
    if (!user_ || user_->pictureFolder.empty()) return {};
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(user_->pictureFolder, error);
    std::string address = "file://";
    address += folder.generic_string();
    return address;
}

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
            // Takes the error and clears it in one step, so a scripted failure hits a single
            // login. loggedIn_ is left alone, so an earlier login survives the failure.
            response.error = *std::exchange(loginError_, std::nullopt);
        } else {
            loggedIn_ = user_.has_value();
            response.loggedIn = loggedIn_;
        }
        if (onAnswer) onAnswer(response);
    });
}

// The login is tested when the call runs: a logout() between question and answer yields "Not
// logged in", and answer() is never run. This lets the answers use user_ without a check.
void LocalSocialNetwork::respond(ResponseHandler onAnswer, std::function<SocialResponse()> answer) {
    deferred_.post([this, onAnswer = std::move(onAnswer), answer = std::move(answer)] {
        SocialResponse response = loggedIn_ ? answer() : SocialResponse{"Not logged in", {}};
        if (onAnswer) onAnswer(response);
    });
}

// Call only while logged in, as respond() ensures. The first field of the response is the error
// text, empty on success.
SocialResponse LocalSocialNetwork::answerGraph(const std::string& path) const {
    if (path == "/me") {
        codec::Json me = {{"id", user_->id}, {"name", user_->name}, {"locale", user_->locale}};
        // An empty birthday leaves the key out, so a reader sees it as not given.
        if (!user_->birthday.empty()) me["birthday"] = user_->birthday;
        return {"", me};
    }
    if (path == "/me/friends") return {"", friendList(user_->friends)};
    if (path == "/me/invitable_friends") return {"", friendList(user_->invitableFriends)};
    return {"Unknown graph path " + path, {}};
}

void LocalSocialNetwork::graphGet(std::string_view path, ResponseHandler onAnswer) {
    // The path is copied into a string because the characters behind the view may not outlive this
    // call.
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
        // Counted when answered, so a request refused for lack of a login uses no number; the
        // first to succeed is "local-request-1".
        ++requestsSent_;
        return SocialResponse{"", {{"request", "local-request-" + std::to_string(requestsSent_)}, {"to", recipients}}};
    });
}

void LocalSocialNetwork::logAppEvent(std::string_view name, const codec::Json& /*parameters*/) {
    logDebug("Local social network: app event ", name);
}

}  // namespace engine::services
