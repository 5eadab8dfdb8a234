#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/RandomGenerator.h"

namespace QRT::Core::CoreUtils {

// When set, the folder (or address) GetFullPath puts files in, in place of the application's folder.
inline std::string forcedDataPath;

// The address of a file beside the application: forcedDataPath, or "file://" and the folder that
// holds the application, then "/" and the file. With noCache, "?nocache=" and the whole
// milliseconds of real time since start-up follow, so that each address is new.
std::string GetFullPath(std::string_view file, bool noCache = false);

// Draws one random byte per item and sorts the items by those bytes. The sort is not stable:
// items with equal bytes end in whatever order it leaves them.
template <class T>
void Shuffle(std::span<T> items, RandomGenerator& random) {
    std::vector<std::uint8_t> keys(items.size());
    random.NextBytes(keys);
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (std::size_t from : order) sorted.push_back(std::move(items[from]));
    std::move(sorted.begin(), sorted.end(), items.begin());
}

template <class T>
void Shuffle(std::vector<T>& items, RandomGenerator& random) {
    Shuffle(std::span<T>(items), random);
}

}  // namespace QRT::Core::CoreUtils
