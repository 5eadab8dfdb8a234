#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace engine {

// One stored value: an int, a float or a string. Setting a key replaces both its value and its type.
using SettingValue = std::variant<int, float, std::string>;

// Lets the tables below be searched with a string_view without building a std::string.
struct SettingKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using SettingsTable = std::unordered_map<std::string, SettingValue, SettingKeyHash, std::equal_to<>>;
using SettingKeys = std::unordered_set<std::string, SettingKeyHash, std::equal_to<>>;

}  // namespace engine
