#pragma once

#include <initializer_list>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/ConfigurationTables.h"
#include "data/EnumMembers.h"
#include "data/XMLNode.h"

// Reading the value kinds of the configuration document. Every failure throws ConfigError (or the
// XML reader's XMLError for a malformed number), which makes the whole document invalid.
namespace configuration {

using QRT::XML::XMLNode;

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The raw value parsed as an integer; the attribute must be present.
int requiredInt(const XMLNode& element, std::string_view name);
// A text attribute (with its default text when absent) parsed as an integer.
int textAsInt(const XMLNode& element, std::string_view name, std::string_view defaultText);

// Lists: the raw value split at every ","; the attribute must be present.
std::vector<float> floatList(const XMLNode& element, std::string_view name);
std::vector<bool> flagList(const XMLNode& element, std::string_view name);              // "1" is true
std::vector<CurrencyType> currencyList(const XMLNode& element, std::string_view name);  // "Coin" is coins

// "coins" exactly is the first currency; any other text (or none) the second.
CurrencyType currencyFromCoinsText(const std::string* text);

[[noreturn]] void failMember(std::string_view enumeration, std::string_view text);

template <class E>
E memberFromName(std::string_view text, std::string_view enumeration) {
    const auto member = enumFromName<E>(text);
    if (!member) failMember(enumeration, text);
    return *member;
}

// A required attribute holding a member name.
template <class E>
E memberAttribute(const XMLNode& element, std::string_view name, std::string_view enumeration) {
    const std::string* text = element.findAttribute(name);
    if (text == nullptr) {
        throw ConfigError("element \"" + element.tagName + "\" lacks \"" + std::string(name) + "\"");
    }
    return memberFromName<E>(*text, enumeration);
}

inline constexpr float absentFloat = std::numeric_limits<float>::quiet_NaN();

// A new table holding every listed attribute, the absent ones as `absent`.
template <class Number>
StringMap<Number> attributeTable(const XMLNode& element, std::initializer_list<std::string_view> names, Number absent) {
    StringMap<Number> table;
    for (const std::string_view name : names) {
        if constexpr (std::is_same_v<Number, int>) {
            table.emplace(name, element.GetAttributeAsInt(name, absent));
        } else {
            table.emplace(name, element.GetAttributeAsFloat(name, absent));
        }
    }
    return table;
}

// Adds an entry; a key already present makes the document invalid.
template <class Map, class Key, class Value>
void insertUnique(Map& map, Key&& key, Value&& value, std::string_view table) {
    if (!map.try_emplace(std::forward<Key>(key), std::forward<Value>(value)).second) {
        throw ConfigError("duplicate entry in " + std::string(table));
    }
}

// Reads one section, or one setting of "general", into the tables.
using Reader = void (*)(const XMLNode& element, ConfigurationTables& tables);

struct NamedReader {
    std::string_view name;
    Reader read;
};

// Section and "general" readers, one pair per group of sections.
std::span<const NamedReader> carsSectionReaders();
std::span<const NamedReader> carsGeneralReaders();
std::span<const NamedReader> shopSectionReaders();
std::span<const NamedReader> shopGeneralReaders();
std::span<const NamedReader> rewardsSectionReaders();
std::span<const NamedReader> rewardsGeneralReaders();
std::span<const NamedReader> roadSectionReaders();
std::span<const NamedReader> roadGeneralReaders();
std::span<const NamedReader> socialSectionReaders();
std::span<const NamedReader> socialGeneralReaders();

// Reads a whole document element into fresh tables.
ConfigurationTables readDocument(const XMLNode& document);

}  // namespace configuration
