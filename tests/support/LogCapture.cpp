/*
 * Takes over the engine's log for as long as an object lives: the constructor lowers the level and
 * installs a sink that copies each line into a vector, the queries scan that vector, and the
 * destructor gives the log back.
 */
#include "LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    engine::setMinimumLogLevel(engine::LogLevel::Debug);
    engine::setLogSink([this](engine::LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // The sink holds this object's address, so it has to go before the lines do. The level becomes
    // Info, whatever it was before the capture.
    engine::setLogSink({});
    engine::setMinimumLogLevel(engine::LogLevel::Info);
}

int LogCapture::count(engine::LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_) n += line.level == level ? 1 : 0;
    return n;
}

bool LogCapture::contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(engine::LogLevel level, const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support
