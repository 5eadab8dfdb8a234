/*
 * Passes console text on to the engine's info log.
 */
#include "core/native/UtilsBindings.h"

#include "platform/engine/Log.h"

namespace QRT::Tavrix::UtilsBindings {

void ConsoleLog(std::string_view text) { engine::logInfo(text); }

}  // namespace QRT::Tavrix::UtilsBindings
