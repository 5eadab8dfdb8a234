#pragma once

#include <string>

#include "data/XMLNode.h"

namespace configuration {

// What a configuration lacks that the game needs to run, judged against the built-in document:
// every element of the built-in one (matched by tag and "id", else by tag and place among its
// siblings) with every attribute it holds; where the built-in value is a number or a list of
// numbers, the candidate's must be one too, finite and not negative where the built-in one is not.
// Empty when the candidate holds all of it. Time grows linearly with both documents.
std::string whatIsMissing(const QRT::XML::XMLNode& candidate, const QRT::XML::XMLNode& builtIn);

}  // namespace configuration
