#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace com::tavrix {

// A page call made later: a function name and its data, or none.
struct CallArgs {
    std::string functionName;
    std::optional<std::string> data;
};

// Requests to the hosting page: external calls of the page's script, fire and forget. Without a
// page (the desktop) they go nowhere.
namespace JSCaller {

using Entries = std::vector<std::pair<std::string, std::string>>;

// "getGameInstance().invokeService" with (functionName, data), or (functionName) without data.
void Call(const std::string& functionName, const std::optional<std::string>& data = std::nullopt);
void Call(const CallArgs& callArgs);
// A service's method: the data's object with "method" = functionName added last, sent to the
// service apiName. Data that is no JSON object goes out under the function name as it is.
void Call(const std::string& apiName, const std::string& functionName, const std::optional<std::string>& data);
// A compact JSON object of the entries in order; a value that is itself a JSON object text is
// embedded as that object, every other value is a JSON string.
std::string BuildJSON(const Entries& entries);
void consoleLog(const std::string& message);
void callJs(std::string_view functionName, const std::vector<std::string>& arguments);

// "(N characters)": what the logs say of a text that may hold personal data.
std::string SizeOf(std::string_view text);

}  // namespace JSCaller

}  // namespace com::tavrix
