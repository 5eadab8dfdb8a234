/*
 * Parses and writes JSON under one nesting limit, and reads object members with a fallback. Bad
 * text gives nothing when parsing, while a value nested too deep throws when written. The typed
 * readers go through findMember and fall back when a member is missing or of another type.
 */
#include "platform/codec/Json.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace engine::codec {
namespace {

const std::string tooDeepError = "JSON nested deeper than " + std::to_string(maxJsonDepth) + " levels";

bool opensContainer(Json::parse_event_t event) {
    return event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
}

// Whether containers nest more than `levels` deep; recurses at most levels + 1 calls deep.
bool nestsDeeperThan(const Json& value, int levels) {
    // A scalar adds no level. With one level allowed, [1] passes, but in [[1]] the inner array is
    // reached with none left.
    if (!value.is_structured()) return false;
    if (levels == 0) return true;
    for (const Json& child : value) {
        if (nestsDeeperThan(child, levels - 1)) return true;
    }
    return false;
}

std::string write(const Json& value, int indent) {
    // Checked before dump, which itself recurses once per level.
    if (nestsDeeperThan(value, maxJsonDepth)) throw std::length_error(tooDeepError);
    constexpr bool asciiOnly = true;
    // Invalid UTF-8 in a string is written as the replacement character instead of making dump
    // throw.
    return value.dump(indent, ' ', asciiOnly, Json::error_handler_t::replace);
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
    // The callback's depth counts the containers around the one that opens.
    bool tooDeep = false;
    const auto limitDepth = [&tooDeep](int depth, Json::parse_event_t event, const Json&) {
        if (opensContainer(event) && depth >= maxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    constexpr bool allowExceptions = false;
    Json value = Json::parse(text, limitDepth, allowExceptions);
    // Both tests are needed: a syntax error gives a discarded value, but a root dropped by the
    // callback comes back as null, which would look like valid JSON.
    if (tooDeep || value.is_discarded()) return std::nullopt;
    return value;
}

std::string writeJson(const Json& value) { return write(value, -1); }

std::string writeJsonIndented(const Json& value) { return write(value, 2); }

// The pointer leads into the object itself, so it holds only while the object lives and that
// member stays in place. A member that is JSON null is still found.
const Json* findMember(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string readString(const Json& object, std::string_view key, std::string_view fallback) {
    const Json* member = findMember(object, key);
    if (member == nullptr || !member->is_string()) return std::string(fallback);
    return member->get<std::string>();
}

std::int64_t readInteger(const Json& object, std::string_view key, std::int64_t fallback) {
    const Json* member = findMember(object, key);
    if (member == nullptr) return fallback;
    // Tested first because is_number_integer is also true for unsigned values. One above the
    // signed range, such as 9223372036854775808, would turn negative in the cast, so it gives the
    // fallback.
    if (member->is_number_unsigned()) {
        auto value = member->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return fallback;
        return static_cast<std::int64_t>(value);
    }
    if (member->is_number_integer()) return member->get<std::int64_t>();
    // Numbers with a fraction part end here too: 3.0 is stored as floating point and is not
    // converted.
    return fallback;
}

double readNumber(const Json& object, std::string_view key, double fallback) {
    const Json* member = findMember(object, key);
    // Integers are accepted as well, so 3 reads as 3.0.
    if (member == nullptr || !member->is_number()) return fallback;
    return member->get<double>();
}

bool readBool(const Json& object, std::string_view key, bool fallback) {
    const Json* member = findMember(object, key);
    if (member == nullptr || !member->is_boolean()) return fallback;
    return member->get<bool>();
}

}  // namespace engine::codec
