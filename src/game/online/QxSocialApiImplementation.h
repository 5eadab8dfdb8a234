#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/QxSocialApiCallbacksHandler.h"
#include "game/online/QxSocialApiUtils.h"

// The social back end's transport. Every request returns at once; its answer, when one comes,
// arrives later on the main thread through the matching slot of the callbacks table. Every
// token argument is the back-end login's token.
class QxSocialApiImplementation {
public:
    using Handler = std::shared_ptr<QxSocialApiCallbacksHandler>;

    virtual ~QxSocialApiImplementation() = default;

    // token: the social network's or sign-in service's token; empty for a guest.
    virtual void Login(std::string_view apiKey, QxSocialApiUtils::LoginType loginType, std::string_view token) = 0;
    // The saved guest again, by its id and credential, once its token has expired; a transport
    // without credentials makes a new guest.
    virtual void LoginAsSavedGuest(std::string_view apiKey, std::string_view userId, std::string_view guestSecret) {
        (void)userId, (void)guestSecret;
        Login(apiKey, QxSocialApiUtils::LoginType::Guest, "");
    }
    virtual void GetFriends(std::string_view token) = 0;
    virtual void GetScores(std::string_view token, bool showTopScores, bool showFriends,
                           QxSocialApiUtils::ScoreType scoresType, std::int64_t spread, std::string_view leaderboard,
                           std::string_view country) = 0;
    // The implementation signs the score with hmacKey.
    virtual void PostScore(std::string_view token, std::string_view hmacKey, std::string_view userId,
                           std::int64_t score, std::string_view leaderboard, std::string_view country) = 0;
    virtual void StoreData(std::string_view token, const std::vector<QxSocialApiUtils::DataToStore>& data) = 0;
    virtual void GetData(std::string_view token, const std::vector<std::string>& fieldsName,
                         std::string_view userId) = 0;
    virtual void GetData(std::string_view token, const std::vector<std::string>& fieldsName,
                         const std::vector<std::string>& userIds) = 0;
    virtual void SendNotification(std::string_view token, std::string_view recepientId, std::string_view contentType,
                                  std::string_view notificationPayload) = 0;
    virtual void ListNotifications(std::string_view token) = 0;
    virtual void ReceiveNotification(std::string_view token, std::string_view messageId) = 0;
    virtual void DeleteNotification(std::string_view token, std::string_view messageId) = 0;
    virtual void GetUtcTime(std::string_view token) = 0;
    virtual void SetCallbacksHandler(Handler handler) = 0;
    // Abandons the requests in flight.
    virtual void StopAnyWWWRequest() = 0;
    // The back end's code for the last request that failed; Undefined when no code came with it.
    virtual QxSocialApiUtils::ErrorCodeUtils::ErrorCode LastFailureCode() const {
        return QxSocialApiUtils::ErrorCodeUtils::ErrorCode::Undefined;
    }
};
