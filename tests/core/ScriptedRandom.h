/*
 * Stands in for a random generator where a test must decide every draw. Tests fill the queues
 * first and hand the object to the code under test; whole numbers, floats and bytes have queues of
 * their own, so one kind of draw never uses up another's values.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "core/RandomGenerator.h"

// Answers from scripted queues and records what was asked. An empty queue answers the range's minimum,
// 0 or zero bytes.
class ScriptedRandom : public QRT::Core::RandomGenerator {
public:
    std::deque<int> ranges;
    std::deque<float> values;
    std::deque<std::uint8_t> bytes;
    std::vector<std::pair<int, int>> rangeCalls;
    // Counts requests, not bytes.
    int byteCalls = 0;

    int Range(int minInclusive, int maxExclusive) override {
        rangeCalls.emplace_back(minInclusive, maxExclusive);
        // A scripted number is returned as it is, even outside the requested range.
        return take(ranges, minInclusive);
    }
    float Value() override { return take(values, 0.0f); }
    void NextBytes(std::span<std::uint8_t> out) override {
        ++byteCalls;
        for (auto& byte : out) byte = take(bytes, std::uint8_t{0});
    }

private:
    template <class T>
    static T take(std::deque<T>& queue, T fallback) {
        if (queue.empty()) return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};
