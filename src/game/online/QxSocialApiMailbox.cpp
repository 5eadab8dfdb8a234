// The back end's friends list, stored values, mailbox and the pictures they need.
#include <algorithm>

#include "game/online/DurvantFacebookManager.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/GooglePlusManager.h"
#include "game/online/QxSocialApiManager.h"
#include "platform/engine/Log.h"

using QxSocialApiUtils::LoginType;

void QxSocialApiManager::SendWithOwnSlots(const std::function<void(Slots&)>& fill,
                                          const std::function<void(QxSocialApiImplementation&)>& send) {
    // Without a session (no back end, or its login not answered yet) no request can succeed.
    if (!implementation_ || session_.Token().empty()) {
        Slots offline;
        fill(offline);
        engine::logInfo(implementation_ ? "QxSocialApiManager: no back-end session yet; the request fails"
                                        : "QxSocialApiManager: no back end; the request fails");
        // Which slot fails is the request's own business: every failure slot it filled is called.
        for (const SocialCallback<>* failure :
             {&offline.getFriendsFailCallback, &offline.getDataFailCallback, &offline.sendNotificationFailCallback,
              &offline.receiveAllNotificationsFailCallback, &offline.receiveSingleNotificationFailCallback,
              &offline.deleteNotificationFailCallback, &offline.getScoresFailCallback})
            failure->Invoke();
        return;
    }
    auto slots = std::make_shared<Slots>();
    fill(*slots);
    implementation_->SetCallbacksHandler(slots);
    send(*implementation_);
    implementation_->SetCallbacksHandler(callbacksHandler_);
}

// ---- Friends

void QxSocialApiManager::GetFriends(std::function<void(bool)> callback) {
    if (!isLoggedIn_) {
        if (callback) callback(false);
        return;
    }
    requestsWereAborted_ = false;
    engine::Ref<QxSocialApiManager> self = this;
    SendWithOwnSlots(
        [&](Slots& slots) {
            slots.getFriendsSuccessCallback.Set([self, callback](const std::vector<FriendData>& friends) {
                if (QxSocialApiManager* manager = self.get()) manager->friends_ = friends;
                if (callback) callback(true);
            });
            slots.getFriendsFailCallback.Set([self, callback] {
                if (QxSocialApiManager* manager = self.get()) manager->friends_.reset();
                if (callback) callback(false);
            });
        },
        [&](QxSocialApiImplementation& transport) { transport.GetFriends(session_.Token()); });
}

// ---- Stored values

void QxSocialApiManager::GetData(const std::vector<std::string>& fieldsName, const std::vector<std::string>& userIds,
                                 std::function<void(const std::vector<RetrievedData>*)> answer) {
    requestsWereAborted_ = false;
    engine::Ref<QxSocialApiManager> self = this;
    SendWithOwnSlots(
        [&](Slots& slots) {
            slots.getDataSuccessCallback.Set([self, answer](const std::vector<RetrievedData>& rows) {
                if (QxSocialApiManager* manager = self.get()) manager->lastRetrievedDataList_ = rows;
                if (answer) answer(&rows);
            });
            slots.getDataFailCallback.Set([answer] {
                if (answer) answer(nullptr);
            });
        },
        [&](QxSocialApiImplementation& transport) { transport.GetData(session_.Token(), fieldsName, userIds); });
}

// ---- Mailbox

void QxSocialApiManager::SendNotification(const std::string& recipientId, const std::string& contentType,
                                          const std::string& payload, std::function<void(bool)> sent) {
    requestsWereAborted_ = false;
    SendWithOwnSlots(
        [&](Slots& slots) {
            slots.sendNotificationSuccessCallback.Set([sent] {
                if (sent) sent(true);
            });
            slots.sendNotificationFailCallback.Set([sent] {
                engine::logWarning("QxSocialApiManager: a mailbox message could not be sent");
                if (sent) sent(false);
            });
        },
        [&](QxSocialApiImplementation& transport) {
            transport.SendNotification(session_.Token(), recipientId, contentType, payload);
        });
}

void QxSocialApiManager::ReceiveAllNotifications(std::function<void(const std::vector<ReceivedNotification>&)> success,
                                                 std::function<void()> failure) {
    requestsWereAborted_ = false;
    engine::Ref<QxSocialApiManager> self = this;
    SendWithOwnSlots(
        [&](Slots& slots) {
            slots.receiveAllNotificationsSuccessCallback.Set(
                [self, success](const std::vector<ReceivedNotification>& messages) {
                    if (QxSocialApiManager* manager = self.get()) manager->lastReceivedNotifications_ = messages;
                    if (success) success(messages);
                });
            slots.receiveAllNotificationsFailCallback.Set([self, failure] {
                if (QxSocialApiManager* manager = self.get()) manager->lastReceivedNotifications_.clear();
                if (failure) failure();
            });
        },
        [&](QxSocialApiImplementation& transport) { transport.ListNotifications(session_.Token()); });
}

void QxSocialApiManager::ReceiveSingleNotification(const std::string& messageId,
                                                   std::function<void(const ReceivedNotification&)> success,
                                                   std::function<void()> failure) {
    requestsWereAborted_ = false;
    engine::Ref<QxSocialApiManager> self = this;
    SendWithOwnSlots(
        [&](Slots& slots) {
            slots.receiveSingleNotoficationSuccessCallback.Set([self, success](const ReceivedNotification& message) {
                QxSocialApiManager* manager = self.get();
                if (!manager) return;
                if (manager->friends_) {
                    manager->FinishSingleNotification(message, success);
                    return;
                }
                manager->GetFriends([self, message, success](bool) {
                    if (QxSocialApiManager* again = self.get()) again->FinishSingleNotification(message, success);
                });
            });
            slots.receiveSingleNotificationFailCallback.Set([failure] {
                if (failure) failure();
            });
        },
        [&](QxSocialApiImplementation& transport) { transport.ReceiveNotification(session_.Token(), messageId); });
}

// A social-network friend gets that network's name and picture; anyone else keeps the name
// received and the default picture.
void QxSocialApiManager::FinishSingleNotification(ReceivedNotification message,
                                                  const std::function<void(const ReceivedNotification&)>& success) {
    if (const DurvantQxSocialApiData* display = DurvantQxSocialApiData::Instance())
        message.senderPicture = display->defaultUserPicture;
    auto finish = [this, success](const ReceivedNotification& done) {
        lastReceivedNotifications_ = {done};
        if (success) success(done);
    };
    DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    const FriendData* sender = nullptr;
    if (friends_) {
        const auto found = std::ranges::find(*friends_, message.senderId, &FriendData::id);
        if (found != friends_->end()) sender = &*found;
    }
    if (!sender || sender->loginType != LoginType::Facebook || !facebook || !facebook->IsLoggedIn()) {
        finish(message);
        return;
    }
    const std::map<std::string, std::string> names = facebook->FriendsDictionary();
    if (const auto name = names.find(sender->loginTypeId); name != names.end()) message.senderName = name->second;
    const std::string facebookId = sender->loginTypeId;
    engine::Ref<QxSocialApiManager> self = this;
    RequestPictures({facebookId}, {}, [self, message, facebookId, finish]() mutable {
        if (!self) return;
        if (const DurvantFacebookManager* network = DurvantFacebookManager::Instance()) {
            engine::render::Sprite picture = network->GetUsersPicture(facebookId);
            if (picture.texture) message.senderPicture = std::move(picture);
        }
        finish(message);
    });
}

void QxSocialApiManager::DeleteNotification(const std::string& messageId) {
    requestsWereAborted_ = false;
    engine::Ref<QxSocialApiManager> self = this;
    SendWithOwnSlots(
        [&](Slots& slots) {
            slots.deleteNotificationSuccessCallback.Set([self](const ReceivedNotification& message) {
                if (QxSocialApiManager* manager = self.get()) manager->lastDeletedNotification_ = message;
            });
            slots.deleteNotificationFailCallback.Set([self] {
                if (QxSocialApiManager* manager = self.get()) manager->lastDeletedNotification_.reset();
            });
        },
        [&](QxSocialApiImplementation& transport) { transport.DeleteNotification(session_.Token(), messageId); });
}

// ---- Pictures

void QxSocialApiManager::RequestPictures(std::vector<std::string> facebookIds, std::vector<std::string> googleIds,
                                         std::function<void()> done) {
    StartScoreRoutine(DownloadPicturesCoroutine(std::move(facebookIds), std::move(googleIds), std::move(done)));
}

engine::Routine QxSocialApiManager::DownloadPicturesCoroutine(std::vector<std::string> facebookIds,
                                                              std::vector<std::string> googleIds,
                                                              std::function<void()> done) {
    auto facebookDone = std::make_shared<bool>(false);
    auto googleDone = std::make_shared<bool>(false);
    if (DurvantFacebookManager* facebook = DurvantFacebookManager::Instance())
        facebook->DownloadPictures(facebookIds, [facebookDone] { *facebookDone = true; });
    else
        *facebookDone = true;
    GooglePlusManager* google = GooglePlusManager::Instance();
    if (googleIds.empty() || !google) *googleDone = true;
    else google->RequestOtherUsersPicure(std::move(googleIds), [googleDone](bool) { *googleDone = true; });
    while (true) {
        if (requestsWereAborted_) co_return;
        if (*facebookDone && *googleDone) {
            if (done) done();
            co_return;
        }
        co_await engine::endOfFrame();
    }
}
