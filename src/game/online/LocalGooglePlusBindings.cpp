/*
 * Plays the native side of the sign-in bindings on the local bridge. Install registers one handler
 * for each request method that JavaNativeGooglePlusImplementation calls; a handler unpacks the
 * text argument, asks the sign-in service, and sends the outcome as an object message. Method
 * names and JSON keys come from that class's constants, but the names of the reply messages are
 * written out here and must match those its describe registers.
 */
#include "game/online/LocalGooglePlusBindings.h"

#include <variant>
#include <vector>

#include "game/online/JavaNativeGooglePlusImplementation.h"
#include "platform/codec/Json.h"
#include "platform/services/LocalNativeBridge.h"
#include "platform/services/SignInService.h"

namespace LocalGooglePlusBindings {
namespace {

using engine::codec::Json;
using engine::services::NativeCallResult;
using engine::services::NativeValue;
using Native = JavaNativeGooglePlusImplementation;

std::string TextArgument(const std::vector<NativeValue>& arguments) {
    // No argument, or a first one that is not text, reads as an empty string, so a handler needs
    // no error path of its own.
    const std::string* text = arguments.empty() ? nullptr : std::get_if<std::string>(&arguments.front());
    return text ? *text : std::string();
}

std::vector<std::string> SplitIds(const std::string& joined) {
    std::vector<std::string> ids;
    // Without this test an empty text would give one empty id instead of no ids. Inner gaps are
    // kept: "a,,b" gives "a", "" and "b".
    if (joined.empty()) return ids;
    std::size_t from = 0;
    for (auto comma = joined.find(','); comma != std::string::npos; comma = joined.find(',', from)) {
        ids.push_back(joined.substr(from, comma - from));
        from = comma + 1;
    }
    ids.push_back(joined.substr(from));
    return ids;
}

}  // namespace

void Install(engine::services::LocalNativeBridge& bridge, std::string objectName) {
    // The lambda owns its copy of the object name, and each handler and service callback copies
    // the lambda in turn, so replies still work after Install has returned.
    const auto reply = [objectName](const char* method, std::string text) {
        engine::services::deliverObjectMessage({objectName, method, std::move(text)});
    };
    bridge.setHandler(Native::bindingsClass, Native::loginRequestMethod, [reply](const auto&) {
        engine::services::signInService().login(
            [reply](bool loggedIn) { reply("OnGooglePlusLoginCompleted", loggedIn ? "True" : "False"); });
        // The result covers only the call itself; the login's outcome travels in the message.
        return NativeCallResult{};
    });
    bridge.setHandler(Native::bindingsClass, Native::userDataRequestMethod, [reply](const auto&) {
        engine::services::signInService().requestUserData([reply](const engine::services::SignInUser& user) {
            Json answer = Json::object();
            answer[Native::jsonName] = user.name;
            answer[Native::jsonPictureUrl] = user.photoUrl;
            answer[Native::jsonProfileUrl] = user.profileUrl;
            answer[Native::jsonEmail] = user.email;
            reply("OnGooglePlusUserDataAvailable", engine::codec::writeJson(answer));
        });
        return NativeCallResult{};
    });
    bridge.setHandler(Native::bindingsClass, Native::accessTokenRequestMethod, [reply](const auto& arguments) {
        engine::services::signInService().requestAccessToken(
            TextArgument(arguments), [reply](const engine::services::SignInToken& token) {
                Json answer = Json::object();
                answer[Native::jsonAccessToken] = token.token;
                // Written as a word, not as a JSON boolean: the receiver's TextMembers accepts
                // only text and would drop the whole answer otherwise.
                answer[Native::jsonIsValid] = token.valid ? "True" : "False";
                reply("OnGooglePlusAccessTokenAvailable", engine::codec::writeJson(answer));
            });
        return NativeCallResult{};
    });
    bridge.setHandler(Native::bindingsClass, Native::otherUsersPictureUrlsRequest, [reply](const auto& arguments) {
        engine::services::signInService().requestPictureUrls(
            SplitIds(TextArgument(arguments)), [reply](const engine::services::PictureUrls& urls) {
                // Starting from an array keeps the member a list even with no addresses, as the
                // receiver refuses a list member of another kind. Each pushed item is one object
                // with an id and its address.
                Json list = Json::array();
                for (const auto& [id, url] : urls) list.push_back({{Native::jsonUserId, id}, {Native::jsonPictureUrl, url}});
                Json answer = Json::object();
                answer[Native::jsonPicureUrlsById] = std::move(list);
                reply("OnGooglePlusUsersPicturesAvailable", engine::codec::writeJson(answer));
            });
        return NativeCallResult{};
    });
}

}  // namespace LocalGooglePlusBindings
