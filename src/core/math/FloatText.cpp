/*
 * Converts floats to and from text with the locale-free to_chars and from_chars, and joins parts
 * into tuples.
 */
#include "core/math/FloatText.h"

#include <array>
#include <charconv>

namespace QRT::Math {

std::string FloatText(float value) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string TupleText(std::initializer_list<std::string_view> parts) {
    std::string text = "(";
    for (auto part : parts) {
        // A size above 1 means something already follows the "(", so no comma leads.
        if (text.size() > 1) text += ", ";
        text += part;
    }
    text += ")";
    return text;
}

std::optional<float> ParseFloat(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // from_chars takes no leading plus. "+2" loses it here, while "+-2" keeps it and is refused.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    float value = 0.0f;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses out-of-range values and leftovers such as the "x" of "1.5x".
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace QRT::Math
