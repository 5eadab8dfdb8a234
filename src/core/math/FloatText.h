#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace QRT::Math {

// Shortest text that reads back to the same float, "." as the decimal point whatever the locale.
std::string FloatText(float value);

// The text form of the math types: "(" + the parts joined by ", " + ")".
std::string TupleText(std::initializer_list<std::string_view> parts);

// Reads a whole invariant float ("1.5", "-2", "3e-4"), surrounding blanks allowed; none when malformed.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace QRT::Math
