#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/publisher/AwardsAPI.h"
#include "game/publisher/TavrixEvent.h"
#include "game/publisher/TavrixRecords.h"
#include "platform/codec/Json.h"

namespace com::tavrix {

// Readers of the page's JSON that the bridge and its services share.
namespace TavrixUtils {

using engine::codec::Json;

// A JSON number (a fraction rounded to the nearest) or numeric text; none for anything else or
// a number outside the type.
std::optional<std::int32_t> ToInt32(const Json& value);
std::optional<std::uint32_t> ToUInt32(const Json& value);
// JSON true or false, a number (true when not 0), or "true" / "false" in any letter case.
std::optional<bool> ToBool(const Json& value);
// Text as it is, any other value as its compact JSON ("3", "true").
std::string TextForm(const Json& value);

// "code" as an int32, 0 when absent; none when the text is no JSON object.
std::optional<std::int32_t> ExtractCode(const std::string& json);
// The text form of "message", empty when absent; none when the text is no JSON object.
std::optional<std::string> ExtractMessage(const std::string& json);
// A failure notice's code and message, or an error notice's message, raised when the event has
// handlers and the notice is a JSON object.
void RaiseFailed(const TavrixEvent<FailedEventArgs>& event, const std::string& json);
void RaiseMessage(const TavrixEvent<MessageEventArgs>& event, const std::string& json);
// "id" (0 when absent), "title" and "description" (empty when absent) of an object.
AwardData BuildAwardData(const Json& object);

}  // namespace TavrixUtils

}  // namespace com::tavrix
