#pragma once

#include <string>

// The application itself, as the engine reports it.
namespace AndroidUtils {

// Asks the engine to quit the application.
void Quit();
// The application's version text as the engine reports it.
std::string GetVersionName();
// Whether the application has the input focus, as the engine reports it.
bool HasFocus();

}  // namespace AndroidUtils
