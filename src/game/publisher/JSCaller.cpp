/*
 * Builds the text arguments for the page's script and sends them through one exit, callJs, which
 * hands them to the host page. The two-argument Call is the common path: the CallArgs form and the
 * service form both end there, the latter after writing the method name into the data.
 */
#include "game/publisher/JSCaller.h"

#include "platform/codec/Json.h"
#include "platform/engine/Log.h"
#include "platform/services/HostPage.h"

namespace com::tavrix::JSCaller {

using engine::codec::Json;

void Call(const std::string& functionName, const std::optional<std::string>& data) {
    std::string line = "??calling: ";
    line += functionName;
    consoleLog(line);
    std::vector<std::string> arguments{functionName};
    // Present but empty data still goes out as a second argument; only an absent value shortens
    // the call to the name.
    if (data) arguments.push_back(*data);
    callJs("getGameInstance().invokeService", arguments);
}

void Call(const CallArgs& callArgs) { Call(callArgs.functionName, callArgs.data); }

// Data {"level":"1"} for showLeaderboard leaves as one object holding level and
// "method":"showLeaderboard". A "method" already in the data is overwritten.
void Call(const std::string& apiName, const std::string& functionName, const std::optional<std::string>& data) {
    std::optional<Json> object = data ? engine::codec::parseJson(*data) : std::nullopt;
    if (!object || !object->is_object()) {
        Call(functionName, data);
        std::string failure = "JSCaller: the data of ";
        failure += functionName;
        failure += " is no JSON object";
        consoleLog(failure);
        return;
    }
    (*object)["method"] = functionName;
    Call(apiName, engine::codec::writeJson(*object));
}

std::string BuildJSON(const Entries& entries) {
    Json object = Json::object();
    for (const auto& [key, value] : entries) {
        std::optional<Json> parsed = engine::codec::parseJson(value);
        // Only objects are embedded: "100" parses as a number but is still stored as the string
        // "100".
        if (parsed && parsed->is_object()) {
            object[key] = std::move(*parsed);
        } else {
            if (!parsed) engine::logDebug("JSCaller::BuildJSON - the value of '", engine::clipForLog(key), "' is no JSON");
            object[key] = value;
        }
    }
    return engine::codec::writeJson(object);
}

void consoleLog(const std::string& message) { callJs("console.log", {message}); }

void callJs(std::string_view functionName, const std::vector<std::string>& arguments) {
    engine::services::hostPage().externalCall(functionName, arguments);
}

std::string SizeOf(std::string_view text) {
    std::string size(1, '(');
    size += std::to_string(text.size());
    size += " characters)";
    return size;
}

}  // namespace com::tavrix::JSCaller
