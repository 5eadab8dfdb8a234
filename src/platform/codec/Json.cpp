#include "platform/codec/Json.h"

#include <limits>

namespace engine::codec {
namespace {

std::string write(const Json& value, int indent) {
    constexpr bool asciiOnly = true;
    return value.dump(indent, ' ', asciiOnly, Json::error_handler_t::replace);
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
    constexpr bool allowExceptions = false;
    Json value = Json::parse(text, nullptr, allowExceptions);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string writeJson(const Json& value) { return write(value, -1); }

std::string writeJsonIndented(const Json& value) { return write(value, 2); }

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
    if (member->is_number_unsigned()) {
        auto value = member->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return fallback;
        return static_cast<std::int64_t>(value);
    }
    if (member->is_number_integer()) return member->get<std::int64_t>();
    return fallback;
}

double readNumber(const Json& object, std::string_view key, double fallback) {
    const Json* member = findMember(object, key);
    if (member == nullptr || !member->is_number()) return fallback;
    return member->get<double>();
}

bool readBool(const Json& object, std::string_view key, bool fallback) {
    const Json* member = findMember(object, key);
    if (member == nullptr || !member->is_boolean()) return fallback;
    return member->get<bool>();
}

}  // namespace engine::codec
