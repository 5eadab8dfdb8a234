#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A message or routine name, interned once so lookups compare integers.
class MessageId {
public:
    MessageId() = default;
    explicit MessageId(std::string_view name);  // interns the name
    std::uint32_t value() const { return value_; }
    std::string_view name() const;
    auto operator<=>(const MessageId&) const = default;

private:
    std::uint32_t value_ = 0;
};

}  // namespace engine
