/*
 * Turns each social operation into one request and starts a routine on the host component to read
 * its reply. An operation builds a JSON body and hands it with its method path to
 * CallServerMethod, which sends it and passes path, body and the current callbacks table on to
 * WaitServerResponse. The body travels with the reply because the reply reader takes the login
 * network and the "retain" flag from it. The table is taken at sending, so SetCallbacksHandler has
 * to run before the operation whose answer it should receive. Score posts also share the counter
 * lastScoreSeq_.
 */
#include "game/online/HttpQxSocialApiImplementation.h"

#include <algorithm>
#include <chrono>

#include "platform/codec/Hmac.h"
#include "platform/engine/Log.h"
#include "platform/web/CurrentWebClient.h"

using QxSocialApiUtils::LoginType;
using QxSocialApiUtils::ScoreType;

namespace {

using Json = HttpQxSocialApiImplementation::Json;

Json Text(std::string_view text) { return Json(std::string(text)); }

// Starting from Json::array() makes an empty input come out as [] and not as null.
Json Texts(const std::vector<std::string>& texts) {
    Json list = Json::array();
    for (const auto& text : texts) list.push_back(text);
    return list;
}

Json TokenBody(std::string_view token) {
    Json body = Json::object();
    body["token"] = Text(token);
    return body;
}

// A value that holds neither an integer nor a text is sent as JSON null.
Json StoredValue(const QxSocialApiUtils::DataToStore::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return nullptr;
}

}  // namespace

// Allows 3 seconds to connect, 10 seconds in all and 256 * 1024 = 262144 bytes of reply. These are
// only the starting values of the public member limits, which is what the requests really use.
engine::web::RequestOptions HttpQxSocialApiImplementation::RequestLimits() {
    engine::web::RequestOptions options;
    options.headers = {{"Content-Type", "application/json"}};
    options.connectTimeout = std::chrono::milliseconds(3'000);
    options.totalTimeout = std::chrono::milliseconds(10'000);
    options.maxBodySize = 256 * 1024;
    return options;
}

// Trailing slashes are dropped first, so "host", "host/" and "host//" all give "host/v1/". Method
// paths are appended directly and therefore must not begin with a slash.
HttpQxSocialApiImplementation::HttpQxSocialApiImplementation(engine::Component& host, std::string baseAddress)
    : host_(&host), url_(std::move(baseAddress)) {
    while (!url_.empty() && url_.back() == '/') url_.pop_back();
    url_ += "/v1/";
}

// A waiting reply routine uses this object's members when it resumes, so it has to be stopped
// before they go.
HttpQxSocialApiImplementation::~HttpQxSocialApiImplementation() { StopAnyWWWRequest(); }

void HttpQxSocialApiImplementation::StopAnyWWWRequest() {
    if (engine::Component* host = host_.get()) host->stopRoutine(kReplyRoutine);
}

// User "u1" with score 250 signs the text "u1:250"; the leaderboard is not covered here,
// SequencedSignature adds it.
std::string HttpQxSocialApiImplementation::Bacon(std::string_view hmacKey, std::string_view userId, std::int64_t score) {
    std::string message(userId);
    message += ':';
    message += std::to_string(score);
    return engine::codec::hmacMd5Hex(hmacKey, message);
}

std::string HttpQxSocialApiImplementation::SequencedSignature(std::string_view hmacKey, std::string_view userId,
                                                             std::string_view leaderboard, std::int64_t score,
                                                             std::int64_t seq) {
    return engine::codec::hmacMd5HexOfParts(hmacKey, {userId, leaderboard, std::to_string(score), std::to_string(seq)});
}

// An empty payload selects GET, so a POST operation must always pass a written body, even if that
// is only {}.
void HttpQxSocialApiImplementation::CallServerMethod(std::string_view apiMethod, const std::string& payload) {
    std::string address = url_;
    address += apiMethod;
    auto& client = engine::web::webClient();
    auto request = payload.empty() ? client.get(std::move(address), limits) : client.post(std::move(address), payload, limits);
    engine::Component* host = host_.get();
    // Without a host there is nothing to run the reply routine on, and no callback follows.
    if (!host) return;
    // The routine gets its own copies of path and payload, since it goes on after this call and
    // its arguments are gone.
    host->startRoutine(WaitServerResponse(std::move(request), std::string(apiMethod), payload, callbacksHandler_),
                       kReplyRoutine);
}

// ---- Requests

void HttpQxSocialApiImplementation::Login(std::string_view apiKey, LoginType loginType, std::string_view token) {
    Json body = Json::object();
    body["api_key"] = Text(apiKey);
    // The name of the token field tells the reply reader which network the login used. With
    // another login type the token is left out, and the reply is read as a guest's.
    if (loginType == LoginType::Facebook) body["facebook_token"] = Text(token);
    else if (loginType == LoginType::Google) body["googleplus_token"] = Text(token);
    CallServerMethod(METHOD_LOGIN_USER, engine::codec::writeJson(body));
}

// Uses the same path as Login. The body has neither network token, so the reply counts as a guest
// login and its "guest_secret" is read.
void HttpQxSocialApiImplementation::LoginAsSavedGuest(std::string_view apiKey, std::string_view userId,
                                                       std::string_view guestSecret) {
    Json body = Json::object();
    body["api_key"] = Text(apiKey);
    body["user_id"] = Text(userId);
    body["guest_secret"] = Text(guestSecret);
    CallServerMethod(METHOD_LOGIN_USER, engine::codec::writeJson(body));
}

void HttpQxSocialApiImplementation::GetFriends(std::string_view token) {
    CallServerMethod(METHOD_GET_FRIENDS, engine::codec::writeJson(TokenBody(token)));
}

void HttpQxSocialApiImplementation::GetScores(std::string_view token, bool showTopScores, bool showFriends,
                                              ScoreType scoresType, std::int64_t spread, std::string_view leaderboard,
                                              std::string_view country) {
    Json body = TokenBody(token);
    body["topscores"] = showTopScores;
    body["friends"] = showFriends;
    // For a score type other than these three, "type" is left out of the body.
    if (scoresType == ScoreType::Latest) body["type"] = "latest";
    else if (scoresType == ScoreType::Weekly) body["type"] = "weekly";
    else if (scoresType == ScoreType::Monthly) body["type"] = "monthly";
    body["spread"] = spread;
    // An empty country asks for all countries here, while in PostScore it stands for the current
    // one.
    body["country"] = Text(country.empty() ? ALL_COUNTRIES : country);
    body["leaderboard"] = Text(leaderboard);
    CallServerMethod(METHOD_GET_SCORES, engine::codec::writeJson(body));
}

void HttpQxSocialApiImplementation::PostScore(std::string_view token, std::string_view hmacKey, std::string_view userId,
                                              std::int64_t score, std::string_view leaderboard, std::string_view country) {
    Json body = TokenBody(token);
    body["score"] = score;
    body["bacon"] = Bacon(hmacKey, userId, score);
    body["leaderboard"] = Text(leaderboard);
    body["country"] = Text(country.empty() ? GEOIP_COUNTRY : country);
    // The counter grows from post to post, also across starts: milliseconds, one more at least.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    // With a last counter of 5000, a clock at 9000 gives 9000, while a clock still at 5000 or set
    // back to 4000 gives 5001. Two posts within one millisecond thus still differ.
    lastScoreSeq_ = std::max<std::int64_t>(lastScoreSeq_ + 1, milliseconds);
    body["seq"] = lastScoreSeq_;
    // Must sign the same counter value that went into "seq", so the counter is advanced once,
    // before both lines.
    body["signature"] = SequencedSignature(hmacKey, userId, leaderboard, score, lastScoreSeq_);
    CallServerMethod(METHOD_POST_SCORES, engine::codec::writeJson(body));
}

void HttpQxSocialApiImplementation::StoreData(std::string_view token,
                                              const std::vector<QxSocialApiUtils::DataToStore>& data) {
    // Fields keep the order of the input; with no input, "fields" is sent as an empty array,
    // unlike in GetData, which omits it.
    Json fields = Json::array();
    for (const auto& stored : data) {
        Json field = Json::object();
        field["name"] = stored.name;
        field["value"] = StoredValue(stored.value);
        field["public"] = stored.isPublic;
        fields.push_back(std::move(field));
    }
    Json body = TokenBody(token);
    body["fields"] = std::move(fields);
    CallServerMethod(METHOD_STORE_DATA, engine::codec::writeJson(body));
}

void HttpQxSocialApiImplementation::GetData(std::string_view token, const std::vector<std::string>& fieldsName,
                                            std::string_view userId) {
    Json body = TokenBody(token);
    // Both GetData overloads leave out an empty filter instead of sending an empty one.
    if (!fieldsName.empty()) body["fields"] = Texts(fieldsName);
    if (!userId.empty()) body["user_id"] = Text(userId);
    CallServerMethod(METHOD_RETRIEVE_DATA, engine::codec::writeJson(body));
}

void HttpQxSocialApiImplementation::GetData(std::string_view token, const std::vector<std::string>& fieldsName,
                                            const std::vector<std::string>& userIds) {
    Json body = TokenBody(token);
    if (!fieldsName.empty()) body["fields"] = Texts(fieldsName);
    // The list goes under "user_ids", the single user of the other overload under "user_id";
    // replies to both are read by the same branch.
    if (!userIds.empty()) body["user_ids"] = Texts(userIds);
    CallServerMethod(METHOD_RETRIEVE_DATA, engine::codec::writeJson(body));
}

void HttpQxSocialApiImplementation::SendNotification(std::string_view token, std::string_view recepientId,
                                                     std::string_view contentType, std::string_view notificationPayload) {
    Json body = TokenBody(token);
    body["recipient_id"] = Text(recepientId);
    body["content_type"] = Text(contentType);
    // The payload is sent as one JSON string, so JSON inside it arrives escaped and not as a
    // nested object.
    body["payload"] = Text(notificationPayload);
    CallServerMethod(METHOD_SEND_NOTIFICATION, engine::codec::writeJson(body));
}

void HttpQxSocialApiImplementation::ListNotifications(std::string_view token) {
    CallServerMethod(METHOD_LIST_NOTIFICATIONS, engine::codec::writeJson(TokenBody(token)));
}

void HttpQxSocialApiImplementation::ReceiveNotification(std::string_view token, std::string_view messageId) {
    CallRetrieveNotificationMethod(token, messageId, true);
}

// Deleting is a retrieval that does not retain the message, so its reply may carry the message
// too.
void HttpQxSocialApiImplementation::DeleteNotification(std::string_view token, std::string_view messageId) {
    CallRetrieveNotificationMethod(token, messageId, false);
}

void HttpQxSocialApiImplementation::CallRetrieveNotificationMethod(std::string_view token, std::string_view messageId,
                                                                   bool shouldRetainMessage) {
    Json body = TokenBody(token);
    body["message_id"] = Text(messageId);
    // Receiving and deleting share one path, and the reply reader looks up this flag in the sent
    // body to choose between their callbacks. Renaming the key here means renaming it there.
    body["retain"] = shouldRetainMessage;
    CallServerMethod(METHOD_RETRIEVE_NOTIFICATION, engine::codec::writeJson(body));
}

// The token is not sent.
void HttpQxSocialApiImplementation::GetUtcTime(std::string_view) { CallServerMethod(METHOD_GET_UTC_TIME, ""); }
