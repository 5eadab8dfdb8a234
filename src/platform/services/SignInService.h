#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::services {

struct SignInUser {
    std::string name;
    std::string photoUrl;
    std::string profileUrl;
    std::string email;
};

struct SignInToken {
    std::string token;  // a secret: never logged or stored in the clear
    bool valid = false;
};

// User id and picture address, in the order asked for.
using PictureUrls = std::vector<std::pair<std::string, std::string>>;

// The second sign-in service, beside the social network. Each request answers once, later,
// from poll on the main thread.
class SignInService {
public:
    virtual ~SignInService() = default;
    virtual void login(std::function<void(bool loggedIn)> onAnswer) = 0;
    virtual void requestUserData(std::function<void(const SignInUser&)> onAnswer) = 0;
    virtual void requestAccessToken(const std::string& email, std::function<void(const SignInToken&)> onAnswer) = 0;
    virtual void requestPictureUrls(std::vector<std::string> userIds,
                                    std::function<void(const PictureUrls&)> onAnswer) = 0;
    virtual void poll() = 0;
};

// The process-wide service: the one installed last, or a LocalSignInService while none is (signed
// in as the account scripted in "local_sign_in.json" of the persistent data folder, when that
// file is there).
SignInService& signInService();
void installSignInService(std::unique_ptr<SignInService> replacement);

}  // namespace engine::services
