#pragma once

#include <string_view>

namespace QRT::Level {

// Level object categories as small numbers, so that the index counts and compares them cheaply.
// The empty name (no category) is 0.
int CategoryId(std::string_view name);  // gives a new name the next number
int FindCategoryId(std::string_view name);  // -1 for a name never given a number

}  // namespace QRT::Level
