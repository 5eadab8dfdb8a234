#pragma once

#include <utility>
#include <vector>

#include "core/RandomGenerator.h"

namespace DurvantUtils {

// Multiplies a world distance into the metres the game shows and scores.
inline constexpr float ToDurvantMeters = 0.6666667f;
// The inverse factor.
inline constexpr float ToRealMeters = 1.5f;

// Fisher-Yates: for i from 0 to n - 2, swaps item i with a random item in [i, n).
// Lists of fewer than two items stay as they are and draw nothing.
template <class T>
void Shuffle(std::vector<T>& list, QRT::Core::RandomGenerator& random) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i + 1 < count; ++i) {
        int r = random.Range(i, count);
        using std::swap;
        swap(list[i], list[r]);
    }
}

}  // namespace DurvantUtils
