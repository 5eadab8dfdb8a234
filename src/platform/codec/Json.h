#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::codec {

// A JSON value whose objects keep their members in insertion order.
using Json = nlohmann::ordered_json;

// Deepest nesting of arrays and objects that is read or written; a top-level
// container is at depth 1. Copying, comparing and writing a value recurse.
inline constexpr int maxJsonDepth = 64;

// Parses a whole document; nothing when it is not valid JSON or nests deeper
// than maxJsonDepth. Use JsonDocument where the decimals of a number are
// needed as written.
std::optional<Json> parseJson(std::string_view text);

// Compact JSON: no white space, members in insertion order, every character
// outside 32-126 escaped (\b \f \n \r \t, otherwise \u and four lower-case
// hex digits; beyond U+FFFF a surrogate pair). Invalid UTF-8 becomes \ufffd.
// Throws std::length_error for a value nested deeper than maxJsonDepth.
std::string writeJson(const Json& value);

// As writeJson, indented by two spaces per level.
std::string writeJsonIndented(const Json& value);

// Tolerant member access: a value that is not an object, a missing member or
// a member of another kind gives the fallback; nothing throws.
const Json* findMember(const Json& object, std::string_view key);
std::string readString(const Json& object, std::string_view key, std::string_view fallback = {});
// Integers only: a number with a fraction or exponent gives the fallback.
std::int64_t readInteger(const Json& object, std::string_view key, std::int64_t fallback = 0);
// Any number.
double readNumber(const Json& object, std::string_view key, double fallback = 0.0);
bool readBool(const Json& object, std::string_view key, bool fallback = false);

}  // namespace engine::codec
