#pragma once

#include <string_view>

#include "platform/engine/Log.h"

namespace fuzz {

// The targets feed broken input on purpose; the log lines it causes would only slow them down.
inline void silenceLog() {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
}

}  // namespace fuzz
