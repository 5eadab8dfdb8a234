#pragma once

#include <cstdint>
#include <span>

namespace QRT::Core {

// Source of uniform random numbers for shuffles and random directions; tests pass a scripted one.
class RandomGenerator {
public:
    virtual ~RandomGenerator() = default;

    // A whole number with minInclusive <= n < maxExclusive (minInclusive when the range is empty).
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A float in [0, 1).
    virtual float Value() = 0;
    // Fills every byte.
    virtual void NextBytes(std::span<std::uint8_t> bytes) = 0;
};

}  // namespace QRT::Core
