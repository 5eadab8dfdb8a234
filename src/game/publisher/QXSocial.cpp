/*
 * Sends social requests to the page and raises an event for each recognised reply. Request methods
 * build a JSON object, either with Strings or with JSCaller::BuildJSON, and pass it to Send, which
 * sets the request flag and lets JSCaller add the method name. ProcessData later splits the reply
 * with ServiceReply and looks its method up in a table of events. The method strings are therefore
 * the link between the two directions and must match on both sides.
 */
#include "game/publisher/QXSocial.h"

#include "game/publisher/JSCaller.h"
#include "game/publisher/ServiceReply.h"
#include "game/publisher/TavrixRecords.h"
#include "platform/codec/Json.h"

namespace com::tavrix {
namespace {

// Every value a JSON string, whatever it holds.
std::string Strings(const JSCaller::Entries& entries) {
    // Unlike BuildJSON, this does not parse the values: a uid0 of {"a":1} goes out as quoted text,
    // not as a nested object.
    engine::codec::Json object = engine::codec::Json::object();
    for (const auto& [key, value] : entries) object[key] = value;
    return engine::codec::writeJson(object);
}

}  // namespace

void QXSocial::Send(const char* method, const std::string& data) {
    // Nothing in this class clears the flag, so it stays set after the first request.
    requestsMade_ = true;
    JSCaller::Call(NoticeID::SOCIAL_API, method, data);
}

void QXSocial::saveFriend(const std::string& uid0) { Send("saveFriend", Strings({{"uid0", uid0}})); }
void QXSocial::listUsersFriended(const std::string& uid0) { Send("listUsersFriended", Strings({{"uid0", uid0}})); }
void QXSocial::listUsersFriending(const std::string& uid0) { Send("listUsersFriending", Strings({{"uid0", uid0}})); }

void QXSocial::getFriendship(const std::string& uid0, const std::string& uid1) {
    Send("getFriendship", Strings({{"uid0", uid0}, {"uid1", uid1}}));
}

void QXSocial::deleteFriend(const std::string& userID) { Send("deleteFriend", Strings({{"uid0", userID}})); }

void QXSocial::submitAward(const std::vector<std::string>& awards, const std::string& platform) {
    // The list travels as one comma-separated string: "a" and "b" become "a,b". An empty list is
    // still sent, with an empty string for awards.
    std::string joined;
    for (const std::string& award : awards) {
        if (!joined.empty()) joined += ',';
        joined += award;
    }
    Send("submitAward", Strings({{"awards", joined}, {"platform", platform}}));
}

void QXSocial::chellengeFriend(const std::string& platform) { Send("chellengeFriend", Strings({{"platform", platform}})); }

void QXSocial::submitScore(const std::string& score, const std::string& level, const std::string& platform) {
    Send("submitScore", JSCaller::BuildJSON({{"score", score}, {"level", level}, {"platform", platform}}));
}

// Without a level the score is filed under level "1", sent as a string like the score itself.
void QXSocial::submitScore(const std::string& score, const std::string& platform) { submitScore(score, "1", platform); }
void QXSocial::inviteFriend(const std::string& platform) { Send("inviteFriend", Strings({{"platform", platform}})); }

void QXSocial::postMessage(const std::string& msg, const std::string& platform) {
    // A msg that is the text of a JSON object arrives at the page as a nested object, since
    // BuildJSON embeds it.
    Send("postMessage", JSCaller::BuildJSON({{"msg", msg}, {"platform", platform}}));
}

void QXSocial::getUser(const std::string& uid0) { Send("getUser", JSCaller::BuildJSON({{"uid0", uid0}})); }

void QXSocial::ProcessData(const std::string& json) {
    std::string line = "QXSocial::";
    line += JSCaller::SizeOf(json);
    JSCaller::consoleLog(line);
    const std::optional<ServiceReply> reply = ServiceReply::Parse(json, "{\"error\":\"response datanot found\"}");
    // A reply that is no JSON object ends here, with only its size logged.
    if (!reply) return;
    std::string methodLine = "################";
    methodLine += reply->method;
    JSCaller::consoleLog(methodLine);
    // A new request method needs an entry here as well as its event, or its replies end in the
    // unknown line below.
    const std::pair<const char*, TavrixEvent<SocialEventArgs>*> methods[] = {
        {"saveFriend", &SaveFriend},           {"listUsersFriended", &ListUsersFriended},
        {"listUsersFriending", &ListUsersFriending}, {"getFriendship", &GetFriendship},
        {"deleteFriend", &DeleteFriend},       {"submitAward", &SubmitAward},
        {"chellengeFriend", &ChellengeFriend}, {"submitScore", &SubmitScore},
        {"inviteFriend", &InviteFriend},       {"postMessage", &PostMessage},
        {"getUser", &GetUser},
    };
    for (const auto& [method, event] : methods) {
        if (reply->method != method) continue;
        // methodCalled is left empty; handlers know the method from the event they subscribed to.
        if (event->HasHandlers()) event->Raise(SocialEventArgs{reply->payload, std::string()});
        return;
    }
    std::string unknown = "##: ";
    unknown += JSCaller::SizeOf(reply->payload);
    JSCaller::consoleLog(unknown);
}

}  // namespace com::tavrix
