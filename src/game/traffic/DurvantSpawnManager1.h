#pragma once

#include <utility>
#include <vector>

#include "core/RandomGenerator.h"

// List helpers of the spawn manager.
class DurvantSpawnManager1 {
public:
    // Puts the list into random order (Fisher-Yates from the end).
    template <class T>
    static void Shuffle(std::vector<T>& list, QRT::Core::RandomGenerator& random) {
        for (int n = static_cast<int>(list.size()); n > 1;) {
            const int k = random.Range(0, n);
            --n;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
};
