/*
 * Filters log lines by a minimum level and hands them to the sink, or to stderr when none is set.
 * Both settings are function-local statics, ready at first use.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace engine {
namespace {

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

LogLevel& minimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

std::string clipForLog(std::string_view text, std::size_t maxLength) {
    if (text.size() <= maxLength) return std::string(text);
    const auto continuesCharacter = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    // Steps back over UTF-8 continuation bytes: "aéb" cut at 2 would split the é, so the result is
    // "a…". The ellipsis adds three bytes beyond the cut.
    std::size_t cut = maxLength;
    while (cut > 0 && continuesCharacter(text[cut])) --cut;
    return std::string(text.substr(0, cut)) + "\xE2\x80\xA6";
}

void setLogSink(LogSink sink) { currentSink() = std::move(sink); }

void setMinimumLogLevel(LogLevel level) { minimumLevel() = level; }

void log(LogLevel level, std::string_view message) {
    if (level < minimumLevel()) return;
    if (currentSink()) {
        currentSink()(level, message);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null byte.
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(message.size()), message.data());
}

}  // namespace engine
