#pragma once

#include <filesystem>
#include <optional>

#include "platform/services/DeferredCalls.h"
#include "platform/services/SignInService.h"

namespace engine::services {

// A sign-in with no service behind it: refuses logins and answers empty, unless a user is
// scripted (by a test, or by a settings file), who then logs in with a valid token and the same
// picture address for every id.
class LocalSignInService : public SignInService {
public:
    struct Account {
        SignInUser user;
        std::string token;
    };

    // An account scripted in a JSON file: {"name", "photoUrl", "profileUrl", "email", "token"},
    // all texts. None, with a log line, when the file is broken; none without one when there is
    // no file.
    static std::optional<Account> readAccountFile(const std::filesystem::path& file);

    void login(std::function<void(bool loggedIn)> onAnswer) override;
    void requestUserData(std::function<void(const SignInUser&)> onAnswer) override;
    void requestAccessToken(const std::string& email, std::function<void(const SignInToken&)> onAnswer) override;
    void requestPictureUrls(std::vector<std::string> userIds, std::function<void(const PictureUrls&)> onAnswer) override;
    void poll() override { deferred_.runDue(); }

    void setAccount(Account account) { account_ = std::move(account); }

private:
    bool loggedIn_ = false;
    std::optional<Account> account_;
    DeferredCalls deferred_;
};

}  // namespace engine::services
