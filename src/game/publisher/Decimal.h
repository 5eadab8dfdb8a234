#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace com::tavrix::currencies {

// An exact decimal number that keeps its scale: 2.50 stays 2.50, zero with two places prints
// as 0.00. The mantissa is 64-bit here; a longer number does not convert.
struct Decimal {
    std::int64_t mantissa = 0;
    int scale = 0;  // 0 to 28 digits after the point

    static constexpr int kMaxScale = 28;

    // Plain decimal text with an optional sign, point and exponent ("10.50", "-3", "1.5e2").
    static std::optional<Decimal> Parse(std::string_view text);
    std::string ToString() const;
    bool operator==(const Decimal&) const = default;
};

}  // namespace com::tavrix::currencies
