#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The four locations of the game. Arrays kept per environment (best distances) are indexed by the
// Environments value; arrays kept per location (garage tiers, missions, location cards) by the
// location index of EnvironmentIdx. They belong to the environment record (DurvantEnvironment),
// which aliases them once it exists.

enum class Environments : std::int32_t { None = -1, Europe = 0, NY = 1, USA = 2, Asia = 3, Count = 4 };

enum class TrafficDirectionConfiguration : std::int32_t {
    AllForward = 0,
    ForwardBackward = 1,
    AvoidCentralLane = 2,
    AvoidCentralLaneForwardBackward = 3,
};

// Lateral offsets of lanes 0 to 4, left to right; the cars and the spawner scale them to the road.
inline constexpr std::array<float, 5> lanes = {-0.74f, -0.37f, 0.0f, 0.37f, 0.74f};
inline constexpr int centralLane = 2;

// Location index: Europe 0, Asia 1, NY 2, USA 3; any other environment -1.
constexpr int EnvironmentIdx(Environments env) {
    switch (env) {
        case Environments::Europe: return 0;
        case Environments::Asia: return 1;
        case Environments::NY: return 2;
        case Environments::USA: return 3;
        default: return -1;
    }
}

// The environment of a location index; any index but 1, 2 and 3 gives Europe.
constexpr Environments EnvironmentFromIdx(int index) {
    switch (index) {
        case 1: return Environments::Asia;
        case 2: return Environments::NY;
        case 3: return Environments::USA;
        default: return Environments::Europe;
    }
}

// Wrong-way lanes: 3 and 4 in Asia, 0 and 1 in the USA, none elsewhere.
constexpr bool IsInWrongDirection(Environments env, int currentLane) {
    return (env == Environments::Asia && currentLane > centralLane) ||
           (env == Environments::USA && currentLane < centralLane);
}

// Suffix of the environment's scene name ("scene_" + suffix); empty for None and Count.
constexpr std::string_view environmentSceneSuffix(Environments env) {
    switch (env) {
        case Environments::Europe: return "eu";
        case Environments::NY: return "ny";
        case Environments::USA: return "us";
        case Environments::Asia: return "as";
        default: return {};
    }
}
