/*
 * Connects the shared widgets to the managers that do the social work. Each Link method looks its
 * manager up at the time of the call, so a manager may appear or go while the link is installed;
 * when one is absent the method does nothing, gives an empty value or, for Login, reports an
 * error.
 */
#include "game/online/OnlineUIHooks.h"

#include "game/online/DurvantFacebookManager.h"
#include "game/online/DurvantNotificationManager.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/QxSocialApiManager.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"

void OnlineUIHooks::ScaleAvatarSpriteRenderer(engine::render::SpriteRenderer& renderer) {
    const engine::render::Sprite& picture = renderer.sprite;
    // Guards the divisions below; the renderer then keeps the scale it had.
    if (!picture.texture || picture.rect.width <= 0 || picture.rect.height <= 0) return;
    // Each axis is scaled by itself, so a picture that is not square is stretched: 116 by 29 gets
    // the scales 0.5 and 2.
    renderer.transform().setLocalScale({kAvatarPixels / picture.rect.width, kAvatarPixels / picture.rect.height, 1});
}

void OnlineUIHooks::Link::Login(std::function<void()> success, std::function<void()> failure,
                                std::function<void()> error) {
    DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (!facebook) {
        // Without a manager nobody else would answer, so the error callback runs at once, before
        // Login returns.
        if (error) error();
        return;
    }
    facebook->Login(std::move(success), std::move(failure), std::move(error));
}

std::string OnlineUIHooks::Link::Token() const {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    return facebook ? facebook->Token() : std::string();
}

// The social network's picture becomes the player's before the back end hears of the login.
void OnlineUIHooks::Link::LoginWithFacebook(const std::string& token) {
    if (DurvantQxSocialApiData* data = DurvantQxSocialApiData::Instance()) data->OnFacebookPictureAvailable();
    // The two managers are looked up independently: the login still goes out when there is no
    // player data to update.
    if (QxSocialApiManager* backEnd = QxSocialApiManager::Instance()) backEnd->LoginWithFacebook(token);
}

void OnlineUIHooks::Link::StopAnyRequest() {
    if (QxSocialApiManager* backEnd = QxSocialApiManager::Instance()) backEnd->StopAnyRequest();
}

engine::render::Sprite OnlineUIHooks::Link::GetPicture() const {
    const DurvantQxSocialApiData* data = DurvantQxSocialApiData::Instance();
    return data ? data->GetPicture() : engine::render::Sprite{};
}

int OnlineUIHooks::Link::PendingNotifications() const {
    const DurvantNotificationManager* notifications = DurvantNotificationManager::Instance();
    return notifications ? notifications->PendingNotifications() : 0;
}
