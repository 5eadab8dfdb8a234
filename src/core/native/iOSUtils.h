/*
 * Reports a fixed version text without asking the engine.
 */
#pragma once

#include <string>

namespace QRT::Core::iOSUtils {

inline std::string GetAppVersion() { return "1.0"; }

}  // namespace QRT::Core::iOSUtils
