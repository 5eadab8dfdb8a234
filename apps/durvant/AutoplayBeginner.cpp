/*
 * Simulates a beginner's mistakes from one seeded random generator. NewRun must come first, since
 * it sets the chances and clears what the last run left. Sees and Arrow draw from the same
 * generator, so the order of calls shapes the results.
 */
#include "AutoplayBeginner.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kFirstOverlook = 0.55, kLeastOverlook = 0.25;
constexpr double kFirstWrongArrow = 0.15, kLeastWrongArrow = 0.05;
constexpr double kLearning = 0.98;  // each run keeps this share of the clumsiness above the least
constexpr double kShortestReaction = 0.5, kLongestReaction = 1.0;  // seconds
constexpr float kRespawnJump = 60;  // a pooled car this far from where it was seen is another car

// Decays towards the least value: an overlook chance of 0.55 is about 0.36 after 50 runs and never
// falls below 0.25.
double Learned(double first, double least, int runs) { return least + (first - least) * std::pow(kLearning, runs); }

}  // namespace

void AutoplayBeginner::NewRun(std::uint32_t seed, int runsPlayed) {
    random_.seed(seed);
    overlook_ = Learned(kFirstOverlook, kLeastOverlook, runsPlayed);
    wrongArrow_ = Learned(kFirstWrongArrow, kLeastWrongArrow, runsPlayed);
    aimedLane_ = -1;
    sightings_.clear();
}

bool AutoplayBeginner::Sees(const engine::GameObject& car, float z) {
    auto [at, added] = sightings_.try_emplace(&car);
    // A pooled object keeps its address, so a jump in z triggers a fresh draw.
    if (added || std::abs(at->second.z - z) > kRespawnJump)
        at->second.seen = std::bernoulli_distribution(1 - overlook_)(random_);
    at->second.z = z;
    return at->second.seen;
}

int AutoplayBeginner::Arrow(int wanted, int current, double seconds) {
    if (aimedLane_ < 0) {
        if (wanted == current) return 0;
        aimedLane_ = wanted;
        changeAt_ = seconds + std::uniform_real_distribution<double>(kShortestReaction, kLongestReaction)(random_);
        return 0;
    }
    if (seconds < changeAt_) return 0;
    // Clearing the aim makes the next change wait out its own reaction time.
    const int lane = std::exchange(aimedLane_, -1);
    if (lane == current) return 0;
    const int arrow = lane > current ? 1 : -1;
    return std::bernoulli_distribution(wrongArrow_)(random_) ? -arrow : arrow;
}
