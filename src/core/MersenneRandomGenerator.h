#pragma once

#include <cstdint>
#include <random>

#include "core/RandomGenerator.h"

namespace QRT::Core {

// RandomGenerator on a 32-bit Mersenne twister; the same seed gives the same numbers.
class MersenneRandomGenerator : public RandomGenerator {
public:
    explicit MersenneRandomGenerator(std::uint32_t seed);
    // Seeded by DrawRandomSeed: the system's random device unless the seeds are fixed.
    MersenneRandomGenerator();

    int Range(int minInclusive, int maxExclusive) override;
    float Value() override;
    void NextBytes(std::span<std::uint8_t> bytes) override;

private:
    std::mt19937 engine_;
};

}  // namespace QRT::Core
