#pragma once

#include <optional>

namespace engine {
class Engine;
}

// Loads the boot scene, which loads the main scene and the first environment and ends on the start
// page.
void startBoot(engine::Engine& engine);

// Steps the boot headless at 1/60 s a frame until the start page opens or the frame limit is
// reached, and prints which, with the frames and the real time it took. False when the start page
// did not open.
bool runHeadlessBoot(engine::Engine& engine, int frameLimit);
