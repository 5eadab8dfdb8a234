#pragma once

#include <algorithm>
#include <functional>

#include "core/RandomGenerator.h"

// Answers every integer draw through a function and every float draw with a fixed value.
class ScriptedRandom : public QRT::Core::RandomGenerator {
public:
    std::function<int(int, int)> range = [](int low, int) { return low; };
    float value = 0;
    int Range(int low, int high) override { return range(low, high); }
    float Value() override { return value; }
    void NextBytes(std::span<std::uint8_t> bytes) override { std::fill(bytes.begin(), bytes.end(), 0); }
};
