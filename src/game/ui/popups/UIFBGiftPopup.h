#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

namespace engine::render {
class SpriteRenderer;
}
class UIEnterExitAnimations;
class UITextField;

// A fuel gift received from a friend (object "FBGiftReceivedPopup"), one at a time: who sent it,
// an accept button that takes the unit and, when the friend has not been gifted yet, sends fuel
// back. The notifications manager opens it and chains the next gift when it closes.
class UIFBGiftPopup : public UIPopup {
public:
    using Base = UIPopup;

    static constexpr int kNameChars = 20;

    static void describe(auto& c) {
        c.message("Signal_OnAcceptGiftRelease", &UIFBGiftPopup::Signal_OnAcceptGiftRelease);
        c.reference(&UIFBGiftPopup::tfTitle);
        c.reference(&UIFBGiftPopup::tfYellowText);
        c.reference(&UIFBGiftPopup::tfWhiteText);
        c.reference(&UIFBGiftPopup::tfAcceptButtonText);
        c.reference(&UIFBGiftPopup::icon);
        c.reference(&UIFBGiftPopup::blackAlphaBG);
    }

    // Scene data.
    engine::Ref<UITextField> tfTitle, tfYellowText, tfWhiteText, tfAcceptButtonText;
    engine::Ref<engine::render::SpriteRenderer> icon;
    engine::Ref<UIEnterExitAnimations> blackAlphaBG;

    void Initialize(const std::string& senderId, const std::string& friendName, const engine::render::Sprite& picture,
                    bool sendBack);
    const std::string& FriendId() const { return friendId; }
    bool SendsFuelBack() const { return sendFuelBack; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void Signal_OnAcceptGiftRelease(UIButton* button);
    void SetBackgroundFade(float endPoint, const std::string& coordinate);

    std::string friendId;
    bool sendFuelBack = false;
    bool accepted = false;
    engine::Ref<engine::render::SpriteRenderer> friendPictureRenderer;  // "content/UserGroup/fb_user"
};
