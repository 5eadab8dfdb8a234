#pragma once

#include <cstdint>
#include <random>
#include <unordered_map>

namespace engine {
class GameObject;
}

// The hands and eyes of a new player: a car is overlooked now and then, a lane change comes a
// reaction time after the need for it was seen (and is aimed at the lane wanted then), and an
// arrow is sometimes pressed the wrong way. Each run played makes the player a little less clumsy.
class AutoplayBeginner {
public:
    // A run begins: its draws come from the seed; `runsPlayed` before it.
    void NewRun(std::uint32_t seed, int runsPlayed);
    // Whether the car is seen: decided once for each car that comes into view.
    bool Sees(const engine::GameObject& car, float z);
    // The arrow to press now for the lane wanted, -1 left, 1 right, 0 none, `seconds` of the race
    // having passed.
    int Arrow(int wanted, int current, double seconds);
    // How far ahead a new player looks, in metres.
    static constexpr float kLookAhead = 70;

private:
    struct Sighting {
        float z = 0;
        bool seen = true;
    };

    std::mt19937 random_;
    double overlook_ = 0, wrongArrow_ = 0;  // chances
    int aimedLane_ = -1;                    // the lane a change is coming for
    double changeAt_ = 0;
    std::unordered_map<const engine::GameObject*, Sighting> sightings_;
};
