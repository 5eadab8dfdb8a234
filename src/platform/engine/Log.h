#pragma once

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Receives every log line at or above the minimum level. The default sink writes to stderr.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void setLogSink(LogSink sink);  // an empty sink restores stderr
void setMinimumLogLevel(LogLevel level);
void log(LogLevel level, std::string_view message);
const char* logLevelName(LogLevel level);

// Outside text (an answer, a document's value) as a log line may quote it: at most maxLength
// bytes, cut between characters and ended with "…" when longer.
std::string clipForLog(std::string_view text, std::size_t maxLength = 200);

namespace detail {
template <class... Parts>
std::string joinLogParts(const Parts&... parts) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    (out << ... << parts);
    return out.str();
}
}  // namespace detail

template <class... Parts>
void logDebug(const Parts&... parts) { log(LogLevel::Debug, detail::joinLogParts(parts...)); }
template <class... Parts>
void logInfo(const Parts&... parts) { log(LogLevel::Info, detail::joinLogParts(parts...)); }
template <class... Parts>
void logWarning(const Parts&... parts) { log(LogLevel::Warning, detail::joinLogParts(parts...)); }
template <class... Parts>
void logError(const Parts&... parts) { log(LogLevel::Error, detail::joinLogParts(parts...)); }

}  // namespace engine
