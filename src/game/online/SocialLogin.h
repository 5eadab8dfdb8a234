#pragma once

#include <functional>

// The login of the pages' social-network buttons: the social network's login, and on success the
// network's picture becomes the player's and the back end logs in with the network's token
// (backEndCallback hears how that ended). Exactly one of onSuccess and onFailure follows; a
// declined login, an error and a missing social-network manager are failures.
namespace SocialLogin {

void Start(std::function<void()> onSuccess, std::function<void()> onFailure,
           std::function<void(bool)> backEndCallback = {});

}  // namespace SocialLogin
