#pragma once

#include <functional>

#include "game/online/QxSocialApiImplementation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// A back end that runs offline: every request but the time answers 0.25 s later (game time,
// on routines of the host component) with canned data, or with the forced error.
class EditorQxSocialApiImplementation : public QxSocialApiImplementation {
public:
    using ErrorCode = QxSocialApiUtils::ErrorCodeUtils::ErrorCode;
    static constexpr double kResponseDelay = 0.25;

    explicit EditorQxSocialApiImplementation(engine::Component& host) : host_(host) {}

    // Ok gives the canned answers; any other code fails each request, except that Undefined
    // makes GetScores succeed with no rows.
    ErrorCode forcedResponse = ErrorCode::Ok;

    // The canned leaderboard: 21 rows ranked 1 to 21, the last two with the same id.
    static std::vector<QxSocialApiUtils::ScoreData> TestScores();

    void Login(std::string_view apiKey, QxSocialApiUtils::LoginType loginType, std::string_view token) override;
    void GetFriends(std::string_view token) override;
    void GetScores(std::string_view token, bool showTopScores, bool showFriends, QxSocialApiUtils::ScoreType scoresType,
                   std::int64_t spread, std::string_view leaderboard, std::string_view country) override;
    void PostScore(std::string_view token, std::string_view hmacKey, std::string_view userId, std::int64_t score,
                   std::string_view leaderboard, std::string_view country) override;
    void StoreData(std::string_view token, const std::vector<QxSocialApiUtils::DataToStore>& data) override;
    void GetData(std::string_view token, const std::vector<std::string>& fieldsName, std::string_view userId) override;
    // Answers for the first id only.
    void GetData(std::string_view token, const std::vector<std::string>& fieldsName,
                 const std::vector<std::string>& userIds) override;
    void SendNotification(std::string_view token, std::string_view recepientId, std::string_view contentType,
                          std::string_view notificationPayload) override;
    void ListNotifications(std::string_view token) override;
    void ReceiveNotification(std::string_view token, std::string_view messageId) override;
    void DeleteNotification(std::string_view token, std::string_view messageId) override;
    // Inside the call: the device's UTC time.
    void GetUtcTime(std::string_view token) override;
    void SetCallbacksHandler(Handler handler) override { handler_ = std::move(handler); }
    // Answers already on their way still come.
    void StopAnyWWWRequest() override {}

private:
    using Success = std::function<void(const QxSocialApiCallbacksHandler&)>;

    // Logs the request, then answers after the delay through success, or the failure slot.
    void Answer(const char* operation, Success success, SocialCallback<> QxSocialApiCallbacksHandler::*fail);

    engine::Ref<engine::Component> host_;
    Handler handler_;
};
