/*
 * Sends leaderboard requests to the page and turns its replies into events. Each request method
 * packs its arguments into a JSON object and passes it to Send, which records that a request was
 * made and adds the method name through JSCaller. Replies come back separately through
 * ProcessData, which matches them by method name alone, so nothing ties a reply to one particular
 * request.
 */
#include "game/publisher/QXLeaderboards.h"

#include "game/publisher/JSCaller.h"
#include "game/publisher/ServiceReply.h"
#include "game/publisher/TavrixRecords.h"

namespace com::tavrix {

void QXLeaderboards::Send(const char* method, const std::string& data) {
    requestsMade_ = true;
    JSCaller::Call(NoticeID::LEADERBOARDS_API, method, data);
}

void QXLeaderboards::registerUser(const std::string& event_id) {
    // BuildJSON embeds an event_id that is itself the text of a JSON object; other text, digits
    // included, stays a string.
    Send("registerUser", JSCaller::BuildJSON({{"event_id", event_id}}));
}
void QXLeaderboards::listActiveEvents() { Send("listActiveEvents", "{}"); }
void QXLeaderboards::getEvent(const std::string& event_id) { Send("getEvent", JSCaller::BuildJSON({{"event_id", event_id}})); }
void QXLeaderboards::showLeaderboard(const std::string& level) {
    Send("showLeaderboard", JSCaller::BuildJSON({{"level", level}}));
}
void QXLeaderboards::submitScore(const std::string& score, const std::string& level) {
    Send("submitScore", JSCaller::BuildJSON({{"score", score}, {"level", level}}));
}

void QXLeaderboards::ProcessData(const std::string& json) {
    std::string echo = "QXLeaderboards::ProcessData ";
    echo += JSCaller::SizeOf(json);
    JSCaller::Call("flashtracer", echo);
    const std::optional<ServiceReply> reply = ServiceReply::Parse(json, "{\"error\":\"response data not found\"}");
    // Text that is no JSON object raises no event.
    if (!reply) return;
    std::string method = "QXLeaderboards: notice_id";
    method += reply->method;
    JSCaller::Call("flashtracer", method);
    const std::pair<const char*, TavrixEvent<LeaderboardsEventArgs>*> methods[] = {
        {"registerUser", &RegisterUser}, {"listActiveEvents", &ListActiveEvents}, {"getEvent", &GetEvent},
        {"showLeaderboard", &ShowLeaderboard}, {"submitScore", &SubmitScore},
    };
    for (const auto& [name, event] : methods) {
        if (reply->method != name) continue;
        // A known method without handlers still counts as matched, so it does not reach the
        // unknown line below.
        if (event->HasHandlers()) event->Raise(LeaderboardsEventArgs{reply->payload});
        return;
    }
    // Reached for names outside the table, including the "default" that Parse gives a reply
    // without a method.
    std::string unknown = "##: ";
    unknown += JSCaller::SizeOf(reply->payload);
    JSCaller::consoleLog(unknown);
}

}  // namespace com::tavrix
