// The reply reader of the HTTP back end: decodes each reply and answers through the table.
#include "game/online/HttpQxSocialApiImplementation.h"

#include "platform/engine/Log.h"
#include "platform/web/CurrentWebClient.h"

using QxSocialApiUtils::LoginType;
using ErrorCode = QxSocialApiUtils::ErrorCodeUtils::ErrorCode;
using Slots = QxSocialApiCallbacksHandler;

namespace {

using Json = HttpQxSocialApiImplementation::Json;

// A text member: a string or null (empty); false when it is absent but required, or of another kind.
bool ReadText(const Json& object, const char* key, std::string& out, bool required = true) {
    const auto found = object.find(key);
    // An optional member that is absent counts as success and leaves out as it was, while a null
    // one clears it.
    if (found == object.end()) return !required;
    if (found->is_null()) {
        out.clear();
        return true;
    }
    if (!found->is_string()) return false;
    out = found->get<std::string>();
    return true;
}

// Null, a text such as "12" and a fraction such as 12.0 are all refused, and out then keeps its
// value.
bool ReadInteger(const Json& object, const char* key, std::int64_t& out) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return false;
    out = found->get<std::int64_t>();
    return true;
}

// A row's network: "facebook_id", else "googleplus_id", else a guest.
bool ReadLoginType(const Json& row, LoginType& type, std::string& id) {
    // The presence of the key decides, not its value: a null "facebook_id" still gives Facebook,
    // with an empty id. If both keys are there, Facebook wins. An id that is neither text nor null
    // makes the row unreadable.
    id.clear();
    type = LoginType::Guest;
    if (row.contains("facebook_id")) {
        type = LoginType::Facebook;
        return ReadText(row, "facebook_id", id);
    }
    if (row.contains("googleplus_id")) {
        type = LoginType::Google;
        return ReadText(row, "googleplus_id", id);
    }
    return true;
}

// The object test comes first so that the member lookups only run on an object. A failure can
// leave message partly filled, so callers drop it. withPayload is false for the list, whose rows
// need no "payload", and true for a single message.
bool ReadNotification(const Json& object, QxSocialApiUtils::ReceivedNotification& message, bool withPayload) {
    return object.is_object() && ReadText(object, "message_id", message.messageId) &&
           ReadText(object, "sender_id", message.senderId) && ReadText(object, "sender_name", message.senderName) &&
           ReadInteger(object, "send_time", message.sendDate) && ReadText(object, "content_type", message.contentType) &&
           (!withPayload || ReadText(object, "payload", message.payload));
}

// An empty payload, as the time request has, gives no body without being parsed.
std::optional<Json> ParsePayload(const std::string& payload) {
    if (payload.empty()) return std::nullopt;
    return engine::codec::parseJson(payload);
}

// The request body with its keys and tokens masked, for a log line.
std::string MaskedPayload(const std::string& payload) {
    std::optional<Json> body = ParsePayload(payload);
    // A body that is not an object is replaced by a fixed text, because its keys cannot be masked
    // one by one.
    if (!body || !body->is_object()) return payload.empty() ? "" : "(not JSON)";
    // Only these top-level keys are masked, so a new request field that holds a key or token has
    // to be added to this list.
    for (const char* secret : {"api_key", "token", "facebook_token", "googleplus_token", "guest_secret"})
        if (body->contains(secret)) (*body)[secret] = "***";
    return engine::codec::writeJson(*body);
}

}  // namespace

// The parameters are taken by value because the routine suspends at co_await, by which time the
// caller's arguments may be gone.
engine::Routine HttpQxSocialApiImplementation::WaitServerResponse(std::shared_ptr<engine::web::WebRequest> request,
                                                                  std::string apiMethod, std::string payload,
                                                                  Handler slots) {
    co_await engine::done(request);
    if (!request->error().empty() && apiMethod == METHOD_POST_SCORES) {
        // A score lost on the way (a reset connection) is sent again once, the same signed body:
        // the server takes it once.
        engine::logWarning("Response Error: ", request->error(), "; the score is posted once more");
        // Replacing request lets the check below judge the second attempt, and a second failure is
        // final. The payload is reused unchanged because "seq" and "signature" belong together;
        // building it anew through PostScore would give it another counter and make it a different
        // post.
        request = engine::web::webClient().post(url_ + apiMethod, payload, limits);
        co_await engine::done(request);
    }
    if (!request->error().empty()) {
        engine::logError("Response Error: ", request->error());
        // No error code came from the back end here, so the default, Undefined, is recorded.
        HandleWwwRequestError(apiMethod, payload, slots);
        co_return;
    }
    HandleResponse(apiMethod, payload, request->text(), slots);
}

// Returns a pointer to a member and not a callback, so a caller can ask whether a method is known
// without having a table. A new method path needs a branch here and one in
// HandleSuccessfulResponse; without them its replies are only logged.
HttpQxSocialApiImplementation::FailSlot HttpQxSocialApiImplementation::FailureSlot(std::string_view apiMethod,
                                                                                   const std::string& callPayload) {
    if (apiMethod == METHOD_LOGIN_USER) return &Slots::loginFailCallback;
    if (apiMethod == METHOD_GET_FRIENDS) return &Slots::getFriendsFailCallback;
    if (apiMethod == METHOD_GET_SCORES) return &Slots::getScoresFailCallback;
    if (apiMethod == METHOD_POST_SCORES) return &Slots::postScoreFailCallback;
    if (apiMethod == METHOD_STORE_DATA) return &Slots::storeDataFailCallback;
    if (apiMethod == METHOD_RETRIEVE_DATA) return &Slots::getDataFailCallback;
    if (apiMethod == METHOD_SEND_NOTIFICATION) return &Slots::sendNotificationFailCallback;
    if (apiMethod == METHOD_LIST_NOTIFICATIONS) return &Slots::receiveAllNotificationsFailCallback;
    if (apiMethod == METHOD_RETRIEVE_NOTIFICATION) {
        const std::optional<Json> body = ParsePayload(callPayload);
        // One path serves both receiving and deleting, so the sent body decides. A body that
        // cannot be parsed counts as a deletion.
        const bool retain = body && engine::codec::readBool(*body, "retain");
        return retain ? &Slots::receiveSingleNotificationFailCallback : &Slots::deleteNotificationFailCallback;
    }
    if (apiMethod == METHOD_GET_UTC_TIME) return &Slots::getUtcTimeFailCallback;
    return nullptr;
}

void HttpQxSocialApiImplementation::HandleWwwRequestError(std::string_view apiMethod, const std::string& callPayload,
                                                          const Handler& slots, ErrorCode code) {
    // Stored before the callback runs, so that the callback can already ask LastFailureCode for
    // the reason. A later success does not reset it.
    lastFailureCode_ = code;
    const FailSlot slot = FailureSlot(apiMethod, callPayload);
    if (!slot) {
        engine::logError("Unhandled WWW Request Error for Api Method: ", apiMethod);
        return;
    }
    // With no table installed when the request was sent, the failure is recorded but nobody is
    // called.
    if (slots) (slots.get()->*slot).Invoke();
}

// A reply that is no JSON object with an "error" text, or whose data does not fit its method,
// fails the request: the caller is told, and the game goes on without the back end.
void HttpQxSocialApiImplementation::HandleResponse(std::string_view apiMethod, const std::string& callPayload,
                                                   std::string_view response, const Handler& slots) {
    // The reply passes three stages: its shape, then its error code, then its data. A failure in
    // the first or last stage is reported as Undefined, one in the middle with the code the back
    // end gave.
    const std::optional<Json> reply = engine::codec::parseJson(response);
    if (!reply || !reply->is_object() || !reply->contains("error") || !(*reply)["error"].is_string()) {
        engine::logError("Unreadable response for Api Method: ", apiMethod);
        HandleWwwRequestError(apiMethod, callPayload, slots);
        return;
    }
    const auto code = QxSocialApiUtils::ErrorCodeUtils::ErrorStringToErrorCode((*reply)["error"].get<std::string>());
    if (code != ErrorCode::Ok) {
        HandleErrorResponse(apiMethod, callPayload, *reply, code, slots);
        return;
    }
    // A false result comes before any success callback has run, so the caller gets the failure
    // callback alone and not both.
    if (!HandleSuccessfulResponse(apiMethod, callPayload, *reply, slots)) {
        engine::logError("Unreadable response data for Api Method: ", apiMethod);
        HandleWwwRequestError(apiMethod, callPayload, slots);
    }
}

// Logs the back end's errors first, then looks for the slot itself, so that for an unknown method
// lastFailureCode_ stays unchanged and HandleWwwRequestError does not log a second complaint.
void HttpQxSocialApiImplementation::HandleErrorResponse(std::string_view apiMethod, const std::string& callPayload,
                                                        const Json& responseDict, ErrorCode code,
                                                        const Handler& slots) {
    LogErrorList(apiMethod, callPayload, responseDict);
    if (!FailureSlot(apiMethod, callPayload)) {
        engine::logError("Unhandled Error Response for Api Method: ", apiMethod);
        return;
    }
    HandleWwwRequestError(apiMethod, callPayload, slots, code);
}

// Builds one log entry: the method and error text, the masked request body on the next line, then
// the texts of "error_list" if there is such an array.
void HttpQxSocialApiImplementation::LogErrorList(std::string_view apiMethod, const std::string& callPayload,
                                                 const Json& responseDict) const {
    std::string line = "ERROR - ";
    line += apiMethod;
    line += " - error: ";
    line += engine::codec::readString(responseDict, "error");
    line += "\nPayload: ";
    line += MaskedPayload(callPayload);
    line += "\n";
    if (const Json* list = engine::codec::findMember(responseDict, "error_list"); list && list->is_array()) {
        bool first = true;
        for (const Json& entry : *list) {
            // Entries that are not text are skipped without leaving a blank line: ["a", 5, "b"]
            // adds "a", a line break and "b".
            if (!entry.is_string()) continue;
            if (!first) line += "\n";
            line += entry.get<std::string>();
            first = false;
        }
    }
    engine::logError(line);
}

// Checks and decodes the whole of "data" before it calls the method's success slot, so a callback
// never sees half a reply. A false return means that no slot was called.
bool HttpQxSocialApiImplementation::HandleSuccessfulResponse(std::string_view apiMethod, const std::string& callPayload,
                                                             const Json& responseDict, const Handler& handler) {
    // These stand in for missing data. They are static so that the references below can bind to
    // them without copying the reply or dangling.
    static const Json emptyObject = Json::object();
    static const Json emptyArray = Json::array();
    const auto found = responseDict.find("data");
    const bool hasData = found != responseDict.end() && !found->is_null();
    // Data that is null, absent or of the wrong kind is read as empty. A friends reply with null
    // data therefore succeeds with no friends, while a login reply with null data fails on its
    // required members.
    const Json& object = hasData && found->is_object() ? *found : emptyObject;
    const Json& array = hasData && found->is_array() ? *found : emptyArray;
    // With nobody to answer, the data is not checked, and true keeps this from being treated as a
    // failure.
    if (!handler) return true;
    const Slots& slots = *handler;

    if (apiMethod == METHOD_LOGIN_USER) {
        std::string id, name, token;
        std::int64_t expires = 0;
        if (!ReadText(object, "user_id", id) || !ReadText(object, "name", name) || !ReadText(object, "token", token) ||
            !ReadInteger(object, "expires", expires))
            return false;
        // The network is taken from what was sent, as the reply is not asked for it.
        const std::optional<Json> body = ParsePayload(callPayload);
        LoginType type = LoginType::Guest;
        if (body && body->contains("facebook_token")) type = LoginType::Facebook;
        else if (body && body->contains("googleplus_token")) type = LoginType::Google;
        QxSocialApiUtils::LoginData login(id, name, token, expires, type);
        // The secret is optional: if it is absent or not a text, the login still succeeds without
        // one. For a Facebook or Google login it is not even looked up.
        if (std::string secret; type == LoginType::Guest && ReadText(object, "guest_secret", secret))
            login.SetGuestSecret(std::move(secret));
        slots.loginSuccessCallback.Invoke(login);
    } else if (apiMethod == METHOD_GET_FRIENDS) {
        std::vector<QxSocialApiUtils::FriendData> friends;
        // One unreadable row fails the whole request; the rows before it are dropped, not
        // delivered as a shorter list. Scores, stored data and notifications follow the same rule.
        for (const Json& row : array) {
            QxSocialApiUtils::FriendData friendData;
            if (!row.is_object() || !ReadText(row, "user_id", friendData.id) || !ReadText(row, "name", friendData.name) ||
                !ReadLoginType(row, friendData.loginType, friendData.loginTypeId))
                return false;
            friends.push_back(std::move(friendData));
        }
        slots.getFriendsSuccessCallback.Invoke(friends);
    } else if (apiMethod == METHOD_GET_SCORES) {
        std::vector<QxSocialApiUtils::ScoreData> scores;
        for (const Json& row : array) {
            QxSocialApiUtils::ScoreData score;
            if (!row.is_object() || !ReadText(row, "user_id", score.Id) || !ReadText(row, "name", score.Name) ||
                !ReadText(row, "country", score.Country) || !ReadInteger(row, "score", score.Score) ||
                !ReadInteger(row, "rank", score.Rank) || !ReadLoginType(row, score.LoginType, score.LoginTypeId))
                return false;
            // The level is not read from the reply; every row gets 1.
            score.Level = 1;
            scores.push_back(std::move(score));
        }
        slots.getScoresSuccessCallback.Invoke(scores);
    } else if (apiMethod == METHOD_POST_SCORES) {
        // Posting a score, storing data and sending a notification need only the Ok code, so their
        // data is ignored.
        slots.postScoreSuccessCallback.Invoke();
    } else if (apiMethod == METHOD_STORE_DATA) {
        slots.storeDataSuccessCallback.Invoke();
    } else if (apiMethod == METHOD_RETRIEVE_DATA) {
        std::vector<QxSocialApiUtils::RetrievedData> retrieved;
        for (const Json& row : array) {
            QxSocialApiUtils::RetrievedData user;
            // Here "user_id" may be absent, and the record then keeps its initial userId; a value
            // that is neither text nor null still fails.
            if (!row.is_object() || !ReadText(row, "user_id", user.userId, false)) return false;
            // A user without stored values stays in the result with an empty list, but "data" of a
            // kind other than an array or null fails the reply.
            if (const auto values = row.find("data"); values != row.end() && !values->is_null()) {
                if (!values->is_array()) return false;
                for (const Json& entry : *values) {
                    QxSocialApiUtils::DataToStore value;
                    if (!entry.is_object() || !ReadText(entry, "name", value.name)) return false;
                    // An entry with an absent or null value is still delivered under its name,
                    // with value and isPublic left at their defaults.
                    if (const auto stored = entry.find("value"); stored != entry.end() && !stored->is_null()) {
                        // Booleans become the texts "true" and "false"; fractions, objects and
                        // arrays are refused.
                        if (stored->is_number_integer()) value.value = stored->get<std::int64_t>();
                        else if (stored->is_string()) value.value = stored->get<std::string>();
                        else if (stored->is_boolean()) value.value = std::string(stored->get<bool>() ? "true" : "false");
                        else return false;
                        // The flag comes from the local check by name and not from the reply.
                        // Without a check, each entry that has a value counts as public.
                        value.isPublic = !publicFieldCheck || publicFieldCheck(value.name);
                    }
                    user.data.push_back(std::move(value));
                }
            }
            retrieved.push_back(std::move(user));
        }
        slots.getDataSuccessCallback.Invoke(retrieved);
    } else if (apiMethod == METHOD_SEND_NOTIFICATION) {
        slots.sendNotificationSuccessCallback.Invoke();
    } else if (apiMethod == METHOD_LIST_NOTIFICATIONS) {
        std::vector<QxSocialApiUtils::ReceivedNotification> messages;
        for (const Json& row : array) {
            QxSocialApiUtils::ReceivedNotification message;
            if (!ReadNotification(row, message, false)) return false;
            messages.push_back(std::move(message));
        }
        slots.receiveAllNotificationsSuccessCallback.Invoke(messages);
    } else if (apiMethod == METHOD_RETRIEVE_NOTIFICATION) {
        const std::optional<Json> body = ParsePayload(callPayload);
        const bool retain = body && engine::codec::readBool(*body, "retain");
        // Both slots take the same kind of record, so everything below is shared by receiving and
        // deleting.
        const auto& slot = retain ? slots.receiveSingleNotoficationSuccessCallback : slots.deleteNotificationSuccessCallback;
        QxSocialApiUtils::ReceivedNotification message;
        if (object.empty()) {
            slot.Invoke(message);  // none: an empty record
        } else {
            if (!ReadNotification(object, message, true)) return false;
            slot.Invoke(message);
        }
    } else if (apiMethod == METHOD_GET_UTC_TIME) {
        // The time is a bare integer directly under "data", in whole seconds: 86400 becomes one
        // day after the clock's epoch. There is no fallback for a missing value, as 0 would pass
        // for a real time.
        if (!hasData || !found->is_number_integer()) return false;
        slots.getUtcTimeSuccessCallback.Invoke(Slots::UtcTime(std::chrono::seconds(found->get<std::int64_t>())));
    } else {
        // Still ends in true, so that an unknown method is logged once and does not go through the
        // failure path as well.
        engine::logError("Unhandled Successful Response for Api Method: ", apiMethod);
    }
    return true;
}
