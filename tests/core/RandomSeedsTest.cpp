#include <gtest/gtest.h>

#include <vector>

#include "core/MersenneRandomGenerator.h"
#include "core/RandomSeeds.h"

namespace {

// The first numbers of `count` generators made one after another without a seed.
std::vector<int> firstNumbersOfGenerators(int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        QRT::Core::MersenneRandomGenerator generator;
        for (int k = 0; k < 4; ++k) numbers.push_back(generator.Range(0, 1'000'000));
    }
    return numbers;
}

}  // namespace

TEST(RandomSeeds, FixedSeedsRepeatTheGeneratorsMadeAfterThemInOrder) {
    QRT::Core::FixRandomSeeds(42);
    const std::vector<int> first = firstNumbersOfGenerators(3);
    QRT::Core::FixRandomSeeds(42);
    EXPECT_EQ(firstNumbersOfGenerators(3), first);
    // Each generator gets a seed of its own, not the same one.
    EXPECT_NE(std::vector<int>(first.begin(), first.begin() + 4), std::vector<int>(first.begin() + 4, first.begin() + 8));
    QRT::Core::FixRandomSeeds(43);
    EXPECT_NE(firstNumbersOfGenerators(3), first);
    QRT::Core::UnfixRandomSeeds();
}
