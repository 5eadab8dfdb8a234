#pragma once

#include "core/HookHandle.h"
#include "game/ui/shared/SocialUILink.h"
#include "platform/engine/Component.h"

// Gives the shared widgets the social services while it lives: the social network's login and
// token, the back end's requests, the player's picture, and the avatar size.
class OnlineUIHooks : public engine::Component {
public:
    static constexpr float kAvatarPixels = 58;

    // Sizes an avatar so that its picture shows 58 by 58 pixels; nothing without a picture.
    static void ScaleAvatarSpriteRenderer(engine::render::SpriteRenderer& renderer);

    void awake() override { handle_ = SocialUILink::Install(link_); }
    void onDestroy() override { handle_ = {}; }

private:
    class Link : public SocialUILink {
    public:
        void Login(std::function<void()> success, std::function<void()> failure, std::function<void()> error) override;
        std::string Token() const override;
        void LoginWithFacebook(const std::string& token) override;
        void StopAnyRequest() override;
        void ScaleAvatarSpriteRenderer(engine::render::SpriteRenderer& renderer) override {
            OnlineUIHooks::ScaleAvatarSpriteRenderer(renderer);
        }
        engine::render::Sprite GetPicture() const override;
        int PendingNotifications() const override;
    };

    Link link_;
    QRT::Core::HookHandle handle_;
};
