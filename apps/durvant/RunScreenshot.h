#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

// Boots the game in a window (hidden when `hidden`), presses Play on the start page for a run
// without the tutorial, drives the run for `frames` frames of 1/60 s and writes the frame after them as PNG. False when no window
// opens, the start page or the run's page is not reached, or the file cannot be written.
bool runRunScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden);
