#pragma once

#include <string>
#include <vector>

#include "core/Manager.h"
#include "platform/render/Sprite.h"

// Checks the social network's fuel gifts and invites while a login exists, and runs the popups of
// received gifts.
class DurvantNotificationManager : public Manager<DurvantNotificationManager> {
public:
    using Base = Manager<DurvantNotificationManager>;

    static DurvantNotificationManager* Instance() { return Get(); }

    // Called after a login and every 30 s while one exists. The fuel-gift and invite checks come
    // with the social back end; for now it counts the checks asked for.
    void OnLoginSuccessuful() { ++checksRequested_; }
    int ChecksRequested() const { return checksRequested_; }

    // One received gift on screen: the home button disabled, "FBGiftReceivedPopup" opened and
    // given the sender.
    void OpenGiftReceivedPopup(const std::string& senderId, const std::string& senderName,
                               const engine::render::Sprite& picture, bool sendBack);
    // The gift popup's accept and the thank-you popup's collect: the front popup closes and the
    // home button works again. (Pending gifts, which chain the next popup, and the accepted-invite
    // check come with the mailbox of the social back end.)
    void PopupClosed();
    // Fuel sent back to a friend. The mailbox message goes out with the social back end; until
    // then the gifts are only remembered.
    void SendFuelGift(const std::string& friendId) { giftsSent_.push_back(friendId); }
    const std::vector<std::string>& GiftsSent() const { return giftsSent_; }

private:
    int checksRequested_ = 0;
    std::vector<std::string> giftsSent_;
};
