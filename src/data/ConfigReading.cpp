/*
 * Converts attribute text into numbers, flags and currencies. The list readers share one path:
 * requiredText fetches the attribute or throws, forEachPiece splits it, and a callback converts
 * each piece in order. Failures leave as exceptions, so a caller gets a complete list or none.
 */
#include "data/ConfigReading.h"

#include <cctype>

namespace configuration {
namespace {

const std::string& requiredText(const XMLNode& element, std::string_view name) {
    const std::string* text = element.findAttribute(name);
    if (text == nullptr) {
        throw ConfigError("element \"" + element.tagName + "\" lacks \"" + std::string(name) + "\"");
    }
    return *text;
}

std::string_view trimmed(std::string_view text) {
    // std::isspace is undefined for negative values, which bytes above 127 become where char is
    // signed; hence the cast.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Calls `onPiece` for every piece between commas; no piece is dropped.
template <class OnPiece>
void forEachPiece(std::string_view list, OnPiece onPiece) {
    while (true) {
        const std::size_t comma = list.find(',');
        // "1,,2" gives the three pieces "1", "" and "2", so positions in the list are kept.
        onPiece(list.substr(0, comma));
        if (comma == std::string_view::npos) return;
        list.remove_prefix(comma + 1);
    }
}

}  // namespace

int requiredInt(const XMLNode& element, std::string_view name) {
    return QRT::XML::parseInt(requiredText(element, name));
}

// The default passes through the same parser as a given value, so it must be valid integer text
// too.
int textAsInt(const XMLNode& element, std::string_view name, std::string_view defaultText) {
    const std::string* text = element.findAttribute(name);
    return QRT::XML::parseInt(text != nullptr ? std::string_view(*text) : defaultText);
}

std::vector<float> floatList(const XMLNode& element, std::string_view name) {
    std::vector<float> values;
    forEachPiece(requiredText(element, name),
                 [&](std::string_view piece) { values.push_back(QRT::XML::parseFloat(piece)); });
    return values;
}

std::vector<bool> flagList(const XMLNode& element, std::string_view name) {
    std::vector<bool> values;
    // Anything but "1" is false without an error: " 1 ,true,0" gives true, false, false.
    forEachPiece(requiredText(element, name), [&](std::string_view piece) { values.push_back(trimmed(piece) == "1"); });
    return values;
}

std::vector<CurrencyType> currencyList(const XMLNode& element, std::string_view name) {
    std::vector<CurrencyType> values;
    forEachPiece(requiredText(element, name), [&](std::string_view piece) {
        values.push_back(trimmed(piece) == "Coin" ? CurrencyType::FirstCurrency : CurrencyType::SecondCurrency);
    });
    return values;
}

CurrencyType currencyFromCoinsText(const std::string* text) {
    // No trimming here, unlike in the lists: " coins" gives the second currency.
    return text != nullptr && *text == "coins" ? CurrencyType::FirstCurrency : CurrencyType::SecondCurrency;
}

// Must not return: memberFromName dereferences its empty optional right after this call otherwise.
void failMember(std::string_view enumeration, std::string_view text) {
    throw ConfigError("\"" + std::string(text) + "\" is no member of " + std::string(enumeration));
}

}  // namespace configuration
