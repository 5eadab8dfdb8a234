/*
 * Sends sign-in requests to the native bindings and turns the texts that come back into typed
 * callbacks. The request methods go through Call, which hands back no answer; the native side
 * replies separately with a message that lands in one of the OnGooglePlus methods. Those stop
 * early when the matching callback is not set, then read the text through BooleanWord, TextMembers
 * or a list parse of their own. Nothing ties an answer to its request, and an answer that arrives
 * before SetCallbacksContainer is dropped.
 */
#include "game/online/JavaNativeGooglePlusImplementation.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "core/native/NativeCalls.h"
#include "platform/codec/Json.h"
#include "platform/engine/Log.h"

namespace {

using engine::codec::Json;

void Call(const char* method, const std::vector<engine::services::NativeValue>& arguments = {}) {
    // A call that fails is only logged: none of the callbacks hears of it, so the requester cannot
    // count on an answer to each request.
    const auto result = QRT::Tavrix::CallStatic(JavaNativeGooglePlusImplementation::bindingsClass, method, arguments);
    if (!result.ok())
        engine::logWarning("GooglePlusBindings.", method, " did not go through: ", engine::clipForLog(result.error));
}

// "True" or "False" in any letter case; anything else reads as false.
bool BooleanWord(std::string_view text) {
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char
    // parameter for bytes above 127.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "true";
}

// The members of a user-data or token answer: a missing one, or all of a text that is no JSON
// object, read as empty, as does null; a member of another kind makes the answer unreadable.
class TextMembers {
public:
    explicit TextMembers(const std::string& text) {
        auto json = engine::codec::parseJson(text);
        // json_ stays the empty object unless the parse gave an object, so a text such as [1]
        // reads like an answer whose members are all missing.
        if (json && json->is_object()) json_ = std::move(*json);
    }
    // An empty string means missing or null, nullopt means the wrong kind, so callers must test
    // the optional before they read it. With {"name": 5}, "name" gives nullopt and "email" an
    // empty string.
    std::optional<std::string> operator[](const char* key) const {
        const Json* member = engine::codec::findMember(json_, key);
        if (!member || member->is_null()) return std::string();
        if (!member->is_string()) return std::nullopt;
        return member->get<std::string>();
    }

private:
    Json json_ = Json::object();
};

}  // namespace

void JavaNativeGooglePlusImplementation::Login() { Call(loginRequestMethod); }

void JavaNativeGooglePlusImplementation::RequestUserData() { Call(userDataRequestMethod); }

void JavaNativeGooglePlusImplementation::RequestAccessToken(const std::string& userEmail) {
    Call(accessTokenRequestMethod, {userEmail});
}

void JavaNativeGooglePlusImplementation::RequestOtherUsersPicureUrl(const std::vector<std::string>& idsList) {
    std::string joined;
    // The ids are joined without escaping, so an id must hold no comma: "a" and "b" travel as
    // "a,b". An empty list still makes the call, with an empty text.
    for (std::size_t i = 0; i < idsList.size(); ++i) {
        if (i > 0) joined += ',';
        joined += idsList[i];
    }
    Call(otherUsersPictureUrlsRequest, {joined});
}

void JavaNativeGooglePlusImplementation::OnGooglePlusLoginCompleted(const std::string& text) {
    if (callbacksContainer && callbacksContainer->onLoginCompleted) callbacksContainer->onLoginCompleted(BooleanWord(text));
}

void JavaNativeGooglePlusImplementation::OnGooglePlusUserDataAvailable(const std::string& text) {
    if (!callbacksContainer || !callbacksContainer->onUserDataRequestCompleted) return;
    // An empty text counts as an answer: the requester hears of a blank user instead of hearing
    // nothing.
    if (text.empty()) {
        callbacksContainer->onUserDataRequestCompleted(GooglePlusUser());
        return;
    }
    const TextMembers members(text);
    const auto name = members[jsonName], picture = members[jsonPictureUrl], profile = members[jsonProfileUrl],
               email = members[jsonEmail];
    if (!name || !picture || !profile || !email) {
        engine::logWarning("OnGooglePlusUserDataAvailable: an answer of ", text.size(), " bytes in another shape");
        return;
    }
    callbacksContainer->onUserDataRequestCompleted({*name, *picture, *profile, *email});
}

void JavaNativeGooglePlusImplementation::OnGooglePlusAccessTokenAvailable(const std::string& text) {
    if (!callbacksContainer || !callbacksContainer->onAccessTokenRequestCompleted) return;
    if (text.empty()) {
        callbacksContainer->onAccessTokenRequestCompleted("", false);
        return;
    }
    const TextMembers members(text);
    const auto token = members[jsonAccessToken], valid = members[jsonIsValid];
    if (!token || !valid) {
        engine::logWarning("OnGooglePlusAccessTokenAvailable: an answer of ", text.size(), " bytes in another shape");
        return;
    }
    // Validity travels as a word, and a missing one reads as false: {"accessToken": "x"} calls
    // back with "x" and false.
    callbacksContainer->onAccessTokenRequestCompleted(*token, BooleanWord(*valid));
}

void JavaNativeGooglePlusImplementation::OnGooglePlusUsersPicturesAvailable(const std::string& text) {
    // The addresses name other players: only the size is logged.
    engine::logInfo("OnGooglePlusUsersPicturesAvailable - json of ", text.size(), " bytes");
    if (!callbacksContainer || !callbacksContainer->onOtherUsersPicureUrlRequestCompleted) return;
    GooglePlusPictureUrls urls;
    if (!text.empty()) {
        const auto json = engine::codec::parseJson(text);
        const Json* list = json && json->is_object() ? engine::codec::findMember(*json, jsonPicureUrlsById) : nullptr;
        // An object without the list is a valid answer with no pictures, while a list that is no
        // array, or a text that does not parse, gives no callback.
        bool wellFormed = json && json->is_object() && (!list || list->is_array());
        std::set<std::string, std::less<>> seen;
        for (std::size_t i = 0; wellFormed && list && i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const Json* id = engine::codec::findMember(entry, jsonUserId);
            const Json* url = engine::codec::findMember(entry, jsonPictureUrl);
            // The insert comes last because it needs an id already known to be text; it fails on
            // an id seen before. One bad or repeated entry ends the loop and discards the whole
            // answer, including the pairs already collected.
            wellFormed = id && url && id->is_string() && url->is_string() && seen.insert(id->get<std::string>()).second;
            if (wellFormed) urls.emplace_back(id->get<std::string>(), url->get<std::string>());
        }
        if (!wellFormed) {
            engine::logWarning("OnGooglePlusUsersPicturesAvailable: an answer in another shape");
            return;
        }
    }
    callbacksContainer->onOtherUsersPicureUrlRequestCompleted(urls);
}
