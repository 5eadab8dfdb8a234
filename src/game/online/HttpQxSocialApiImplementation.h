#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/online/QxSocialApiImplementation.h"
#include "platform/codec/Json.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/web/RequestOptions.h"
#include "platform/web/WebRequest.h"

// The social back end over HTTP: each operation is one request to the base address + "/v1/" +
// its method path with a compact JSON body (a GET without one for the time). Each reply is read
// on a routine of the host component and answers through the callbacks table: the success slot
// with the decoded data, or the failure slot for a transport error, a time-out, an error code
// or a reply it cannot read (each with a log line). Keys and tokens are never logged.
class HttpQxSocialApiImplementation : public QxSocialApiImplementation {
public:
    using Json = engine::codec::Json;

    static constexpr std::string_view GEOIP_COUNTRY = "current";
    static constexpr std::string_view ALL_COUNTRIES = "all";
    static constexpr std::string_view METHOD_LOGIN_USER = "user/authenticate";
    static constexpr std::string_view METHOD_GET_FRIENDS = "user/friends";
    static constexpr std::string_view METHOD_GET_SCORES = "scores/retrieve";
    static constexpr std::string_view METHOD_POST_SCORES = "scores/store";
    static constexpr std::string_view METHOD_STORE_DATA = "data/store";
    static constexpr std::string_view METHOD_RETRIEVE_DATA = "data/retrieve";
    static constexpr std::string_view METHOD_SEND_NOTIFICATION = "mailbox/send";
    static constexpr std::string_view METHOD_LIST_NOTIFICATIONS = "mailbox/list";
    static constexpr std::string_view METHOD_RETRIEVE_NOTIFICATION = "mailbox/retrieve";
    static constexpr std::string_view METHOD_GET_UTC_TIME = "timestamp";
    static constexpr const char* kReplyRoutine = "WaitServerResponse";

    // The web layer's limits for every request: a server that hangs or sends too much fails it.
    static engine::web::RequestOptions RequestLimits();

    // baseAddress: scheme and host (and port), without "/v1/".
    HttpQxSocialApiImplementation(engine::Component& host, std::string baseAddress);
    ~HttpQxSocialApiImplementation() override;

    engine::web::RequestOptions limits = RequestLimits();
    // Whether a retrieved value's name is public (the manager's check); none: every value is.
    std::function<bool(std::string_view)> publicFieldCheck;

    const std::string& URL() const { return url_; }
    // The score signature: HMAC-MD5 of "<userId>:<score>" under hmacKey, 32 lower-case hex digits.
    static std::string Bacon(std::string_view hmacKey, std::string_view userId, std::int64_t score);
    // Sent beside it with the post's counter "seq": HMAC-MD5 of "<userId>:<board>:<score>:<seq>".
    static std::string SequencedSignature(std::string_view hmacKey, std::string_view userId, std::string_view leaderboard,
                                          std::int64_t score, std::int64_t seq);

    void Login(std::string_view apiKey, QxSocialApiUtils::LoginType loginType, std::string_view token) override;
    // "api_key", "user_id", "guest_secret".
    void LoginAsSavedGuest(std::string_view apiKey, std::string_view userId, std::string_view guestSecret) override;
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
    void SetCallbacksHandler(Handler handler) override { callbacksHandler_ = std::move(handler); }
    // Stops reading the replies; the requests already sent still reach the back end.
    void StopAnyWWWRequest() override;
    QxSocialApiUtils::ErrorCodeUtils::ErrorCode LastFailureCode() const override { return lastFailureCode_; }

    // Sends one request: a GET for an empty payload, else a POST of it.
    void CallServerMethod(std::string_view apiMethod, const std::string& payload);

private:
    using FailSlot = SocialCallback<> QxSocialApiCallbacksHandler::*;

    void CallRetrieveNotificationMethod(std::string_view token, std::string_view messageId, bool shouldRetainMessage);
    // Each reply answers through the table installed when its request was sent.
    engine::Routine WaitServerResponse(std::shared_ptr<engine::web::WebRequest> request, std::string apiMethod,
                                       std::string payload, Handler slots);
    void HandleResponse(std::string_view apiMethod, const std::string& callPayload, std::string_view response,
                        const Handler& slots);
    // False when the reply's data is not what the method answers with.
    bool HandleSuccessfulResponse(std::string_view apiMethod, const std::string& callPayload, const Json& responseDict,
                                  const Handler& slots);
    void HandleErrorResponse(std::string_view apiMethod, const std::string& callPayload, const Json& responseDict,
                             QxSocialApiUtils::ErrorCodeUtils::ErrorCode code, const Handler& slots);
    void LogErrorList(std::string_view apiMethod, const std::string& callPayload, const Json& responseDict) const;
    void HandleWwwRequestError(std::string_view apiMethod, const std::string& callPayload, const Handler& slots,
                               QxSocialApiUtils::ErrorCodeUtils::ErrorCode code =
                                   QxSocialApiUtils::ErrorCodeUtils::ErrorCode::Undefined);
    // The failure slot of a method; none for a path it does not know.
    static FailSlot FailureSlot(std::string_view apiMethod, const std::string& callPayload);

    engine::Ref<engine::Component> host_;
    std::string url_;
    Handler callbacksHandler_;
    QxSocialApiUtils::ErrorCodeUtils::ErrorCode lastFailureCode_ = QxSocialApiUtils::ErrorCodeUtils::ErrorCode::Undefined;
    std::int64_t lastScoreSeq_ = 0;
};
