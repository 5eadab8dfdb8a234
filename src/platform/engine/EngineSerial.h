#pragma once

#include <cstdint>

namespace engine {

// Distinct for each engine the process makes (0 while none is current): what outlives one game
// tells the next from it.
std::uint64_t currentEngineSerial();

}  // namespace engine
