#include "platform/codec/Json.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine::codec {
namespace {

const std::string tooDeepError = "JSON nested deeper than " + std::to_string(maxJsonDepth) + " levels";

bool opensContainer(Json::parse_event_t event) {
    return event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
}

// Walks the value without recursion.
bool nestedTooDeep(const Json& value) {
    std::vector<std::pair<const Json*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (depth > maxJsonDepth) return true;
        for (const Json& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return false;
}

std::string write(const Json& value, int indent) {
    if (nestedTooDeep(value)) throw std::length_error(tooDeepError);
    constexpr bool asciiOnly = true;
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
    if (tooDeep || value.is_discarded()) return std::nullopt;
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
