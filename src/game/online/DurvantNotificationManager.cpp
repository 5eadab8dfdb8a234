/*
 * Counts invites and fuel gifts against allowances per period and leads the player through
 * received gifts one popup at a time. The invite and gift lists are loaded on first access and
 * stored again as they change. Back-end answers come in callbacks that reach the manager through a
 * Ref. Received gifts go round a loop: the mailbox listing fills the pending list,
 * ShowGiftReceivedPopup fetches its front, OnGiftFetched removes it and opens the popup, and
 * PopupClosed starts the next one or turns to the invite rewards.
 */
#include "game/online/DurvantNotificationManager.h"

#include <algorithm>

#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/online/QxSocialApiManager.h"
#include "game/ui/popups/UIFBGiftPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

using Prefs = EncryptedPlayerPrefs;
using QxSocialApiUtils::LoginType;

namespace {

// A stored list is its items joined by ","; inside an item "%" and "," are written "%25" and
// "%2C", so names and ids with commas come back whole (lists stored before read the same).
std::string EscapeItem(std::string_view item) {
    // Escaping "%" as well keeps a literal "%2C" in a name apart from an escaped comma: it is
    // stored as "%252C" and reads back as "%2C".
    std::string text;
    for (const char c : item) {
        if (c == '%') text += "%25";
        else if (c == ',') text += "%2C";
        else text += c;
    }
    return text;
}

std::string UnescapeItem(std::string_view item) {
    std::string text;
    for (std::size_t i = 0; i < item.size(); ++i) {
        // Near the end substr gives fewer than three characters, so a trailing "%" matches neither
        // code and is copied as it stands. The jump of two plus the loop's own step passes the
        // whole code, so decoded text is not decoded again.
        if (item[i] == '%' && item.substr(i, 3) == "%2C") text += ',', i += 2;
        else if (item[i] == '%' && item.substr(i, 3) == "%25") text += '%', i += 2;
        else text += item[i];
    }
    return text;
}

// Repeated items keep the first; a missing or empty entry is an empty list.
std::vector<std::string> LoadList(std::string_view key) {
    const std::string stored = Prefs::GetString(key, "");
    std::vector<std::string> items;
    if (stored.empty()) return items;
    std::size_t begin = 0;
    // With <= a trailing comma still gives a last, empty item: "a," reads as "a" and "". The last
    // round leaves begin at size + 1, which ends the loop.
    while (begin <= stored.size()) {
        std::size_t end = stored.find(',', begin);
        if (end == std::string::npos) end = stored.size();
        std::string item = UnescapeItem(std::string_view(stored).substr(begin, end - begin));
        if (std::ranges::find(items, item) == items.end()) items.push_back(std::move(item));
        begin = end + 1;
    }
    return items;
}

void StoreList(std::string_view key, const std::vector<std::string>& items) {
    // An empty list becomes the empty text, which LoadList reads back as no items.
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ',';
        text += EscapeItem(items[i]);
    }
    Prefs::SetString(key, text);
}

bool Contains(const std::vector<std::string>& items, const std::string& item) {
    return std::ranges::find(items, item) != items.end();
}

// Adds the item when absent; true when it was added.
bool AddOnce(std::vector<std::string>& items, const std::string& item) {
    if (Contains(items, item)) return false;
    items.push_back(item);
    return true;
}

void SetHomeButton(UIButton::StateType state) {
    if (UIRoot* root = UIRoot::Instance())
        if (UIButton* home = root->HomeButton()) home->SetState(state);
}

void BroadcastToUI(std::string_view message, const engine::MessageArg& arg = {}) {
    if (UIManager* ui = UIManager::Instance()) engine::broadcast(ui->gameObject(), message, arg);
}

}  // namespace

DurvantNotificationManager* DurvantNotificationManager::Instance() {
    DurvantNotificationManager* manager = Get();
    if (manager && !manager->initialised_) manager->Initialise();
    return manager;
}

void DurvantNotificationManager::Initialise() {
    // Set before anything is loaded, so an Instance() call made meanwhile returns the manager and
    // does not start over.
    initialised_ = true;
    waitingForInviteReward_ = LoadList(kWaitForReward);
    alreadyInvited_ = LoadList(kAlreadyInvited);
    alreadyGifted_ = LoadList(kAlreadyGifted);
    reInviteList_ = LoadList(kReInvited);
    // Without a loader the defaults of the header stand: five invites, five gifts and periods of
    // one day.
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance()) {
        maxInvites_ = loader->GetMaxInvites();
        maxGifts_ = loader->GetMaxGifts();
        invitePeriod_ = loader->GetDaysResetInvites();
        giftPeriod_ = loader->GetDaysResetGifts();
    }
    // An invite period of 0 means invites are not reset; the day counter still falls, but
    // ResetGiftAndInviteDone no longer acts on it.
    neverResetInvites_ = invitePeriod_ == 0;
    // The range reaches below zero because the counter of invites that are not reset keeps falling
    // past it.
    daysToResetDiamondsreward_ = Prefs::GetIntInRange(kDaysToResetReward, invitePeriod_, -EncryptedPlayerPrefs::kMostStoredCount, EncryptedPlayerPrefs::kMostStoredCount);
    friendsInvitedToday_ = Prefs::GetIntInRange(kInvitedFriendsId, 0, 0, EncryptedPlayerPrefs::kMostStoredCount);
    daysToResetGiftsLimit_ = Prefs::GetIntInRange(kDaysToResetGifts, giftPeriod_, -EncryptedPlayerPrefs::kMostStoredCount, EncryptedPlayerPrefs::kMostStoredCount);
    giftsDoneToday_ = Prefs::GetIntInRange(kGiftsDoneId, 0, 0, EncryptedPlayerPrefs::kMostStoredCount);
}

int DurvantNotificationManager::InvitesRemaining() const {
    // With 5 allowed and 7 counted this gives 0, not -2. The upper bound is held at 0 or more
    // because std::clamp needs its low bound not to exceed the high one, even if the setting is
    // negative.
    return std::clamp(maxInvites_ - friendsInvitedToday_, 0, std::max(maxInvites_, 0));
}

int DurvantNotificationManager::GiftRemaining() const {
    // With 5 allowed, 3 counted and 1 on its way, 1 remains; quick taps cannot overspend while
    // answers are awaited.
    const int used = giftsDoneToday_ + static_cast<int>(giftsInFlight_.size());
    return std::clamp(maxGifts_ - used, 0, std::max(maxGifts_, 0));
}

bool DurvantNotificationManager::IsAlreadyInvited(const std::string& friendId) const {
    return Contains(alreadyInvited_, friendId);
}

bool DurvantNotificationManager::IsReInvited(const std::string& friendId) const { return Contains(reInviteList_, friendId); }

bool DurvantNotificationManager::GiftAlreadyDone(const std::string& friendId) const {
    return Contains(alreadyGifted_, friendId) || giftsInFlight_.contains(friendId);
}

// ---- Invites

void DurvantNotificationManager::AddToInvitedList(const std::string& friendId, const std::string&) {
    // Worked out before the counter and the lists change, or the invite would count against
    // itself: with 5 allowed and 4 counted the fifth still earns, though nothing remains after it.
    const bool earns = !IsReInvited(friendId) && !IsAlreadyInvited(friendId) && InvitesRemaining() > 0;
    // A re-invite costs none of the allowance.
    if (!IsReInvited(friendId)) ++friendsInvitedToday_;
    Prefs::SetInt(kInvitedFriendsId, friendsInvitedToday_);
    // Equality ties the popup to reaching the limit: with 5 allowed the fifth invite opens it, and
    // a sixth does not.
    if (friendsInvitedToday_ == maxInvites_)
        if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
            transitions->OpenPopup("FBFeedbackPopup");
    if (AddOnce(alreadyInvited_, friendId)) StoreList(kAlreadyInvited, alreadyInvited_);
    // The waiting list is not touched by the period reset, so a friend who joins in a later period
    // is still paid for.
    if (earns && AddOnce(waitingForInviteReward_, friendId)) StoreList(kWaitForReward, waitingForInviteReward_);
}

void DurvantNotificationManager::CheckForInviteAccepted() {
    // With nobody waiting, the friends need not be asked for at all.
    if (waitingForInviteReward_.empty()) return;
    QxSocialApiManager* social = QxSocialApiManager::Instance();
    if (!social) return;
    engine::Ref<DurvantNotificationManager> self = this;
    social->GetFriends([self](bool ok) {
        DurvantNotificationManager* manager = self.get();
        const QxSocialApiManager* backEnd = QxSocialApiManager::Instance();
        if (!manager || !ok || !backEnd || !backEnd->Friends()) return;
        // Matched by the social-network id, which is what the invite lists hold, not by the
        // back-end id. PayInvite shortens the waiting list and not the list walked here, so a
        // friend listed twice is paid for once.
        for (const auto& friendData : *backEnd->Friends())
            if (friendData.loginType == LoginType::Facebook && Contains(manager->waitingForInviteReward_, friendData.loginTypeId))
                manager->PayInvite(friendData.loginTypeId);
    });
}

// The friend leaves the waiting list before the diamonds are added: each invite pays once.
void DurvantNotificationManager::PayInvite(const std::string& friendId) {
    std::erase(waitingForInviteReward_, friendId);
    StoreList(kWaitForReward, waitingForInviteReward_);
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    const int diamonds = loader ? loader->GetFacebookDiamondsForInvite() : 0;
    PlayerPersistentData::Instance().IncrementCurrency(CurrencyType::SecondCurrency, static_cast<float>(diamonds));
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
    engine::logInfo("DurvantNotificationManager: an invited friend joined; ", diamonds, " diamonds");
}

// ---- Gifts

void DurvantNotificationManager::SendFuelGift(const std::string& friendId) {
    QxSocialApiManager* social = QxSocialApiManager::Instance();
    if (!social) {
        engine::logWarning("DurvantNotificationManager: no back end; the fuel gift is not sent");
        return;
    }
    // Entered before the request, so GiftRemaining and GiftAlreadyDone take the gift into account
    // until the answer comes.
    giftsInFlight_.insert(friendId);
    engine::Ref<DurvantNotificationManager> self = this;
    social->SendNotification(friendId, std::string(fuel_notification_id), std::to_string(fuel_gift_value),
                             [self, friendId](bool sent) {
                                 DurvantNotificationManager* manager = self.get();
                                 if (!manager) return;
                                 // The set may hold the same friend several times. Erasing through
                                 // the iterator removes one entry; erasing by id would also drop
                                 // other gifts to that friend still on their way.
                                 if (const auto found = manager->giftsInFlight_.find(friendId);
                                     found != manager->giftsInFlight_.end())
                                     manager->giftsInFlight_.erase(found);
                                 // After a failed send neither the counter nor the gifted list has
                                 // changed, so the place in the allowance is free again.
                                 if (sent) manager->CountGiftSent(friendId);
                             });
}

void DurvantNotificationManager::CountGiftSent(const std::string& friendId) {
    // The counter rises with each gift while the list holds a friend once, so the allowance is
    // spent by gifts, not by friends.
    ++giftsDoneToday_;
    Prefs::SetInt(kGiftsDoneId, giftsDoneToday_);
    AddToGiftedList(friendId);
}

void DurvantNotificationManager::AddToGiftedList(const std::string& friendId) {
    AddOnce(alreadyGifted_, friendId);
    StoreList(kAlreadyGifted, alreadyGifted_);
}

void DurvantNotificationManager::OnLoginSuccessuful() {
    CheckForFuelGiftNotifications();
    const UIManager* ui = UIManager::Instance();
    // While a popup is in front the invite check is put off; PopupClosed makes it once no gift is
    // pending.
    if (!ui || !ui->FrontPopup()) CheckForInviteAccepted();
}

// Only fuel gifts wait for a popup; other messages stay in the mailbox.
void DurvantNotificationManager::CheckForFuelGiftNotifications() {
    QxSocialApiManager* social = QxSocialApiManager::Instance();
    if (!social) return;
    engine::Ref<DurvantNotificationManager> self = this;
    social->ReceiveAllNotifications(
        [self](const std::vector<QxSocialApiUtils::ReceivedNotification>& messages) {
            DurvantNotificationManager* manager = self.get();
            if (!manager) return;
            // The list is replaced, not added to: this runs periodically, and a message still in
            // the mailbox would otherwise be entered again each time.
            manager->fuelNotificationList_.clear();
            for (const auto& message : messages)
                if (message.contentType == fuel_notification_id)
                    manager->fuelNotificationList_.push_back({message.senderId, message.messageId});
            BroadcastToUI("UpdateFacebookButtonText", true);
        },
        [] { engine::logInfo("*** OnNotificationReceivedFailed"); });
}

void DurvantNotificationManager::ResetGiftAndInviteDone(int daysPassed) {
    daysToResetDiamondsreward_ -= daysPassed;
    daysToResetGiftsLimit_ -= daysPassed;
    if (daysToResetDiamondsreward_ <= 0 && !neverResetInvites_) {
        // A full period starts again whatever the overshoot: with 2 days left and 3 passed the
        // counter reaches -1 and goes back to invitePeriod_, not to one less.
        daysToResetDiamondsreward_ = invitePeriod_;
        // Copied before the list is cleared. Friends of the period just ended become re-invites,
        // which neither earn nor cost. The earlier re-invite list is replaced, so a friend not
        // invited during that period counts as new again.
        reInviteList_ = alreadyInvited_;
        StoreList(kReInvited, reInviteList_);
        alreadyInvited_.clear();
        StoreList(kAlreadyInvited, alreadyInvited_);
        friendsInvitedToday_ = 0;
        Prefs::SetInt(kInvitedFriendsId, 0);
    }
    // Gifts have no exception for a period of 0: the counter is then at or below zero on each call
    // with daysPassed of 0 or more, and the gifts are reset.
    if (daysToResetGiftsLimit_ <= 0) {
        daysToResetGiftsLimit_ = giftPeriod_;
        alreadyGifted_.clear();
        StoreList(kAlreadyGifted, alreadyGifted_);
        giftsDoneToday_ = 0;
        Prefs::SetInt(kGiftsDoneId, 0);
    }
    // Stored even when no period ended, so a partly run countdown survives a restart.
    Prefs::SetInt(kDaysToResetReward, daysToResetDiamondsreward_);
    Prefs::SetInt(kDaysToResetGifts, daysToResetGiftsLimit_);
}

// ---- The received-gift popups

void DurvantNotificationManager::ShowGiftReceivedPopup() {
    QxSocialApiManager* social = QxSocialApiManager::Instance();
    if (!social || fuelNotificationList_.empty()) return;
    const std::string messageId = fuelNotificationList_.front().messageId;
    if (messageId == giftBeingFetched_) return;  // shown twice at once: one fetch
    engine::Ref<DurvantNotificationManager> self = this;
    giftBeingFetched_ = messageId;  // from the friends list's fetch on, which comes first when unknown
    if (!social->Friends()) {
        social->GetFriends([self](bool ok) {
            DurvantNotificationManager* manager = self.get();
            // Cleared before ShowGiftReceivedPopup is called again, or its check for a fetch under
            // way would return at once for the same message.
            if (manager) manager->giftBeingFetched_.clear();
            const QxSocialApiManager* backEnd = QxSocialApiManager::Instance();
            // Friends() must hold a list here: the second call then goes on to fetch the message
            // and does not ask for the friends again.
            if (manager && ok && backEnd && backEnd->Friends()) manager->ShowGiftReceivedPopup();
            else engine::logInfo("*** OnNotificationReceivedFailed");
        });
        return;
    }
    social->ReceiveSingleNotification(
        messageId,
        [self](const QxSocialApiUtils::ReceivedNotification& message) {
            if (DurvantNotificationManager* manager = self.get()) manager->OnGiftFetched(message);
        },
        [self] {
            // A chain that cannot go on gives the home button back.
            if (DurvantNotificationManager* manager = self.get()) manager->giftBeingFetched_.clear();
            engine::logInfo("*** OnNotificationReceivedFailed");
            const UIManager* ui = UIManager::Instance();
            // An open gift popup needs the home button disabled, so the button comes back here
            // only when none is in the stack.
            if (!ui || !ui->IsPopupInStack("FBGiftReceivedPopup")) SetHomeButton(UIButton::StateType::Normal);
        });
}

void DurvantNotificationManager::OnGiftFetched(const QxSocialApiUtils::ReceivedNotification& message) {
    giftBeingFetched_.clear();
    // Removed by message id and not from the front, because a mailbox check may have refilled the
    // list during the fetch.
    std::erase_if(fuelNotificationList_, [&](const NotificationData& entry) { return entry.messageId == message.messageId; });
    if (message.contentType != fuel_notification_id) return;
    QxSocialApiManager* backEnd = QxSocialApiManager::Instance();
    // Deleted before the sender is checked, so a gift that is dropped below does not stay in the
    // mailbox to be listed again.
    if (backEnd) backEnd->DeleteNotification(message.messageId);
    const auto* friends = backEnd && backEnd->Friends() ? &*backEnd->Friends() : nullptr;
    // Here the back-end id is compared, because that is what a message carries as its sender;
    // invites go by the social-network id.
    if (!friends || std::ranges::find(*friends, message.senderId, &QxSocialApiUtils::FriendData::id) == friends->end()) {
        engine::logWarning("DurvantNotificationManager: a fuel gift from a player who is no friend is dropped");
        BroadcastToUI("UpdateFacebookButtonText", true);
        // A dropped gift opens no popup whose closing would bring up the next one, so the next is
        // started here. Each round has taken its entry off the list, which ends the chain.
        if (!fuelNotificationList_.empty()) ShowGiftReceivedPopup();
        return;
    }
    const bool sendBack = !GiftAlreadyDone(message.senderId) && GiftRemaining() > 0;
    OpenGiftReceivedPopup(message.senderId, message.senderName, message.senderPicture, sendBack);
    BroadcastToUI("UpdateFacebookButtonText", true);
    if (UIRoot* root = UIRoot::Instance()) engine::broadcast(root->gameObject(), "HideLoadingPopup");
}

void DurvantNotificationManager::OpenGiftReceivedPopup(const std::string& senderId, const std::string& senderName,
                                                       const engine::render::Sprite& picture, bool sendBack) {
    // The button stays disabled through a run of gifts; PopupClosed gives it back after the last.
    SetHomeButton(UIButton::StateType::Disabled);
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OpenPopup("FBGiftReceivedPopup");
    const UIManager* ui = UIManager::Instance();
    UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    // Only a popup in front that has the gift component is filled in; if something else is in
    // front, it is left alone.
    if (auto* gift = front ? front->getComponent<UIFBGiftPopup>() : nullptr)
        gift->Initialize(senderId, senderName, picture, sendBack);
}

void DurvantNotificationManager::PopupClosed() {
    DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    engine::Ref<DurvantNotificationManager> self = this;
    // The next gift is shown from the closing's callback, and this branch returns early so that
    // the home button stays disabled between gifts.
    if (!fuelNotificationList_.empty()) {
        if (!transitions) return;
        transitions->ClosePopup([self] {
            if (DurvantNotificationManager* manager = self.get()) manager->ShowGiftReceivedPopup();
        });
        return;
    }
    if (transitions) {
        // The invite check waits for the closing too, and runs only after the last gift.
        if (waitingForInviteReward_.empty()) transitions->ClosePopup();
        else transitions->ClosePopup([self] {
            if (DurvantNotificationManager* manager = self.get()) manager->CheckForInviteAccepted();
        });
    }
    SetHomeButton(UIButton::StateType::Normal);
}
