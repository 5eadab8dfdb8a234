/*
 * Tests two shuffles that use randomness differently, and the seeded generator behind them. One
 * swaps items in place with one range draw per step; the other draws a byte per item and sorts by
 * these keys. Scripted draws make the exact order predictable, and the recorded calls show how
 * much randomness was asked for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ScriptedRandom.h"
#include "core/CoreUtils.h"
#include "core/DurvantUtils.h"
#include "core/MersenneRandomGenerator.h"

using testing::ElementsAre;

TEST(DurvantUtilsShuffle, SwapsEachItemWithOneDrawnFromTheRest) {
    std::vector<std::string> list = {"a", "b", "c", "d"};
    ScriptedRandom random;
    // Step by step: a b c d becomes c b a d, then c d a b, and the last swap changes nothing.
    random.ranges = {2, 3, 2};
    DurvantUtils::Shuffle(list, random);
    // i = 0 swaps with 2, i = 1 with 3, i = 2 with itself.
    EXPECT_THAT(list, ElementsAre("c", "d", "a", "b"));
    // The lower bound rises with i, so items already placed are not moved again. Four items need
    // three draws, as the last has nothing left to swap with.
    EXPECT_THAT(random.rangeCalls, ElementsAre(std::pair(0, 4), std::pair(1, 4), std::pair(2, 4)));
}

TEST(DurvantUtilsShuffle, ShortListsDrawNothing) {
    ScriptedRandom random;
    std::vector<int> one = {7};
    std::vector<int> none;
    DurvantUtils::Shuffle(one, random);
    DurvantUtils::Shuffle(none, random);
    EXPECT_THAT(one, ElementsAre(7));
    EXPECT_TRUE(random.rangeCalls.empty());
}

TEST(DurvantUtilsShuffle, EveryOrderCanComeOut) {
    QRT::Core::MersenneRandomGenerator random(42);
    std::vector<std::vector<int>> seen;
    // Three items have 3 * 2 * 1 = 6 orders. The fixed seed keeps the 300 rounds the same on every
    // run.
    for (int round = 0; round < 300; ++round) {
        std::vector<int> list = {1, 2, 3};
        DurvantUtils::Shuffle(list, random);
        if (std::find(seen.begin(), seen.end(), list) == seen.end()) seen.push_back(list);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(CoreUtilsShuffle, SortsTheItemsByOneRandomBytePerItem) {
    std::array<std::string, 5> items = {"a", "b", "c", "d", "e"};
    ScriptedRandom random;
    // Sorted keys are 3, 17, 90, 200 and 255, which belong to b, e, c, a and d. All five bytes
    // have to come from a single request.
    random.bytes = {200, 3, 90, 255, 17};
    QRT::Core::CoreUtils::Shuffle(std::span<std::string>(items), random);
    EXPECT_THAT(items, ElementsAre("b", "e", "c", "a", "d"));
    EXPECT_EQ(random.byteCalls, 1);
}

TEST(CoreUtilsShuffle, KeepsEveryItemWhenKeysRepeat) {
    std::vector<int> items = {5, 1, 5, 2, 9, 1, 3};
    ScriptedRandom random;
    // Key 0 belongs to the second 5 and the 9, so these two come first. Items with equal keys may
    // come in either order, hence the unordered checks; what matters is that a repeated key loses
    // or doubles no item.
    random.bytes = {4, 4, 0, 4, 0, 4, 4};
    QRT::Core::CoreUtils::Shuffle(items, random);
    EXPECT_THAT(std::vector<int>(items.begin(), items.begin() + 2), testing::UnorderedElementsAre(5, 9));
    EXPECT_THAT(items, testing::UnorderedElementsAre(1, 1, 2, 3, 5, 5, 9));
}

TEST(MersenneRandomGenerator, SameSeedSameNumbersAndRangesHold) {
    QRT::Core::MersenneRandomGenerator a(9);
    QRT::Core::MersenneRandomGenerator b(9);
    for (int i = 0; i < 100; ++i) {
        int n = a.Range(-2, 3);
        EXPECT_EQ(n, b.Range(-2, 3));
        EXPECT_GE(n, -2);
        EXPECT_LT(n, 3);
        float v = a.Value();
        EXPECT_EQ(v, b.Value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(4, 4), 4);
}
