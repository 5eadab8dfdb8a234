/*
 * Forwards quitting, the version text and the focus state straight to the engine, keeping no
 * state.
 */
#include "core/native/AndroidUtils.h"

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"

namespace AndroidUtils {

void Quit() { engine::Engine::current().requestQuit(); }

std::string GetVersionName() { return engine::applicationVersion(); }

bool HasFocus() { return engine::Engine::current().hasFocus(); }

}  // namespace AndroidUtils
