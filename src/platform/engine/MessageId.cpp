/*
 * Interns names in one process-wide table: a new name takes the next index, a known one gets its
 * old index back, and index 0 is the empty name.
 */
#include "platform/engine/MessageId.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

struct NameTable {
    // A deque never moves its strings when it grows at the end, so the views used as map keys stay
    // valid.
    std::deque<std::string> names{""};
    std::unordered_map<std::string_view, std::uint32_t> ids{{names.front(), 0}};
};

NameTable& table() {
    static NameTable instance;
    return instance;
}

}  // namespace

MessageId::MessageId(std::string_view name) {
    auto& t = table();
    auto found = t.ids.find(name);
    if (found != t.ids.end()) {
        value_ = found->second;
        return;
    }
    value_ = static_cast<std::uint32_t>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), value_);
}

std::string_view MessageId::name() const { return table().names[value_]; }

}  // namespace engine
