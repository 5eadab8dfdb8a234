#include "platform/services/LocalSignInService.h"

#include <utility>

namespace engine::services {

void LocalSignInService::login(std::function<void(bool loggedIn)> onAnswer) {
    deferred_.post([this, onAnswer = std::move(onAnswer)] {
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
    deferred_.post([this, email, onAnswer = std::move(onAnswer)] {
        const bool valid = loggedIn_ && email == account_->user.email;
        if (onAnswer) onAnswer(valid ? SignInToken{account_->token, true} : SignInToken{});
    });
}

void LocalSignInService::requestPictureUrls(std::vector<std::string> userIds,
                                            std::function<void(const PictureUrls&)> onAnswer) {
    deferred_.post([this, userIds = std::move(userIds), onAnswer = std::move(onAnswer)] {
        PictureUrls urls;
        if (loggedIn_)
            for (const auto& id : userIds) urls.emplace_back(id, account_->user.photoUrl);
        if (onAnswer) onAnswer(urls);
    });
}

}  // namespace engine::services
