#include "platform/services/ScriptFile.h"

#include <fstream>
#include <sstream>

namespace engine::services {

std::optional<std::string> readScriptFile(const std::filesystem::path& file) {
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine::services
