#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

// Boots the game in a window (hidden when `hidden`), opens the prize wheel from the start page with
// a spin owned, presses spin and writes the frame `frames` frames of 1/60 s later as PNG (0: the
// idle wheel before the press). False when no window opens, the wheel does not come up or the
// file cannot be written.
bool runWheelScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden);
