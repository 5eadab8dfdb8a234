#pragma once

#include <cstdint>

namespace QRT::Core {

// Seeds for the generators made without one. By default each comes from the system's random
// device; once fixed, they are drawn in turn from one seed, so that a run can be replayed.
std::uint32_t DrawRandomSeed();
void FixRandomSeeds(std::uint32_t seed);
void UnfixRandomSeeds();

}  // namespace QRT::Core
