#pragma once

// The application itself, as the engine reports it.
namespace AndroidUtils {

// Asks the engine to quit the application.
void Quit();

}  // namespace AndroidUtils
