#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

// Boots the game in a window (hidden when `hidden`), presses Play on the start page for a run
// without the tutorial, drives the run for `frames` frames of 1/60 s and writes the frame after them as PNG. False when no window
// opens, the start page or the run's page is not reached, or the file cannot be written.
bool runRunScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden);

// Boots the game in a window, goes from the start page to `page`, steps `frames` frames of 1/60 s
// and writes the frame after them as PNG. False when no window opens, the page is not reached or
// the file cannot be written.
bool runPageScreenshot(engine::Engine& engine, const std::string& page, int frames, const std::filesystem::path& file,
                       bool hidden);
