#pragma once

#include <functional>
#include <string>

#include "core/InstallableLink.h"
#include "platform/render/Sprite.h"

namespace engine::render {
class SpriteRenderer;
}

// What the shared widgets ask of the social services beyond DurvantFacebookManager.IsLoggedIn:
// the social network's login and token (DurvantFacebookManager), the back end
// (QxSocialApiManager), the display data (DurvantQxSocialApiData) and the pending fuel gifts
// (DurvantNotificationManager). While none is installed nothing is asked and no picture is shown.
class SocialUILink : public InstallableLink<SocialUILink> {
public:
    // DurvantFacebookManager.Login and Token; the token is a secret, never logged.
    virtual void Login(std::function<void()> success, std::function<void()> failure, std::function<void()> error) = 0;
    virtual std::string Token() const = 0;
    // QxSocialApiManager.LoginWithFacebook (no callback), StopAnyRequest, ScaleAvatarSpriteRenderer
    virtual void LoginWithFacebook(const std::string& token) = 0;
    virtual void StopAnyRequest() = 0;
    virtual void ScaleAvatarSpriteRenderer(engine::render::SpriteRenderer& renderer) = 0;
    // DurvantQxSocialApiData.GetPicture
    virtual engine::render::Sprite GetPicture() const = 0;
    // DurvantNotificationManager.PendingNotifications
    virtual int PendingNotifications() const = 0;
};
