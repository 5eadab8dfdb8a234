#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "core/RandomGenerator.h"

// Answers ranges and values from scripted queues (or a function for ranges); an empty queue
// answers the range's minimum or 0. Bytes count up, so a shuffle by them keeps the order.
class TestRandom : public QRT::Core::RandomGenerator {
public:
    std::deque<int> ranges;
    std::deque<float> values;
    std::function<int(int, int)> range;  // when set, answers every range

    int Range(int minInclusive, int maxExclusive) override {
        if (range) return range(minInclusive, maxExclusive);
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
        for (auto& byte : bytes) byte = next++;
    }
};
