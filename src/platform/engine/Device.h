#pragma once

#include <string>

namespace engine {

// The user's language as a lower-case two-letter code ("en", "it"...), from the
// locale environment (LC_ALL, LC_MESSAGES, LANG); "en" when none is set or it is "C"/"POSIX".
std::string deviceLanguage();

// The program's version text ("1.0.0"), as the build states it.
const char* applicationVersion();

}  // namespace engine
