#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

// Drives a plain car along the road of each named environment ("eu", "ny", "us", "as"; "all" for
// the four) for the distance, headless, printing one line per environment. With a screenshot path,
// the last frame of each drive is drawn in a window and written as PNG (several environments:
// the suffix goes before the extension). Returns the program's exit code: 0 when every drive kept
// the car on the road and created nothing after its warm-up.
int runEnvironmentDrive(engine::Engine& engine, const std::string& environments, double kilometres,
                        const std::filesystem::path& screenshot);

// Five minutes of game time in the traffic of each named environment, headless, one line per
// environment. 0 when no object ever served two placements and the pools stayed bounded.
int runTrafficDrive(engine::Engine& engine, const std::string& environments);
