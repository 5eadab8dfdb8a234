#pragma once

#include <cstdint>
#include <deque>

#include "core/RandomGenerator.h"

// Answers ranges and values from scripted queues; an empty queue answers the range's minimum or 0.
class TestRandom : public QRT::Core::RandomGenerator {
public:
    std::deque<int> ranges;
    std::deque<float> values;
    int rangeCalls = 0;

    int Range(int minInclusive, int maxExclusive) override {
        ++rangeCalls;
        if (ranges.empty()) return minInclusive;
        int value = ranges.front();
        ranges.pop_front();
        return value < minInclusive || value >= maxExclusive ? minInclusive : value;
    }
    float Value() override {
        if (values.empty()) return 0;
        float value = values.front();
        values.pop_front();
        return value;
    }
    void NextBytes(std::span<std::uint8_t> bytes) override {
        std::uint8_t next = 0;
        for (auto& byte : bytes) byte = next++;  // keeps the order
    }
};
