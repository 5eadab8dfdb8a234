/*
 * Maps each request to the failure slot of its own kind and hands that slot to Fail, which invokes
 * it on the stored handler. The arguments are left unnamed because nothing is sent or checked, so
 * even an empty token gives the same answer. As the failure arrives before the request returns, a
 * caller must be ready for it before making the call.
 */
#include "game/online/VoidQxSocialApiImplementation.h"

using Slots = QxSocialApiCallbacksHandler;

void VoidQxSocialApiImplementation::Login(std::string_view, QxSocialApiUtils::LoginType, std::string_view) {
    Fail(&Slots::loginFailCallback);
}

void VoidQxSocialApiImplementation::GetFriends(std::string_view) { Fail(&Slots::getFriendsFailCallback); }

// The full parameter list stays although none of it is read, since the signature has to match the
// base class for the override to hold.
void VoidQxSocialApiImplementation::GetScores(std::string_view, bool, bool, QxSocialApiUtils::ScoreType, std::int64_t,
                                              std::string_view, std::string_view) {
    Fail(&Slots::getScoresFailCallback);
}

void VoidQxSocialApiImplementation::PostScore(std::string_view, std::string_view, std::string_view, std::int64_t,
                                              std::string_view, std::string_view) {
    Fail(&Slots::postScoreFailCallback);
}

void VoidQxSocialApiImplementation::StoreData(std::string_view, const std::vector<QxSocialApiUtils::DataToStore>&) {
    Fail(&Slots::storeDataFailCallback);
}

void VoidQxSocialApiImplementation::GetData(std::string_view, const std::vector<std::string>&, std::string_view) {
    Fail(&Slots::getDataFailCallback);
}

// Both GetData overloads end in the same slot, so a listener can't tell from the callback whether
// one user or several were asked for.
void VoidQxSocialApiImplementation::GetData(std::string_view, const std::vector<std::string>&,
                                            const std::vector<std::string>&) {
    Fail(&Slots::getDataFailCallback);
}

void VoidQxSocialApiImplementation::SendNotification(std::string_view, std::string_view, std::string_view,
                                                     std::string_view) {
    Fail(&Slots::sendNotificationFailCallback);
}

// Listing reports through the "receive all" slot and fetching one message through the "receive
// single" slot, so a listener must fill both to hear about both.
void VoidQxSocialApiImplementation::ListNotifications(std::string_view) {
    Fail(&Slots::receiveAllNotificationsFailCallback);
}

void VoidQxSocialApiImplementation::ReceiveNotification(std::string_view, std::string_view) {
    Fail(&Slots::receiveSingleNotificationFailCallback);
}

void VoidQxSocialApiImplementation::DeleteNotification(std::string_view, std::string_view) {
    Fail(&Slots::deleteNotificationFailCallback);
}

void VoidQxSocialApiImplementation::GetUtcTime(std::string_view) { Fail(&Slots::getUtcTimeFailCallback); }
