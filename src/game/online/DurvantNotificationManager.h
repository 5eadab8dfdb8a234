#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Manager.h"
#include "game/online/QxSocialApiUtils.h"
#include "platform/render/Sprite.h"

// The player's social-network invites and fuel gifts: the allowances of the current period,
// the friends already invited or gifted, the invited friends who have not joined yet, and the
// fuel gifts waiting in the back end's mailbox, shown one popup after another.
class DurvantNotificationManager : public Manager<DurvantNotificationManager> {
public:
    using Base = Manager<DurvantNotificationManager>;

    static constexpr std::string_view fuel_notification_id = "gift_fuel_notification";
    static constexpr int fuel_gift_value = 1;
    static constexpr std::string_view kInvitedFriendsId = "fb_tinv";
    static constexpr std::string_view kGiftsDoneId = "key_gd";
    static constexpr std::string_view kDaysToResetReward = "key_dtrrew";
    static constexpr std::string_view kDaysToResetGifts = "key_dtrg";
    static constexpr std::string_view kAlreadyInvited = "key_ai";
    static constexpr std::string_view kReInvited = "key_rei";
    static constexpr std::string_view kAlreadyGifted = "key_ag";
    static constexpr std::string_view kWaitForReward = "key_wr";

    struct NotificationData {
        std::string id;  // the sender's back-end id
        std::string messageId;
    };

    // Initialised on first use from the settings and the stored counts.
    static DurvantNotificationManager* Instance();

    int PendingNotifications() const { return static_cast<int>(fuelNotificationList_.size()); }
    const std::vector<NotificationData>& FuelNotificationList() const { return fuelNotificationList_; }
    int InvitesRemaining() const;
    // Gifts on their way count against the allowance until the back end answers.
    int GiftRemaining() const;
    // Invites are kept by the friend's social-network id: names are neither unique nor fixed.
    bool IsAlreadyInvited(const std::string& friendId) const;
    bool IsReInvited(const std::string& friendId) const;
    // Gifted, or a gift to the friend is on its way.
    bool GiftAlreadyDone(const std::string& friendId) const;

    // After a successful invite. An invite that earns (neither a re-invite nor past the
    // allowance) pays its diamonds once the friend joins.
    void AddToInvitedList(const std::string& friendId, const std::string& friendName);
    // One fuel unit to a friend through the mailbox; counted once the back end has it.
    void SendFuelGift(const std::string& friendId);
    void AddToGiftedList(const std::string& friendId);

    // After a back-end login, and periodically while the social network is logged in.
    void OnLoginSuccessuful();
    void CheckForFuelGiftNotifications();
    // Pays the invites of friends who have joined since.
    void CheckForInviteAccepted();
    void ResetGiftAndInviteDone(int daysPassed);

    // The first pending gift, fetched with its sender, in "FBGiftReceivedPopup"; only a friend's
    // gift gives fuel and may be sent back: another's is deleted unshown. The friends are listed
    // first when the back end has not listed them yet.
    void ShowGiftReceivedPopup();
    // One received gift on screen: the home button disabled, the popup opened and given the sender.
    void OpenGiftReceivedPopup(const std::string& senderId, const std::string& senderName,
                               const engine::render::Sprite& picture, bool sendBack);
    // The gift popup's accept and the thank-you popup's collect: the next pending gift, or the
    // home button back.
    void PopupClosed();

private:
    void Initialise();
    void CountGiftSent(const std::string& friendId);
    void PayInvite(const std::string& friendId);
    // The single message fetched for the first pending gift.
    void OnGiftFetched(const QxSocialApiUtils::ReceivedNotification& message);

    bool initialised_ = false;
    int maxInvites_ = 5;
    int maxGifts_ = 5;
    int invitePeriod_ = 1;
    int giftPeriod_ = 1;
    bool neverResetInvites_ = false;
    int friendsInvitedToday_ = 0;
    int giftsDoneToday_ = 0;
    int daysToResetDiamondsreward_ = 1;
    int daysToResetGiftsLimit_ = 1;
    std::vector<std::string> alreadyInvited_;
    std::vector<std::string> reInviteList_;
    std::vector<std::string> alreadyGifted_;
    std::vector<std::string> waitingForInviteReward_;
    std::multiset<std::string> giftsInFlight_;
    std::vector<NotificationData> fuelNotificationList_;
    std::string giftBeingFetched_;  // a message id while its fetch is on its way
};
