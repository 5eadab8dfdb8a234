/*
 * Draws integers, floats and bytes from one engine, so the order of calls decides what each one
 * gets.
 */
#include "core/MersenneRandomGenerator.h"

#include "core/RandomSeeds.h"

namespace QRT::Core {

MersenneRandomGenerator::MersenneRandomGenerator(std::uint32_t seed) : engine_(seed) {}

MersenneRandomGenerator::MersenneRandomGenerator() : engine_(DrawRandomSeed()) {}

int MersenneRandomGenerator::Range(int minInclusive, int maxExclusive) {
    // The distribution requires min <= max; an empty range returns without advancing the engine.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends: Range(0, 3) draws from 0 to 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float MersenneRandomGenerator::Value() {
    // 24 random bits: every float in [0, 1) with that spacing, never 1 itself.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

void MersenneRandomGenerator::NextBytes(std::span<std::uint8_t> bytes) {
    // One draw per byte, keeping its top 8 bits.
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(engine_() >> 24);
}

}  // namespace QRT::Core
