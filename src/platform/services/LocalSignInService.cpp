/*
 * Answers sign-in requests from one optional account. Each request is posted to deferred_ and
 * reads loggedIn_ and account_ when it runs, not when it is made. A login() must therefore have
 * run with an account set before the other requests give more than empty answers.
 */
#include "platform/services/LocalSignInService.h"

#include <utility>

#include "platform/codec/Json.h"
#include "platform/engine/Log.h"
#include "platform/services/ScriptFile.h"

namespace engine::services {

std::optional<LocalSignInService::Account> LocalSignInService::readAccountFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = readScriptFile(file);
    if (!text) return std::nullopt;
    const std::optional<codec::Json> json = codec::parseJson(*text);
    // An absent key passes, so optional fields can be left out, while "name": 5 rejects the whole
    // file.
    const auto isText = [&](const char* key) {
        const codec::Json* member = json ? codec::findMember(*json, key) : nullptr;
        return !member || member->is_string();
    };
    // The json test has to come first, as the later ones dereference it. Only "email" must be
    // present.
    if (!json || !json->is_object() || !codec::findMember(*json, "email") ||
        !(isText("name") && isText("photoUrl") && isText("profileUrl") && isText("email") && isText("token"))) {
        logWarning("Local sign-in: ", file.filename().string(), " is not a scripted account; none is used");
        return std::nullopt;
    }
    return Account{{codec::readString(*json, "name"), codec::readString(*json, "photoUrl"),
                    codec::readString(*json, "profileUrl"), codec::readString(*json, "email")},
                   codec::readString(*json, "token")};
}

void LocalSignInService::login(std::function<void(bool loggedIn)> onAnswer) {
    deferred_.post([this, onAnswer = std::move(onAnswer)] {
        // loggedIn_ becomes true only when account_ holds a value, and the other requests
        // dereference account_ on that ground.
        loggedIn_ = account_.has_value();
        if (onAnswer) onAnswer(loggedIn_);
    });
}

void LocalSignInService::requestUserData(std::function<void(const SignInUser&)> onAnswer) {
    deferred_.post([this, onAnswer = std::move(onAnswer)] {
        if (onAnswer) onAnswer(loggedIn_ ? account_->user : SignInUser{});
    });
}

void LocalSignInService::requestAccessToken(const std::string& email,
                                            std::function<void(const SignInToken&)> onAnswer) {
    // email is copied because the caller's string may be gone when this runs.
    deferred_.post([this, email, onAnswer = std::move(onAnswer)] {
        const bool valid = loggedIn_ && email == account_->user.email;
        if (onAnswer) onAnswer(valid ? SignInToken{account_->token, true} : SignInToken{});
    });
}

void LocalSignInService::requestPictureUrls(std::vector<std::string> userIds,
                                            std::function<void(const PictureUrls&)> onAnswer) {
    deferred_.post([this, userIds = std::move(userIds), onAnswer = std::move(onAnswer)] {
        // Logged out, the list stays empty; logged in, the ids "7", "7" give two entries, in the
        // order asked.
        PictureUrls urls;
        if (loggedIn_)
            for (const auto& id : userIds) urls.emplace_back(id, account_->user.photoUrl);
        if (onAnswer) onAnswer(urls);
    });
}

}  // namespace engine::services
