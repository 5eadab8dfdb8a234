/*
 * Converts between decimal text and a 64-bit mantissa with a scale, with no floating point on the
 * way. Parse gives none for a number it cannot hold exactly instead of rounding it, and ToString
 * writes as many places as the scale says.
 */
#include "game/publisher/Decimal.h"

#include <charconv>
#include <limits>

namespace com::tavrix::currencies {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// mantissa * 10 + digit without overflow.
bool AppendDigit(std::int64_t& mantissa, int digit) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // The limit is tested before multiplying, as signed overflow is undefined. After
    // 922337203685477580 a digit 7 still fits and an 8 does not.
    if (mantissa > (kMax - digit) / 10) return false;
    mantissa = mantissa * 10 + digit;
    return true;
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative || (i < text.size() && text[i] == '+')) ++i;
    Decimal value;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            if (!AppendDigit(value.mantissa, c - '0')) return std::nullopt;
            if (point) ++value.scale;
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        // std::from_chars reads a minus but no plus, so the plus is skipped by hand.
        if (i < text.size() && text[i] == '+') ++i;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), exponent);
        if (error != std::errc() || end == text.data() + i) return std::nullopt;
        i = static_cast<std::size_t>(end - text.data());
    }
    if (i != text.size()) return std::nullopt;
    // "1.5e2" arrives here as mantissa 15 with scale 1; the exponent makes the scale -1, and the
    // loop appends one zero to reach 150 with scale 0.
    value.scale -= exponent;
    for (; value.scale < 0; ++value.scale)
        if (!AppendDigit(value.mantissa, 0)) return std::nullopt;
    if (value.scale > kMaxScale) return std::nullopt;
    if (negative) value.mantissa = -value.mantissa;
    return value;
}

std::string Decimal::ToString() const {
    const bool negative = mantissa < 0;
    // Negating as unsigned also covers the lowest 64-bit value, whose positive form does not fit a
    // signed one.
    std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(mantissa)
                                                 : static_cast<unsigned long long>(mantissa));
    // Pads so that a digit stands before the point: mantissa -5 with scale 2 goes from "5" to
    // "005", then "0.05", then "-0.05".
    if (static_cast<int>(digits.size()) <= scale) digits.insert(0, static_cast<std::size_t>(scale) - digits.size() + 1, '0');
    if (scale > 0) digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
    if (negative) digits.insert(0, 1, '-');
    return digits;
}

}  // namespace com::tavrix::currencies
