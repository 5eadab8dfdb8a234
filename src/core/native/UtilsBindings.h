#pragma once

#include <string_view>

namespace QRT::Tavrix::UtilsBindings {

// Writes the text to the engine log as an ordinary line.
void ConsoleLog(std::string_view text);

}  // namespace QRT::Tavrix::UtilsBindings
