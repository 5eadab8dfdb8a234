#pragma once

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace testing_support {

// Collects log lines for the lifetime of the object (all levels, debug included).
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    int count(engine::LogLevel level) const;
    bool contains(const std::string& fragment) const;
    bool contains(engine::LogLevel level, const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace testing_support
