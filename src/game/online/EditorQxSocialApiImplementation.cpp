/*
 * Plays a back end without a network, answering with canned friends, scores, values and messages.
 * Except for GetUtcTime and one case of GetScores, requests go through Answer, which starts a
 * routine on the host component, waits kResponseDelay and then invokes a callback of the handler.
 * forcedResponse sets the outcome: ErrorCode::Ok leads to the success callback, another code to
 * the failure callback. Nothing sent here is kept, so answers do not depend on earlier requests.
 */
#include "game/online/EditorQxSocialApiImplementation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"

using QxSocialApiUtils::DataToStore;
using QxSocialApiUtils::FriendData;
using QxSocialApiUtils::LoginData;
using QxSocialApiUtils::LoginType;
using QxSocialApiUtils::ReceivedNotification;
using QxSocialApiUtils::RetrievedData;
using QxSocialApiUtils::ScoreData;
using QxSocialApiUtils::ScoreType;
using Slots = QxSocialApiCallbacksHandler;

namespace {

constexpr const char* kFriendIds[] = {"5e1f-0a2-b3c-d4e5f6", "7a8b-9c0-d1e-f2a3b4"};
constexpr const char* kFriendNames[] = {"Mirela", "Tobin"};

// Both parameters are taken by value so that they live in the coroutine's frame: the caller has
// returned long before the answer is called.
engine::Routine AnswerLater(double delay, std::function<void()> answer) {
    co_await engine::seconds(delay);
    answer();
}

// Positions are indexes into TestScores, from 0 to 20, and are not checked. Rows come in the order
// given, not sorted by score, and a repeated position repeats its row: 13 gives Olga with 64.
std::vector<ScoreData> Rows(std::initializer_list<std::size_t> positions) {
    const std::vector<ScoreData> canned = EditorQxSocialApiImplementation::TestScores();
    std::vector<ScoreData> rows;
    rows.reserve(positions.size());
    for (std::size_t position : positions) rows.push_back(canned[position]);
    return rows;
}

std::vector<ScoreData> PickScores(bool showFriends, ScoreType type, bool withCountry) {
    // Friends come before country: with both asked for, the country has no effect.
    if (showFriends) {
        switch (type) {
            case ScoreType::Latest: return Rows({13, 8, 9, 10, 19, 4, 5, 6, 14, 17, 18, 7, 11, 12, 20});
            case ScoreType::Weekly: return Rows({0, 8, 9, 5, 6, 10, 11, 15, 16, 1, 2, 17, 20, 12, 14, 4});
            case ScoreType::Monthly: return Rows({0, 1, 4, 18, 8, 2, 3, 9, 10, 5, 6, 7, 11, 12, 13, 17, 19});
        }
    } else if (withCountry) {
        switch (type) {
            case ScoreType::Latest: return Rows({4, 17, 5, 16, 18, 19, 9, 10, 11, 1, 2, 0, 5, 6, 7, 8, 3, 20});
            case ScoreType::Weekly:
                return Rows({0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 6, 7, 8, 9, 17, 18, 19, 20});
            case ScoreType::Monthly: return Rows({0, 14, 5, 6, 19, 8, 9, 12, 13, 20, 15, 16, 7, 17, 18, 10, 11, 14});
        }
    } else if (type == ScoreType::Latest) {
        return EditorQxSocialApiImplementation::TestScores();
    } else if (type == ScoreType::Monthly) {
        return Rows({13, 14, 15, 18, 19, 3, 4, 5, 6, 9, 10, 11, 12, 20});
    }
    // The weekly list without friends or country; it also catches a type that matched no case in
    // the switches above.
    return Rows({3, 4, 5, 17, 18, 0, 1, 6, 13, 14, 15, 16, 2});
}

ReceivedNotification Notification(std::string messageId, std::size_t sender, std::int64_t sendDate) {
    return {std::move(messageId), kFriendIds[sender], kFriendNames[sender], sendDate, "fuel", "", {}};
}

}  // namespace

std::vector<ScoreData> EditorQxSocialApiImplementation::TestScores() {
    static constexpr std::array<std::int64_t, 21> scores = {1001, 902, 803, 704, 605, 506, 407, 308, 209, 99, 91,
                                                            82,   73,  64,  55,  46,  37,  28,  19,  10,  1};
    static constexpr std::array<const char*, 21> names = {
        "Ana",   "Bruno", "Carla", "Duarte", "Eva",  "Filipe", "Gil",   "Helena", "Ivo", "Joana", "Luis",
        "Marta", "Nuno",  "Olga",  "Paulo",  "Rita", "Sara",   "Tiago", "Vera",   "Xico", "Zeca"};
    std::vector<ScoreData> rows;
    rows.reserve(scores.size());
    for (std::size_t k = 1; k <= scores.size(); ++k) {
        // Ids stop at 20, so the last two of the 21 rows share "TEST-020".
        std::string id = std::to_string(std::min<std::size_t>(k, 20));
        // Padded to three digits: 7 becomes "007" and then "TEST-007". The capped number has at
        // most two digits, so the count of zeros stays positive.
        id.insert(0, 3 - id.size(), '0');
        id.insert(0, "TEST-");
        rows.push_back({id, names[k - 1], "PT", scores[k - 1], static_cast<std::int64_t>(k), LoginType::Guest, "", 1});
    }
    return rows;
}

void EditorQxSocialApiImplementation::Answer(const char* operation, Success success, SocialCallback<> Slots::*fail) {
    engine::logInfo("Offline back end: ", operation);
    engine::Component* host = host_.get();
    // Without a host there is nothing to run the routine on, and the request gets neither answer.
    if (!host) return;
    Handler handler = handler_;
    // Read now and not after the delay: changing forcedResponse affects later requests, not those
    // under way. The lambda captures no pointer to this object, so it does not need it to be alive
    // when it runs.
    const ErrorCode forced = forcedResponse;
    host->startRoutine(AnswerLater(kResponseDelay, [handler, forced, operation, success = std::move(success), fail] {
        if (!handler) return;
        // fail points to a member of the handler, so each operation names its own failure slot and
        // the choice between outcomes is made in this one place.
        if (forced != ErrorCode::Ok) {
            engine::logWarning("Offline back end: ", operation, " fails with ",
                               QxSocialApiUtils::ErrorCodeUtils::ErrorCodeName(forced));
            (handler.get()->*fail).Invoke();
            return;
        }
        success(*handler);
    }));
}

// Whatever kind was asked for, a guest whose token expired in 2014.
void EditorQxSocialApiImplementation::Login(std::string_view, LoginType, std::string_view) {
    Answer("Login", [](const Slots& slots) {
        const LoginData login("3fa9-c21-7be-04d5e6", "Offline", "offlineTokenForTesting", 1394841600, LoginType::Guest);
        engine::logInfo("Offline back end: login\n", login.ToString());
        slots.loginSuccessCallback.Invoke(login);
    }, &Slots::loginFailCallback);
}

void EditorQxSocialApiImplementation::GetFriends(std::string_view) {
    Answer("GetFriends", [](const Slots& slots) {
        // These are the ids Notification puts on its senders, so looking up a message's sender
        // among these friends finds one.
        const std::vector<FriendData> friends = {{kFriendIds[0], LoginType::Facebook, "100000000", kFriendNames[0]},
                                                 {kFriendIds[1], LoginType::Facebook, "100000001", kFriendNames[1]}};
        engine::logInfo("Offline back end: ", friends.size(), " friends");
        slots.getFriendsSuccessCallback.Invoke(friends);
    }, &Slots::getFriendsFailCallback);
}

void EditorQxSocialApiImplementation::GetScores(std::string_view, bool, bool showFriends, ScoreType scoresType,
                                                std::int64_t, std::string_view, std::string_view country) {
    // Undefined stands for a successful answer without rows. It has to bypass Answer, which would
    // treat the code as a failure.
    const bool noRows = forcedResponse == ErrorCode::Undefined;
    if (noRows) {
        engine::logInfo("Offline back end: GetScores");
        Handler handler = handler_;
        if (engine::Component* host = host_.get())
            host->startRoutine(AnswerLater(kResponseDelay, [handler] {
                if (handler) handler->getScoresSuccessCallback.Invoke({});
            }));
        return;
    }
    // The rows are picked before the delay and carried in the lambda, so the country view is not
    // read after the call has returned.
    Answer("GetScores", [rows = PickScores(showFriends, scoresType, !country.empty())](const Slots& slots) {
        engine::logInfo("Offline back end: ", rows.size(), " score rows");
        slots.getScoresSuccessCallback.Invoke(rows);
    }, &Slots::getScoresFailCallback);
}

void EditorQxSocialApiImplementation::PostScore(std::string_view, std::string_view, std::string_view, std::int64_t,
                                                std::string_view, std::string_view) {
    Answer("PostScore", [](const Slots& slots) { slots.postScoreSuccessCallback.Invoke(); },
           &Slots::postScoreFailCallback);
}

void EditorQxSocialApiImplementation::StoreData(std::string_view, const std::vector<DataToStore>& data) {
    // The values are only logged; GetData gives the same three whatever was stored.
    for (const auto& value : data) engine::logInfo("Offline back end: store\n", value.ToString());
    Answer("StoreData", [](const Slots& slots) { slots.storeDataSuccessCallback.Invoke(); },
           &Slots::storeDataFailCallback);
}

void EditorQxSocialApiImplementation::GetData(std::string_view, const std::vector<std::string>&,
                                              std::string_view userId) {
    // The id is copied into a string because the view may no longer be valid when the delayed
    // answer runs. The requested field names are ignored.
    Answer("GetData", [userId = std::string(userId)](const Slots& slots) {
        const std::vector<DataToStore> values = {{"games_won", std::int64_t{1}, true},
                                                 {"nickname", std::string("Racer"), true},
                                                 {"coins", std::int64_t{100}, true}};
        slots.getDataSuccessCallback.Invoke({RetrievedData{userId, values}});
    }, &Slots::getDataFailCallback);
}

void EditorQxSocialApiImplementation::GetData(std::string_view token, const std::vector<std::string>& fieldsName,
                                              const std::vector<std::string>& userIds) {
    if (userIds.empty()) {
        engine::logError("Offline back end: GetData needs at least one user id");
        // The success function invokes the failure slot itself, so the request fails even when
        // forcedResponse is Ok, and after the same delay as other answers.
        Answer("GetData", [](const Slots& slots) { slots.getDataFailCallback.Invoke(); }, &Slots::getDataFailCallback);
        return;
    }
    // Only the first id is answered: asking for "a" and "b" gives one entry, for "a". Passing a
    // string_view selects the overload for a single user.
    GetData(token, fieldsName, std::string_view(userIds.front()));
}

void EditorQxSocialApiImplementation::SendNotification(std::string_view, std::string_view, std::string_view,
                                                       std::string_view) {
    Answer("SendNotification", [](const Slots& slots) { slots.sendNotificationSuccessCallback.Invoke(); },
           &Slots::sendNotificationFailCallback);
}

void EditorQxSocialApiImplementation::ListNotifications(std::string_view) {
    Answer("ReceiveNotifications", [](const Slots& slots) {
        slots.receiveAllNotificationsSuccessCallback.Invoke(
            {Notification("offline-message-1", 0, 123456789), Notification("offline-message-2", 1, 45556789)});
    }, &Slots::receiveAllNotificationsFailCallback);
}

void EditorQxSocialApiImplementation::ReceiveNotification(std::string_view, std::string_view messageId) {
    // The requested id comes back unchecked, with the first friend as sender whichever message it
    // names.
    Answer("ReceiveNotifications", [id = std::string(messageId)](const Slots& slots) {
        slots.receiveSingleNotoficationSuccessCallback.Invoke(Notification(id, 0, 123456789));
    }, &Slots::receiveSingleNotificationFailCallback);
}

void EditorQxSocialApiImplementation::DeleteNotification(std::string_view, std::string_view messageId) {
    // There is no mailbox to shorten, so ListNotifications goes on returning the same two messages
    // afterwards.
    Answer("ReceiveNotifications", [id = std::string(messageId)](const Slots& slots) {
        slots.deleteNotificationSuccessCallback.Invoke(Notification(id, 1, 45556789));
    }, &Slots::deleteNotificationFailCallback);
}

void EditorQxSocialApiImplementation::GetUtcTime(std::string_view) {
    // No host or delay is involved: the callback runs before this call returns, so the caller must
    // be ready for the answer when it asks.
    if (!handler_) return;
    if (forcedResponse != ErrorCode::Ok) handler_->getUtcTimeFailCallback.Invoke();
    else handler_->getUtcTimeSuccessCallback.Invoke(std::chrono::system_clock::now());
}
