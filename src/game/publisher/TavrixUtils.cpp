/*
 * Reads loosely typed JSON from the page into fixed types and raises the failure and message
 * events from it. The number readers share ToNumber and ToInteger, and the notice readers share
 * ParseObject. Unusable input comes back as an empty optional rather than an exception, and each
 * caller decides whether that becomes a default or stops the event.
 */
#include "game/publisher/TavrixUtils.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <limits>

namespace com::tavrix::TavrixUtils {
namespace {

std::optional<double> ToNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, number);
    // The whole text has to be the number: "12" passes, while "12px" stops early, and " 12" and
    // "+12" fail because from_chars skips neither spaces nor a plus sign.
    if (error != std::errc() || last != end || text.empty()) return std::nullopt;
    return number;
}

template <class Integer>
std::optional<Integer> ToInteger(const Json& value) {
    // Whole numbers are compared as 64-bit integers and never go through a double. Unsigned values
    // take their own path, since a large one would not fit an int64: 3000000000 is none for int32
    // but valid for uint32.
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())) return std::nullopt;
            return static_cast<Integer>(number);
        }
        const auto number = value.get<std::int64_t>();
        // For uint32 the lower limit is 0, so -1 gives none instead of wrapping round.
        if (number < static_cast<std::int64_t>(std::numeric_limits<Integer>::min()) ||
            number > static_cast<std::int64_t>(std::numeric_limits<Integer>::max()))
            return std::nullopt;
        return static_cast<Integer>(number);
    }
    const std::optional<double> number = ToNumber(value);
    // from_chars also accepts "inf" and "nan", which have no integer form.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // Follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(*number);
    // The range is tested on the rounded value and before the cast, because casting an
    // out-of-range double is undefined. Both 32-bit types' limits are exact as doubles.
    if (rounded < static_cast<double>(std::numeric_limits<Integer>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Integer>::max()))
        return std::nullopt;
    return static_cast<Integer>(rounded);
}

// Valid JSON that is an array, a text or a bare number counts as unusable too.
std::optional<Json> ParseObject(const std::string& json) {
    std::optional<Json> parsed = engine::codec::parseJson(json);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

}  // namespace

std::optional<std::int32_t> ToInt32(const Json& value) { return ToInteger<std::int32_t>(value); }
std::optional<std::uint32_t> ToUInt32(const Json& value) { return ToInteger<std::uint32_t>(value); }

std::optional<bool> ToBool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (!value.is_string()) return std::nullopt;
    std::string text = value.get<std::string>();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true") return true;
    if (text == "false") return false;
    // Numeric text such as "1" ends up here, although the number 1 reads as true.
    return std::nullopt;
}

std::string TextForm(const Json& value) {
    return value.is_string() ? value.get<std::string>() : engine::codec::writeJson(value);
}

std::optional<std::int32_t> ExtractCode(const std::string& json) {
    const std::optional<Json> object = ParseObject(json);
    if (!object) return std::nullopt;
    const Json* code = engine::codec::findMember(*object, "code");
    // A code that is present but unreadable gives 0, the same as an absent one.
    return code ? ToInt32(*code).value_or(0) : 0;
}

std::optional<std::string> ExtractMessage(const std::string& json) {
    const std::optional<Json> object = ParseObject(json);
    if (!object) return std::nullopt;
    const Json* message = engine::codec::findMember(*object, "message");
    return message ? TextForm(*message) : std::string();
}

void RaiseFailed(const TavrixEvent<FailedEventArgs>& event, const std::string& json) {
    if (!event.HasHandlers()) return;
    const auto code = ExtractCode(json);
    const auto message = ExtractMessage(json);
    // Both readers parse the same text, so either both have a value or neither has. An object
    // without the two entries still raises the event, with code 0 and an empty message.
    if (code && message) event.Raise(FailedEventArgs{*code, *message});
}

void RaiseMessage(const TavrixEvent<MessageEventArgs>& event, const std::string& json) {
    if (!event.HasHandlers()) return;
    if (const auto message = ExtractMessage(json)) event.Raise(MessageEventArgs{*message});
}

AwardData BuildAwardData(const Json& object) {
    const Json* id = engine::codec::findMember(object, "id");
    const Json* title = engine::codec::findMember(object, "title");
    const Json* description = engine::codec::findMember(object, "description");
    // An id that is negative, too large or not numeric becomes 0, so the award is still built.
    return AwardData(id ? ToUInt32(*id).value_or(0) : 0, title ? TextForm(*title) : std::string(),
                     description ? TextForm(*description) : std::string());
}

}  // namespace com::tavrix::TavrixUtils
