#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/identifiers/EnvironmentIdentifiers.h"
#include "platform/engine/Ref.h"

class LevelReady;
class NeverendingPlayer;
class NeverendingTrackModified;
namespace engine {
class Engine;
class GameObject;
}

// What a drive along an environment's road found.
struct DriveReport {
    float metres = 0;
    int frames = 0;
    int gaps = 0;                    // frames in which the car was on no piece of road
    std::size_t objectsAtWarmup = 0;  // live objects once the warm-up distance was behind
    std::size_t mostObjects = 0;      // the most live objects after the warm-up
    std::vector<std::string> ambients;  // the ambients placed, in the order they came
};

// The run's surroundings for driving an environment without the game's pages and run controller:
// the level root with the managers (environment record, pools, level loader), the clock, a UI
// manager on the in-run page, the camera and a kinematic car with its track follower.
class RoadDrive {
public:
    // The seed makes every choice of the road the same from one drive to the next.
    RoadDrive(engine::Engine& engine, std::uint32_t seed);
    ~RoadDrive();

    // Loads the environment's scene as the pages do; false when it is not ready within the frames.
    bool Load(Environments environment, int frameLimit = 120);
    // Starts a run on the loaded environment: "OnGameover", then "OnStartGame", under its root.
    void Start();
    // Drives the car for the distance at the frame time, checking every frame that the car is on
    // the road; live objects are counted once warmupMetres are behind.
    DriveReport Drive(float metres, float warmupMetres, double frameSeconds = 1.0 / 60.0);

    engine::GameObject& Car() const { return *car_; }
    engine::GameObject& Camera() const { return *camera_; }
    NeverendingTrackModified* Track() const;

private:
    engine::Engine& engine_;
    std::uint32_t seed_;
    engine::GameObject* managers_ = nullptr;
    engine::GameObject* car_ = nullptr;
    engine::GameObject* camera_ = nullptr;
    NeverendingPlayer* follower_ = nullptr;
    LevelReady* ready_ = nullptr;
};
