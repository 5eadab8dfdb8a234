#pragma once

#include <memory>

#include "platform/settings/SettingsStore.h"

namespace engine {

// The process-wide store that game code reads and writes: the one installed last,
// or a memory-only store while none is installed.
SettingsStore& settings();

// Makes `store` the current store and destroys the previous one (without saving it).
// An empty pointer goes back to a fresh memory-only store.
void installSettings(std::unique_ptr<SettingsStore> store);

}  // namespace engine
