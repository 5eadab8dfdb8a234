/*
 * Hands out seeds from the system's random device or, while a fixed generator is set, from that
 * generator's sequence.
 */
#include "core/RandomSeeds.h"

#include <optional>
#include <random>

namespace QRT::Core {
namespace {

std::optional<std::mt19937>& fixedSeeds() {
    static std::optional<std::mt19937> seeds;
    return seeds;
}

}  // namespace

std::uint32_t DrawRandomSeed() {
    if (auto& seeds = fixedSeeds()) return static_cast<std::uint32_t>((*seeds)());
    return std::random_device{}();
}

// Fixing again, even with the same seed, restarts the sequence.
void FixRandomSeeds(std::uint32_t seed) { fixedSeeds().emplace(seed); }

void UnfixRandomSeeds() { fixedSeeds().reset(); }

}  // namespace QRT::Core
