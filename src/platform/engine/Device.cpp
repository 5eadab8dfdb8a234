/*
 * Picks the user's language from the locale variables, where the first one that is set and not
 * empty decides alone, and returns the version text the build defines.
 */
#include "platform/engine/Device.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace engine {

std::string deviceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string_view locale(value);
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
        // "it_IT.UTF-8" and "IT" both give "it"; "english" has neither an end nor a separator
        // after two letters, so it falls through to "en".
        if (locale.size() >= 2 && std::isalpha(static_cast<unsigned char>(locale[0])) &&
            std::isalpha(static_cast<unsigned char>(locale[1])) &&
            (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@'))
            return {static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
                    static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])))};
        return "en";
    }
    return "en";
}

const char* applicationVersion() { return DURVANT_VERSION; }

}  // namespace engine
