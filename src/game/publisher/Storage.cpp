/*
 * Passes storage requests on in two ways. get, set and delete_ raise an event on this side for a
 * handler to act on, while the ghost data and user calls go to the page as a function name with a
 * JSON object. Both ways set requestsMade_ before passing the request on. Answers of either kind
 * come in through ProcessData, which picks an event by notice id and hands over the text unparsed.
 * Numbers are sent to the page as JSON strings.
 */
#include "game/publisher/Storage.h"

#include <iostream>

#include "game/publisher/JSCaller.h"
#include "game/publisher/TavrixRecords.h"
#include "platform/codec/Json.h"

namespace com::tavrix {
namespace {

// The shortest general decimal form: "1.5", "100".
std::string Shortest(double number) {
    // The JSON writer may end a whole number in ".0", which is cut off here: "100.0" becomes
    // "100", while "1.5" stays as it is.
    std::string text = engine::codec::writeJson(engine::codec::Json(number));
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

// The page gets "1" or "0" as a string, not a JSON boolean.
std::string RandomFlag(bool random) { return std::string(1, random ? '1' : '0'); }

}  // namespace

Storage::Storage() { std::cout << "-> Storage created " << std::endl; }

void Storage::get() {
    JSCaller::consoleLog("Storage.get");
    requestsMade_ = true;
    // Raised with default arguments, as this form has no request text.
    Get.Raise(StorageEventArgs{});
}

void Storage::get(const std::string& json) { Request("Storage.get ", Get, json); }
void Storage::set(const std::string& json) { Request("Storage.set ", Set, json); }
// The underscore is needed because delete is a C++ keyword.
void Storage::delete_(const std::string& json) { Request("Storage.delete ", Delete, json); }

void Storage::Request(const char* consoleLine, const TavrixEvent<StorageEventArgs>& event, const std::string& json) {
    std::string line = consoleLine;
    line += JSCaller::SizeOf(json);
    JSCaller::consoleLog(line);
    // Set before the event is raised, so the request already counts while its handlers run.
    requestsMade_ = true;
    event.Raise(StorageEventArgs{json});
}

void Storage::CallPage(const char* function, const std::string& data) {
    requestsMade_ = true;
    // This is the two-argument Call, so the function name goes beside the data and no "method"
    // member is added.
    JSCaller::Call(function, data);
}

void Storage::getGhostData(const std::string& userID, std::int32_t level) {
    // The level becomes text for BuildJSON, which leaves it a string because a number is no
    // object: level 3 arrives as "3".
    CallPage("getGhostData", JSCaller::BuildJSON({{"userID", userID}, {"level", std::to_string(level)}}));
}

void Storage::setGhostData(const std::string& userID, std::int32_t level, const std::string& jsonObject) {
    // A jsonObject holding the text of an object is nested as that object; an array or plain text
    // is sent as a string instead.
    CallPage("setGhostData", JSCaller::BuildJSON({{"userID", userID},
                                                  {"level", std::to_string(level)},
                                                  {"jsonObject", jsonObject}}));
}

void Storage::setGhostData(const std::string& userID, std::int32_t level, const std::string& jsonObject,
                           const std::string& score) {
    // The page function is the same as without a score; the extra "score" member is what tells the
    // two requests apart.
    CallPage("setGhostData", JSCaller::BuildJSON({{"userID", userID},
                                                  {"level", std::to_string(level)},
                                                  {"jsonObject", jsonObject},
                                                  {"score", score}}));
}

// Both values are JSON strings, the level too.
void Storage::deleteGhostData(const std::string& userID, std::int32_t level) {
    // Built directly because BuildJSON would nest a userID that happens to be the text of a JSON
    // object.
    engine::codec::Json data = engine::codec::Json::object();
    data["userID"] = userID;
    data["level"] = std::to_string(level);
    CallPage("deleteGhostData", engine::codec::writeJson(data));
}

void Storage::listGhostData(std::int32_t level, std::int32_t limit, bool random, double low_score, double top_score) {
    // The score limits go through Shortest, so 100.0 is sent as "100" and 1.5 as "1.5".
    CallPage("listGhostData", JSCaller::BuildJSON({{"level", std::to_string(level)},
                                                   {"limit", std::to_string(limit)},
                                                   {"random", RandomFlag(random)},
                                                   {"low_score", Shortest(low_score)},
                                                   {"top_score", Shortest(top_score)}}));
}

// The overloads call one page function and differ in the members they send, so a member left out
// here is absent from the object, not sent as empty or zero.
void Storage::listGhostData(std::int32_t level, std::int32_t limit, bool random, std::int32_t lek) {
    CallPage("listGhostData", JSCaller::BuildJSON({{"level", std::to_string(level)},
                                                   {"limit", std::to_string(limit)},
                                                   {"random", RandomFlag(random)},
                                                   {"lek", std::to_string(lek)}}));
}

void Storage::listGhostData(std::int32_t level, std::int32_t limit, bool random) {
    CallPage("listGhostData", JSCaller::BuildJSON({{"level", std::to_string(level)},
                                                   {"limit", std::to_string(limit)},
                                                   {"random", RandomFlag(random)}}));
}

void Storage::listGhostData(std::int32_t level, const std::vector<std::string>& uids) {
    // The ids are joined into one string: "a" and "b" become "a,b". An empty list still sends
    // "uids", as an empty string.
    std::string joined;
    for (const std::string& uid : uids) {
        if (!joined.empty()) joined += ',';
        joined += uid;
    }
    CallPage("listGhostData", JSCaller::BuildJSON({{"level", std::to_string(level)}, {"uids", joined}}));
}

// The argument named userID is sent under the key "uid0", unlike the ghost data calls, which use
// "userID".
void Storage::getUser(const std::string& userID) { CallPage("getUser", JSCaller::BuildJSON({{"uid0", userID}})); }

void Storage::ProcessData(const std::string& noticeID, const std::string& json) {
    std::string line = "Storage ProcessData ";
    line += noticeID;
    line += ' ';
    line += JSCaller::SizeOf(json);
    JSCaller::consoleLog(line);
    // Pairs each notice id with its event; a new notice needs a row here to reach its handlers.
    const std::pair<const char*, TavrixEvent<StorageEventArgs>*> replies[] = {
        {NoticeID::STORAGE_GET, &DataReceived},
        {NoticeID::STORAGE_SET, &DataSet},
        {NoticeID::STORAGE_DELETE, &DataDeleted},
        {NoticeID::STORAGE_ERROR, &Error},
        {NoticeID::STORAGE_GHOSTDATA_SET, &GhostdataSet},
        {NoticeID::STORAGE_GHOSTDATA_GET, &GhostdataReceived},
        {NoticeID::STORAGE_GHOSTDATA_LIST, &GhostdataListReceived},
        {NoticeID::STORAGE_GHOSTDATA_DELETE, &GhostdataDeleted},
    };
    for (const auto& [id, event] : replies) {
        // Compares the text of the ids. A notice that matches no row leaves only the console line
        // above.
        if (noticeID != id) continue;
        if (event->HasHandlers()) event->Raise(StorageEventArgs{json});
        return;
    }
}

}  // namespace com::tavrix
