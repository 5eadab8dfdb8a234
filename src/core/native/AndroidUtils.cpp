#include "core/native/AndroidUtils.h"

#include "platform/engine/Engine.h"

namespace AndroidUtils {

void Quit() { engine::Engine::current().requestQuit(); }

}  // namespace AndroidUtils
