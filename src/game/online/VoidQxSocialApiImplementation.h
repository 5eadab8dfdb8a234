/*
 * Implements the social back end's interface with no network behind it: a request goes through
 * Fail to one slot of the handler that SetCallbacksHandler stored. The handler is the only state,
 * so requests don't affect one another and may come in any order. It has to be set before the
 * first request, because a request without a handler ends silently.
 */
#pragma once

#include "game/online/QxSocialApiImplementation.h"

// A back end that fails every request inside the call.
class VoidQxSocialApiImplementation : public QxSocialApiImplementation {
public:
    void Login(std::string_view apiKey, QxSocialApiUtils::LoginType loginType, std::string_view token) override;
    void GetFriends(std::string_view token) override;
    void GetScores(std::string_view token, bool showTopScores, bool showFriends, QxSocialApiUtils::ScoreType scoresType,
                   std::int64_t spread, std::string_view leaderboard, std::string_view country) override;
    void PostScore(std::string_view token, std::string_view hmacKey, std::string_view userId, std::int64_t score,
                   std::string_view leaderboard, std::string_view country) override;
    void StoreData(std::string_view token, const std::vector<QxSocialApiUtils::DataToStore>& data) override;
    void GetData(std::string_view token, const std::vector<std::string>& fieldsName, std::string_view userId) override;
    void GetData(std::string_view token, const std::vector<std::string>& fieldsName,
                 const std::vector<std::string>& userIds) override;
    void SendNotification(std::string_view token, std::string_view recepientId, std::string_view contentType,
                          std::string_view notificationPayload) override;
    void ListNotifications(std::string_view token) override;
    void ReceiveNotification(std::string_view token, std::string_view messageId) override;
    void DeleteNotification(std::string_view token, std::string_view messageId) override;
    void GetUtcTime(std::string_view token) override;
    // Replaces the former handler for all later requests; passing an empty one silences them.
    void SetCallbacksHandler(Handler handler) override { handler_ = std::move(handler); }
    // Nothing is ever pending here, as each request has been answered by the time it returns, so
    // there is nothing to stop.
    void StopAnyWWWRequest() override {}

private:
    // The pointer to member picks the slot, so one check and one call serve all the requests; for
    // example, GetUtcTime passes the address of getUtcTimeFailCallback. The raw pointer from get()
    // is needed because the standard smart pointers have no ->* operator.
    void Fail(SocialCallback<> QxSocialApiCallbacksHandler::*slot) const {
        if (handler_) (handler_.get()->*slot).Invoke();
    }

    Handler handler_;
};
